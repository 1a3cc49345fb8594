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
    // A last byte that is no blank ends a character that stays, whatever the code page.
    if (text.empty() || !IsBlank(text.back()))
        return text;
    // From the end by whole characters: a blank byte after a lead byte is that character's second
    // byte, and trimming it would leave half a character.
    const AnsiCodePage& cp = SystemCodePage();
    std::size_t end = 0;
    for (std::size_t i = 0, size = 0; i < text.size(); i += size) {
        size = cp.CharSize(text, i);
        if (size == 2 || !IsBlank(text[i]))
            end = i + size;
    }
    return text.substr(0, end);
}

std::optional<KeyedLine> SplitKeyedLine(std::string_view line) {
    const AnsiCodePage& cp = SystemCodePage();
    for (std::size_t i = 0, size = 0; i < line.size(); i += size) {
        size = cp.CharSize(line, i);
        if (line[i] == ':' && size == 1)
            return KeyedLine{TrimBlanks(line.substr(0, i)), TrimBlanks(line.substr(i + 1))};
    }
    return std::nullopt;
}
