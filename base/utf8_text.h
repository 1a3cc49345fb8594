// Guide sites serve entry files in UTF-8 more and more, while the recorder's files and the wizard's
// texts are in the system's ANSI code page. A file is taken for UTF-8 when it says so with a byte-order
// mark, or when it is valid UTF-8 with at least one multi-byte sequence: text in code page 932 or
// 1252 with bytes above 0x7F is almost never that.
#pragma once

#include <string_view>

bool IsUtf8Text(std::string_view bytes);

// The bytes without a UTF-8 byte-order mark at their start.
std::string_view WithoutUtf8Bom(std::string_view bytes);
