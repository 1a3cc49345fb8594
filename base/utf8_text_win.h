// Text files that may come in UTF-8, as the ANSI texts the rest of the wizard reads.
#pragma once

#include <string>

// The bytes as they are, or, when they are UTF-8 (utf8_text.h), converted to the ANSI code page: a
// character the code page cannot spell becomes its default character ("?"), with no look-alike
// put in its place.
std::string AnsiTextOf(std::string bytes);
