#include "base/keyed_line.h"

#include "base/ansi_text.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    // From the end by whole characters: a blank byte after a lead byte is that character's second
    // byte, and trimming it would leave half a character.
    const AnsiCodePage& cp = SystemCodePage();
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size(); i += cp.CharSize(text, i)) {
        if (cp.CharSize(text, i) == 2 || !IsBlank(text[i]))
            end = i + cp.CharSize(text, i);
    }
    return text.substr(0, end);
}

std::optional<KeyedLine> SplitKeyedLine(std::string_view line) {
    const AnsiCodePage& cp = SystemCodePage();
    for (std::size_t i = 0; i < line.size(); i += cp.CharSize(line, i)) {
        if (line[i] == ':' && cp.CharSize(line, i) == 1)
            return KeyedLine{TrimBlanks(line.substr(0, i)), TrimBlanks(line.substr(i + 1))};
    }
    return std::nullopt;
}
