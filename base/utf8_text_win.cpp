/*
 * Converts text to the ANSI code page by way of UTF-16. A leading UTF-8 byte-order mark is dropped
 * first, bytes that need no conversion are then returned at once, and the rest pass through
 * WideFrom. The functions for undeclared text pick the code page from the bytes; AnsiTextFrom
 * accepts characters that have no place in the target, while ExactAnsiTextOf gives nothing for
 * them.
 */
#include "base/utf8_text_win.h"

#include <windows.h>

#include <climits>
#include <utility>

#include "base/text_encoding.h"
#include "base/utf8_text.h"
#include "base/wide_text_win.h"

namespace {

// What stays as it is: the bytes are in the ANSI code page already, or in one this system lacks.
bool KeptAsIs(unsigned codePage) {
    return codePage == text_encoding::kAsIs || codePage == ::GetACP() || !::IsValidCodePage(codePage);
}

void DropUtf8Bom(std::string& bytes, unsigned codePage) {
    // Only for UTF-8, since in another code page the same three bytes can be ordinary text.
    if (codePage == text_encoding::kUtf8)
        bytes.erase(0, bytes.size() - WithoutUtf8Bom(bytes).size());
}

// The bytes of codePage in UTF-16; nothing when there are none, too many, or they do not convert.
std::optional<std::wstring> WideFrom(const std::string& bytes, unsigned codePage) {
    if (bytes.empty() || bytes.size() > INT_MAX / 2)
        return std::nullopt;
    const int length = static_cast<int>(bytes.size());
    // A UTF-16 unit at most for each byte.
    std::wstring wide(bytes.size(), L'\0');
    const int wideLength = ::MultiByteToWideChar(codePage, 0, bytes.data(), length, &wide[0], length);
    if (wideLength <= 0)
        return std::nullopt;
    wide.resize(static_cast<std::size_t>(wideLength));
    return wide;
}

}  // namespace

std::string AnsiTextFrom(std::string bytes, unsigned codePage) {
    // Ahead of the KeptAsIs test, so that the mark goes even where the ANSI code page is itself
    // UTF-8.
    DropUtf8Bom(bytes, codePage);
    if (KeptAsIs(codePage))
        return bytes;
    const std::optional<std::wstring> wide = WideFrom(bytes, codePage);
    if (!wide)
        return std::string();
    const int wideLength = static_cast<int>(wide->size());
    const int ansiSize = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide->data(), wideLength, nullptr,
                                               0, nullptr, nullptr);
    if (ansiSize <= 0)
        return std::string();
    std::string ansi(static_cast<std::size_t>(ansiSize), '\0');
    const int ansiLength = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide->data(), wideLength,
                                                 &ansi[0], ansiSize, nullptr, nullptr);
    ansi.resize(ansiLength > 0 ? static_cast<std::size_t>(ansiLength) : 0);
    return ansi;
}

std::string AnsiTextOf(std::string bytes) {
    // Chosen in a statement of its own: as an argument beside std::move(bytes) it could be worked
    // out from an emptied string.
    const unsigned codePage = UndeclaredTextCodePage(bytes);
    return AnsiTextFrom(std::move(bytes), codePage);
}

std::optional<std::string> ExactAnsiTextOf(std::string bytes) {
    const unsigned codePage = UndeclaredTextCodePage(bytes);
    DropUtf8Bom(bytes, codePage);
    // A file of nothing but a byte-order mark is empty by now, and WideFrom would report that as a
    // failure.
    if (KeptAsIs(codePage) || bytes.empty())
        return bytes;
    const std::optional<std::wstring> wide = WideFrom(bytes, codePage);
    return wide ? ExactAnsiOf(*wide) : std::nullopt;
}
