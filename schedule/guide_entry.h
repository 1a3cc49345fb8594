// An entry file in either of the guides' forms, in lines and columns (entry_file.h) or by key
// (keyed_entry_file.h), read into the selections that ApplyEntry applies.
#pragma once

#include <optional>
#include <string_view>

#include "schedule/entry_file.h"

// entry is in the system code page already; an entry that is not of the keyed form is read in lines
// and columns.
EntrySelections ReadGuideEntry(std::string_view entry, std::optional<std::string_view> channelMap,
                               std::optional<std::string_view> ownMap = std::nullopt);
