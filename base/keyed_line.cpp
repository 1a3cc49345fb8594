#include "base/keyed_line.h"

#include "base/ansi_text.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    // No second byte of a double-byte character is a blank or a tab, so the ends can be trimmed bytewise.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<KeyedLine> SplitKeyedLine(std::string_view line) {
    const AnsiCodePage& cp = SystemCodePage();
    for (std::size_t i = 0; i < line.size(); i += cp.CharSize(line, i)) {
        if (line[i] == ':' && cp.CharSize(line, i) == 1)
            return KeyedLine{TrimBlanks(line.substr(0, i)), TrimBlanks(line.substr(i + 1))};
    }
    return std::nullopt;
}
