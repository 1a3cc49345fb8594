#include "schedule/guide_entry.h"

#include "schedule/keyed_entry_file.h"

EntrySelections ReadGuideEntry(std::string_view entry, std::optional<std::string_view> channelMap) {
    return IsKeyedEntry(entry) ? ReadKeyedEntry(entry, channelMap) : ReadEntry(entry, channelMap);
}
