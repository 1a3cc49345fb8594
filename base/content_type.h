// The "Content-type:" line that guides put first in an entry file: a media type and its parameters,
// as in a mail or HTTP header.
#pragma once

#include <optional>
#include <string_view>

struct ContentType {
    std::string_view mediaType;               // as written, blanks trimmed
    std::optional<std::string_view> charset;   // the charset parameter, quotes removed
    std::optional<std::string_view> boundary;  // the boundary parameter of a list of parts, quotes removed
};

// The content type of a line whose key is "Content-type" (any case), or nothing.
std::optional<ContentType> ParseContentTypeLine(std::string_view line);

// The first line of a text, without its line end.
std::string_view FirstLineOf(std::string_view text);
