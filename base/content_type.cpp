/*
 * Takes a header line apart into views, first the media type, then one parameter at a time.
 * Nothing is copied, so the caller's text must outlive the results.
 */
#include "base/content_type.h"

#include "base/ascii_case.h"
#include "base/keyed_line.h"

namespace {

// The next part of a parameter list up to ";" (or the end), and the rest after it.
std::string_view TakePart(std::string_view& rest) {
    const std::size_t end = rest.find(';');
    const std::string_view part = rest.substr(0, end);
    // An empty rest after the last part is what ends the caller's loop.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return TrimBlanks(part);
}

std::string_view Unquoted(std::string_view value) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::optional<ContentType> ParseContentTypeLine(std::string_view line) {
    const std::optional<KeyedLine> keyed = SplitKeyedLine(line);
    if (!keyed || !EqualsIgnoringAsciiCase(keyed->key, "Content-type"))
        return std::nullopt;
    std::string_view rest = keyed->value;
    ContentType type;
    type.mediaType = TakePart(rest);
    // For text/html; charset="utf-8"; x the loop sets charset to utf-8 and skips x, which has no
    // equals sign.
    while (!rest.empty()) {
        const std::string_view parameter = TakePart(rest);
        const std::size_t equals = parameter.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view name = TrimBlanks(parameter.substr(0, equals));
        const std::string_view value = Unquoted(TrimBlanks(parameter.substr(equals + 1)));
        // The first of two equal parameters counts.
        if (!type.charset && EqualsIgnoringAsciiCase(name, "charset"))
            type.charset = value;
        else if (!type.boundary && EqualsIgnoringAsciiCase(name, "boundary"))
            type.boundary = value;
    }
    return type;
}

std::string_view FirstLineOf(std::string_view text) {
    // Without a line feed, find gives npos and the whole text is the line; "abc\r\n" is cut to
    // "abc\r" here and loses the "\r" below.
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}
