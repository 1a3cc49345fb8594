#include "base/utf8_text_win.h"

#include <windows.h>

#include <climits>

#include "base/utf8_text.h"

std::string AnsiTextOf(std::string bytes) {
    if (!IsUtf8Text(bytes))
        return bytes;
    const std::string_view utf8 = WithoutUtf8Bom(bytes);
    if (utf8.empty() || utf8.size() > INT_MAX / 2)
        return std::string();
    const int length = static_cast<int>(utf8.size());
    std::wstring wide(utf8.size(), L'\0');
    const int wideLength = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, &wide[0], length);
    if (wideLength <= 0)
        return std::string();
    // A character of two bytes at most for each UTF-16 unit.
    std::string ansi(static_cast<std::size_t>(wideLength) * 2, '\0');
    const int ansiLength = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, &ansi[0],
                                                 static_cast<int>(ansi.size()), nullptr, nullptr);
    ansi.resize(ansiLength > 0 ? static_cast<std::size_t>(ansiLength) : 0);
    return ansi;
}
