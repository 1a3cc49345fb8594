// Texts between the ANSI code page and UTF-16, for the few places where Windows hands the wizard a
// wide text.
#pragma once

#include <optional>
#include <string>

// The text in the ANSI code page, or nothing when the code page cannot spell every character of it
// (no look-alike is put in its place).
std::optional<std::string> ExactAnsiOf(const std::wstring& text);
