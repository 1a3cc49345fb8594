#include "base/wide_text_win.h"

#include <windows.h>

#include <climits>

std::optional<std::string> ExactAnsiOf(const std::wstring& text) {
    if (text.empty())
        return std::string();
    if (text.size() > INT_MAX / 2)
        return std::nullopt;
    // A system whose ANSI code page is UTF-8 spells everything, and takes no question about it.
    const bool utf8 = ::GetACP() == CP_UTF8;
    std::string ansi(text.size() * (utf8 ? 3 : 2), '\0');
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(CP_ACP, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, text.data(),
                                        static_cast<int>(text.size()), &ansi[0], static_cast<int>(ansi.size()),
                                        nullptr, utf8 ? nullptr : &usedDefault);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    ansi.resize(static_cast<std::size_t>(n));
    return ansi;
}
