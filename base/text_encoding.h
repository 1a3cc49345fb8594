// Which code page a text file's bytes are in, chosen from the bytes alone. The numbers are Windows
// code page identifiers; AnsiTextFrom (utf8_text_win.h) converts from them.
#pragma once

#include <string_view>

namespace text_encoding {
constexpr unsigned kAsIs = 0;  // the system's own ANSI code page: nothing to convert
constexpr unsigned kUtf8 = 65001;
constexpr unsigned kShiftJis = 932;
constexpr unsigned kEucJp = 20932;
}  // namespace text_encoding

// The code page of a charset name, in any case; kAsIs for a name not known here.
unsigned CodePageOfCharset(std::string_view name);

// A file that declares nothing: UTF-8 when it is by utf8_text.h's rule, else as is.
unsigned UndeclaredTextCodePage(std::string_view bytes);
