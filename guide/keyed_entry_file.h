// The guides' second entry form: "key: value" header lines found by key, with a station code and a
// station name, then an empty line and a free description. Read into the same selections as the
// first form (entry_file.h).
#pragma once

#include <optional>
#include <string_view>

#include "guide/entry_file.h"

// Whether an entry text (in the system code page) is of this form: its first line is a Content-type
// line naming application/x-tv-program-digital-info, or its first or second line is "version: 2".
bool IsKeyedEntry(std::string_view entry);

// Reads the header of an entry of this form. The station shown is station-name, or station when
// that is missing or empty; the channel maps are asked for station-name first and for station when
// no line matches, conv.txt before the own map. date is the day of the month; an hour of 24 to 47 is
// the next day's, and for the start it also moves the day on past the month's end (by year and
// month when they are valid).
EntrySelections ReadKeyedEntry(std::string_view entry, std::optional<std::string_view> channelMap,
                               std::optional<std::string_view> ownMap = std::nullopt);
