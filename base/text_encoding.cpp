/*
 * Picks a code page number for text, either from a declared charset name through a table of
 * aliases or, with no declaration, from whether the bytes pass as UTF-8.
 */
#include "base/text_encoding.h"

#include "base/ascii_case.h"
#include "base/utf8_text.h"

unsigned CodePageOfCharset(std::string_view name) {
    struct Alias {
        const char* name;
        unsigned codePage;
    };
    // The IANA names and the aliases that guides and browsers write.
    static const Alias kAliases[] = {
        {"shift_jis", text_encoding::kShiftJis},   {"shift-jis", text_encoding::kShiftJis},
        {"x-sjis", text_encoding::kShiftJis},      {"sjis", text_encoding::kShiftJis},
        {"windows-31j", text_encoding::kShiftJis}, {"cp932", text_encoding::kShiftJis},
        {"ms_kanji", text_encoding::kShiftJis},    {"csshiftjis", text_encoding::kShiftJis},
        {"euc-jp", text_encoding::kEucJp},         {"x-euc-jp", text_encoding::kEucJp},
        {"utf-8", text_encoding::kUtf8},           {"utf8", text_encoding::kUtf8},
    };
    for (const Alias& alias : kAliases) {
        if (EqualsIgnoringAsciiCase(name, alias.name))
            return alias.codePage;
    }
    // An unknown name such as "iso-8859-1" ends here and counts as the system's own code page
    // instead of an error.
    return text_encoding::kAsIs;
}

unsigned UndeclaredTextCodePage(std::string_view bytes) {
    // Plain ASCII gives kAsIs, as IsUtf8Text wants a byte-order mark or a multi-byte sequence.
    return IsUtf8Text(bytes) ? text_encoding::kUtf8 : text_encoding::kAsIs;
}
