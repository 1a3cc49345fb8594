#include "testing/language_server/language_file.h"

LanguageTexts ParseLanguageFile(std::string_view bytes) {
    LanguageTexts texts;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // Only the first tab separates, so keys may hold blanks and texts may hold tabs.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        texts.insert_or_assign(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    }
    return texts;
}
