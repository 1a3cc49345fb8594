/*
 * Turns an entry of "key: value" lines into EntrySelections. ReadKeyedEntry fetches the header
 * values once and then fills the fields from them. For date, start, end and title the has flag
 * says that the key is there, while an index of -1 says that its value could not be used. The
 * start is handled before the day is stored, because a start hour past midnight moves the day.
 */
#include "guide/keyed_entry_file.h"

#include <iterator>
#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "base/content_type.h"
#include "base/keyed_line.h"
#include "base/text_lines.h"
#include "guide/keyed_header.h"
#include "store/next_run.h"
#include "store/schedule_fields.h"

namespace {

constexpr std::string_view kDigitalMediaType = "application/x-tv-program-digital-info";

// The values index both kKeys and Header::values, so the two lists must keep the same order, with
// kFieldCount last as their size.
enum Field { kStation, kStationName, kYear, kMonth, kDate, kStart, kEnd, kProgramTitle, kFieldCount };
constexpr std::string_view kKeys[kFieldCount] = {"station", "station-name", "year", "month",
                                                 "date",    "start",        "end",  "program-title"};

// The values of the header's known keys.
struct Header {
    std::vector<std::optional<std::string>> values;

    const std::optional<std::string>& operator[](Field f) const { return values[f]; }
};

Header ReadHeader(std::string_view entry) {
    return {ReadKeyedHeader(entry, std::vector<std::string_view>(std::begin(kKeys), std::end(kKeys)))};
}

// Decimal digits only, at most maxDigits of them, as a number; nothing otherwise.
std::optional<int> Decimal(std::string_view text, std::size_t maxDigits) {
    // The length limit also keeps the sum below within int: the callers here ask for two or four
    // digits. A sign or a blank fails the digit test.
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> DecimalIn(const std::optional<std::string>& text, std::size_t maxDigits, int low,
                             int high) {
    if (!text)
        return std::nullopt;
    const std::optional<int> value = Decimal(*text, maxDigits);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

// A clock time "H:MM" or "HH:MM"; each side is checked alone, so a bad minute keeps a good hour.
struct ClockTime {
    std::optional<int> hour;  // 0 to 47: from 24 on, the next day's hour
    std::optional<int> minute;
};

constexpr int kLastHour = 47;

ClockTime ParseClockTime(std::string_view text) {
    // A time has the shape of a key line, so the same splitter serves: "25:10" gives the key "25"
    // and the value "10". Without a colon both sides stay unset.
    const std::optional<KeyedLine> sides = SplitKeyedLine(text);
    if (!sides)
        return {};
    ClockTime t;
    t.hour = Decimal(sides->key, 2);
    if (t.hour && *t.hour > kLastHour)
        t.hour.reset();
    t.minute = Decimal(sides->value, 2);
    if (t.minute && *t.minute >= schedule_fields::kMinuteCount)
        t.minute.reset();
    return t;
}

int HourIndex(const std::optional<int>& hour) {
    // Hours of the next day wrap round before the look-up, so 25 selects the entry for 1. A
    // missing or refused hour gives -1.
    return hour ? schedule_fields::HourIndexOfValue(*hour % schedule_fields::kHourCount) : -1;
}

int MinuteIndex(const std::optional<int>& minute) {
    return minute ? schedule_fields::MinuteIndexOfValue(*minute) : -1;
}

// The broadcast's day of the month after a start past midnight: after the month's last day comes
// day 1; without a valid year and month, after day 31.
int NextDayOfMonth(int day, std::optional<int> year, std::optional<int> month) {
    const int last = year && month ? DaysInMonth(*month - 1, *year) : schedule_fields::kDayCount;
    // The test is >= because the day was checked against 31 and not against its month: 31 April
    // gives 1, just as 30 April does. 29 February gives 1 in 2024, and day 30 without a valid
    // month gives 31.
    return day >= last ? 1 : day + 1;
}

bool IsVersion2Line(std::string_view line) {
    const std::optional<KeyedLine> keyed = SplitKeyedLine(line);
    return keyed && EqualsIgnoringAsciiCase(keyed->key, "version") && keyed->value == "2";
}

// conv.txt is asked for station-name, then for station, and the own map after it the same way; an
// empty text is not asked at all.
StationChannel LookUpStation(const Header& h, std::optional<std::string_view> channelMap,
                             std::optional<std::string_view> ownMap) {
    std::vector<std::string_view> stations;
    for (const Field f : {kStationName, kStation}) {
        if (h[f] && !h[f]->empty())
            stations.push_back(*h[f]);
    }
    return LookUpStationChannel(stations, channelMap, ownMap);
}

}  // namespace

bool IsKeyedEntry(std::string_view entry) {
    TextLineReader reader(entry);
    std::string line;
    if (!reader.Next(line))
        return false;
    const std::optional<ContentType> type = ParseContentTypeLine(line);
    if (type && EqualsIgnoringAsciiCase(type->mediaType, kDigitalMediaType))
        return true;
    if (IsVersion2Line(line))
        return true;
    // The second line is tried for the version alone; a Content-type line counts only as the first
    // line.
    return reader.Next(line) && IsVersion2Line(line);
}

EntrySelections ReadKeyedEntry(std::string_view entry, std::optional<std::string_view> channelMap,
                               std::optional<std::string_view> ownMap) {
    const Header h = ReadHeader(entry);
    EntrySelections r;
    r.opened = true;

    const bool hasName = h[kStationName] && !h[kStationName]->empty();
    // An empty station-name falls back to station. A station key with an empty value still sets
    // hasStation, but an empty station-name by itself does not.
    if (hasName || h[kStation]) {
        r.hasStation = true;
        r.station = hasName ? *h[kStationName] : *h[kStation];
        SetStationChannel(r, LookUpStation(h, channelMap, ownMap));
    }

    // Not const like the year and month, since a late start moves it below.
    std::optional<int> day = DecimalIn(h[kDate], 2, 1, schedule_fields::kDayCount);
    const std::optional<int> year = DecimalIn(h[kYear], 4, 1, 9999);
    const std::optional<int> month = DecimalIn(h[kMonth], 2, 1, 12);
    // guideDate needs all three values and a real date, so 31 April leaves it unset while the day
    // itself is kept.
    if (day && year && month)
        r.guideDate = RealGuideDate(*year, *month, *day);
    if (h[kStart]) {
        r.hasStartTime = true;
        const ClockTime start = ParseClockTime(*h[kStart]);
        // With 31 January 2024 and a start of 25:30, the day becomes 1, guideDate becomes 1
        // February 2024 and the hour is looked up as 1. The day and guideDate are moved separately
        // because the day can be valid when guideDate is not set.
        if (day && start.hour && *start.hour >= schedule_fields::kHourCount) {
            day = NextDayOfMonth(*day, year, month);
            if (r.guideDate)
                r.guideDate = DayAfter(*r.guideDate);
        }
        r.startHour = HourIndex(start.hour);
        r.startMinute = MinuteIndex(start.minute);
    }
    if (h[kDate]) {
        r.hasDay = true;
        r.day = day ? schedule_fields::DayIndexOfDayOfMonth(*day) : -1;
    }
    if (h[kEnd]) {
        r.hasEndTime = true;
        // An end hour of 24 or more wraps in the same way but leaves the day alone, which belongs
        // to the start.
        const ClockTime end = ParseClockTime(*h[kEnd]);
        r.endHour = HourIndex(end.hour);
        r.endMinute = MinuteIndex(end.minute);
    }
    if (h[kProgramTitle]) {
        r.hasProgramName = true;
        r.programName = *h[kProgramTitle];
    }
    return r;
}
