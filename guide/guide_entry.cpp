/*
 * Picks the reader that fits a guide text and gathers the outcome in one GuideFile. The list form
 * is tested first; any other text becomes a single program. The list reader sends its parts back
 * through ReadSingleEntry, so a part and a lone file go through the same choice of form.
 */
#include "guide/guide_entry.h"

#include <utility>

#include "guide/keyed_entry_file.h"
#include "guide/multi_program_file.h"

EntrySelections ReadSingleEntry(std::string_view entry, std::optional<std::string_view> channelMap,
                                std::optional<std::string_view> ownMap) {
    return IsKeyedEntry(entry) ? ReadKeyedEntry(entry, channelMap, ownMap)
                               : ReadEntry(entry, channelMap, ownMap);
}

bool GuideFile::HasAnyField() const {
    for (const EntrySelections& program : programs) {
        if (program.HasAnyField())
            return true;
    }
    return false;
}

GuideFile ReadGuideFile(std::string_view text, std::optional<std::string_view> channelMap,
                        std::optional<std::string_view> ownMap, bool cutShort) {
    GuideFile file;
    file.opened = true;
    if (IsMultiProgramFile(text)) {
        MultiProgramList list = ReadMultiProgramFile(text, channelMap, ownMap, cutShort);
        file.isList = true;
        file.title = std::move(list.title);
        file.programs = std::move(list.programs);
        file.leftOut = list.leftOut;
        return file;
    }
    // The text may be as long as a list is allowed to be, so it is cut to the single entry's own
    // limit here; substr takes a shorter text whole.
    file.programs.push_back(ReadSingleEntry(text.substr(0, kEntryReadLimit), channelMap, ownMap));
    return file;
}
