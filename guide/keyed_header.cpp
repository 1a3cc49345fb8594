/*
 * Goes through the header once and fills one slot for each key asked for. Any key line, asked for
 * or not, sets sawKey; from then on a blank line ends the header, so text with colons further down
 * is not taken for keys.
 */
#include "guide/keyed_header.h"

#include "base/ascii_case.h"
#include "base/keyed_line.h"
#include "base/text_lines.h"

std::vector<std::optional<std::string>> ReadKeyedHeader(std::string_view text,
                                                        const std::vector<std::string_view>& keys) {
    std::vector<std::optional<std::string>> values(keys.size());
    TextLineReader reader(text);
    std::string line;
    bool sawKey = false;
    while (reader.Next(line)) {
        if (TrimBlanks(line).empty()) {
            if (sawKey)
                break;
            continue;
        }
        const std::optional<KeyedLine> keyed = SplitKeyedLine(line);
        if (!keyed)
            continue;
        sawKey = true;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // A slot that is filled is not written again, and an empty value fills it too.
            if (!values[k] && EqualsIgnoringAsciiCase(keyed->key, keys[k]))
                values[k] = std::string(keyed->value);
        }
    }
    return values;
}
