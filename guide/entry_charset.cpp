/*
 * Settles one code page for a guide file by trying the byte-order mark, the declared charset and
 * the bytes themselves in that order, stopping at the first that answers.
 */
#include "guide/entry_charset.h"

#include <optional>

#include "base/content_type.h"
#include "base/text_encoding.h"
#include "base/utf8_text.h"
#include "guide/multi_program_file.h"

namespace {

std::optional<std::string_view> DeclaredCharset(std::string_view text) {
    const std::optional<ContentType> type = ParseContentTypeLine(FirstLineOf(text));
    return type ? type->charset : std::nullopt;
}

}  // namespace

unsigned EntryTextCodePage(std::string_view bytes) {
    if (WithoutUtf8Bom(bytes).size() != bytes.size())
        return text_encoding::kUtf8;
    std::optional<std::string_view> charset = DeclaredCharset(bytes);
    if (!charset && IsMultiProgramFile(bytes)) {
        const MultiProgramParts parts = SplitMultiProgramFile(bytes);
        if (!parts.parts.empty())
            charset = DeclaredCharset(parts.parts.front());
    }
    // A declared but unknown name gives kAsIs even if the bytes would pass as UTF-8.
    return charset ? CodePageOfCharset(*charset) : UndeclaredTextCodePage(bytes);
}
