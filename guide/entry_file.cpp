#include "guide/entry_file.h"

#include <algorithm>
#include <utility>

#include "base/ansi_text.h"
#include "guide/leading_integer.h"
#include "store/schedule_fields.h"
#include "base/text_lines.h"

namespace {

// Bytes of columns first..last (counted from 1) that the line has; empty past its end.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    if (line.size() < first)
        return {};
    return line.substr(first - 1, last - first + 1);
}

// A text from column first (counted from 1) to the end. The labels before it are ASCII; should the
// column fall inside a character all the same, the text starts after that character.
std::string_view ColumnsToEnd(std::string_view line, std::size_t first) {
    std::size_t i = 0;
    while (i + 1 < first && i < line.size())
        i += SystemCodePage().CharSize(line, i);
    return line.substr(std::min(i, line.size()));
}

constexpr int kLastDataLine = 9;

}  // namespace

void SetStationChannel(EntrySelections& r, StationChannel found) {
    r.channelMapRead = found.recorderMapRead || found.source == ChannelSource::OwnMap;
    r.channel = found.channel;
    r.stationChannel = std::move(found);
}

EntrySelections ReadEntry(std::string_view entry, std::optional<std::string_view> channelMap,
                          std::optional<std::string_view> ownMap) {
    EntrySelections r;
    r.opened = true;
    TextLineReader reader(entry);
    std::string line;
    int year = 0;
    int month = 0;
    int day = 0;
    while (r.linesRead < kLastDataLine && reader.Next(line)) {
        const std::string_view l(line);
        switch (++r.linesRead) {
            case 3:
                r.station = std::string(ColumnsToEnd(l, 10));
                SetStationChannel(r, LookUpStationChannel({r.station}, channelMap, ownMap));
                break;
            case 4:
                year = LeadingInteger(ColumnsToEnd(l, 7));
                break;
            case 5:
                month = LeadingInteger(ColumnsToEnd(l, 8));
                break;
            case 6:
                // Every writer puts the broadcast's day of the month here ("date: 15" is the 15th).
                day = LeadingInteger(Columns(l, 7, 8));
                r.day = schedule_fields::DayIndexOfDayOfMonth(day);
                break;
            case 7:
                r.startHour = schedule_fields::HourIndexOfValue(LeadingInteger(Columns(l, 8, 9)));
                r.startMinute = schedule_fields::MinuteIndexOfValue(LeadingInteger(Columns(l, 11, 12)));
                break;
            case 8:
                r.endHour = schedule_fields::HourIndexOfValue(LeadingInteger(Columns(l, 6, 7)));
                r.endMinute = schedule_fields::MinuteIndexOfValue(LeadingInteger(Columns(l, 9, 10)));
                break;
            case 9:
                r.programName = std::string(ColumnsToEnd(l, 16));
                break;
            default:
                break;
        }
    }
    r.hasStation = r.linesRead >= 3;
    r.hasDay = r.linesRead >= 6;
    r.hasStartTime = r.linesRead >= 7;
    r.hasEndTime = r.linesRead >= 8;
    r.hasProgramName = r.linesRead >= 9;
    if (r.hasDay)
        r.guideDate = RealGuideDate(year, month, day);
    return r;
}
