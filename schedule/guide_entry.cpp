/*
 * Lets IsKeyedEntry choose the reader; both readers get the same two channel maps.
 */
#include "schedule/guide_entry.h"

#include "schedule/keyed_entry_file.h"

EntrySelections ReadGuideEntry(std::string_view entry, std::optional<std::string_view> channelMap,
                               std::optional<std::string_view> ownMap) {
    return IsKeyedEntry(entry) ? ReadKeyedEntry(entry, channelMap, ownMap) : ReadEntry(entry, channelMap, ownMap);
}
