#pragma once

#include <string>

// The description as the profile page shows it: the text of ProfileDescriptionText put through the
// system's message formatter, which turns line feeds into CR LF and applies its escapes (%n, %%,
// ...), with inserts such as %1 left as written. Empty for an empty text; the text unchanged when
// the formatter refuses it (a lone "%" at the end, for one).
std::string FormatProfileDescription(const std::string& text);
