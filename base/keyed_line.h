// Lines of the form "key: value", as in mail and HTTP headers and the guides' entry files.
#pragma once

#include <optional>
#include <string_view>

struct KeyedLine {
    std::string_view key;    // the text before the first colon, blanks and tabs trimmed
    std::string_view value;  // the rest after that colon, blanks and tabs trimmed
};

// The line's key and value, or nothing when it has no colon. The colon is found by whole characters
// of the system code page.
std::optional<KeyedLine> SplitKeyedLine(std::string_view line);

// Blanks and tabs removed from both ends.
std::string_view TrimBlanks(std::string_view text);
