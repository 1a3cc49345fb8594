// The program-guide entry file and the channel map "conv.txt", read into the selections of the
// schedule page's lists. Both files come in as bytes; the page reads them and applies the result.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "guide/channel_map.h"
#include "guide/guide_date.h"

// Of an entry in lines and columns only lines 1 to 9 are read, and a line is at most 1024 bytes plus
// CR LF, so this prefix always holds them; an entry read by key has its few header lines first.
constexpr std::size_t kEntryReadLimit = 64 * 1024;

struct EntrySelections {
    bool opened = false;          // false: the entry file could not be opened; only the mode is set
    int linesRead = 0;            // lines and columns: lines read, counted up to 9 (the last with data)
    // What the entry gave; ApplyEntry leaves the controls of the rest alone.
    bool hasStation = false;
    bool hasDay = false;
    bool hasStartTime = false;
    bool hasEndTime = false;
    bool hasProgramName = false;
    std::string station;          // lines and columns: line 3 from column 10
    bool channelMapRead = false;  // a channel map decided the channel: conv.txt was read, or the own map knew it
    StationChannel stationChannel;  // how the station's channel was found, for remembering the user's choice
    std::string programName;      // lines and columns: line 9 from column 16
    // List indices, -1 for no selection.
    int mode = 0;  // always the enabled item
    int channel = -1;
    int day = -1;
    int startHour = -1;
    int startMinute = -1;
    int endHour = -1;
    int endMinute = -1;
    // The broadcast's date as the guide gives it (a late-night start's moved on), when its year,
    // month and day make a real date. The list selects a day of the month only.
    std::optional<GuideDate> guideDate;

    // Whether anything at all was read: false for an empty file, or a list without programs.
    bool HasAnyField() const {
        return hasStation || hasDay || hasStartTime || hasEndTime || hasProgramName;
    }
};

// Reads an entry file in lines and columns: the station from line 3, the guide's year from line 4
// at column 7 and month from line 5 at column 8, the day of the month in columns 7 and 8 of line 6,
// the times from lines 7 and 8, the program name from line 9. channelMap holds the bytes of "conv.txt", or nothing
// when it could not be opened; ownMap those of the wizard's own map (channel_map.h). A file that
// could not be opened at all is a default-constructed EntrySelections.
EntrySelections ReadEntry(std::string_view entry, std::optional<std::string_view> channelMap,
                          std::optional<std::string_view> ownMap = std::nullopt);

// Sets the channel of the selections from what the maps found.
void SetStationChannel(EntrySelections& entry, StationChannel found);
