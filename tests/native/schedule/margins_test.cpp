// The recording margins: their file's text, the edit field's minutes, and the program's times and
// day with the margins applied.
#include "schedule/margins.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "guide/keyed_entry_file.h"

// Found by argument-dependent lookup, so in the namespace of Margins and GuideDate.
static void PrintTo(const Margins& m, std::ostream* out) {
    *out << "before " << m.before << ", after " << m.after;
}
static void PrintTo(const GuideDate& d, std::ostream* out) {
    *out << d.year << '-' << d.month << '-' << d.day;
}

namespace {

using namespace std::string_literals;

std::string Text(const Margins& m) {
    return testing::PrintToString(m);
}

// ---- The file's text

TEST(MarginsFile, WrittenTextReadsBack) {
    EXPECT_EQ(MarginsText({5, 10}), "zrvxipg margins 1\r\nbefore: 5\r\nafter: 10\r\n");
    for (const Margins m :
         {Margins{0, 0}, Margins{5, 10}, Margins{60, 60}, Margins{0, 60}, Margins{60, 0}, Margins{1, 59}}) {
        EXPECT_EQ(ReadMargins(MarginsText(m)), m) << Text(m);
    }
}

TEST(MarginsFile, AnyOtherTextIsNoMargins) {
    const std::string good = "zrvxipg margins 1\r\nbefore: 5\r\nafter: 10\r\n";
    ASSERT_EQ(ReadMargins(good), (Margins{5, 10}));
    const std::string damaged[] = {
        "",
        "\xEF\xBB\xBF" + good,
        "zrvxipg margins 2\r\nbefore: 5\r\nafter: 10\r\n",
        "zrvxipg once-jobs 1\r\nbefore: 5\r\nafter: 10\r\n",
        "zrvxipg margins 1\nbefore: 5\nafter: 10\n",
        "zrvxipg margins 1\r\nbefore: 61\r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nbefore: 5\r\nafter: 61\r\n",
        "zrvxipg margins 1\r\nbefore: -1\r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nbefore: 99999999999999999999\r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nbefore: abc\r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nbefore: 5a\r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nbefore: \r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nbefore:  5\r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nbefore: 05\r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nbefore: 5 \r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nBefore: 5\r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nbefore: 5\0\r\nafter: 10\r\n"s,
        "zrvxipg margins 1\r\nafter: 10\r\nbefore: 5\r\n",
        "zrvxipg margins 1\r\nafter: 10\r\n",
        "zrvxipg margins 1\r\nbefore: 5\r\n",
        "zrvxipg margins 1\r\n",
        "zrvxipg margins 1\r\nbefore: 5\r\nbefore: 5\r\nafter: 10\r\n",
        good + "after: 10\r\n",
        good + "\r\n",
        good + "x",
    };
    for (const std::string& text : damaged)
        EXPECT_EQ(ReadMargins(text), Margins{}) << text;
    // Torn anywhere, the last line end included.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_EQ(ReadMargins(std::string_view(good).substr(0, size)), Margins{}) << size;
}

// ---- The edit field

TEST(MarginMinutes, DigitsFrom0To60) {
    const struct {
        const char* typed;
        std::optional<int> minutes;
    } cases[] = {
        {"0", 0},
        {"60", 60},
        {"5", 5},
        {" 5 ", 5},
        {"\t7\t", 7},
        {"05", 5},
        {"007", 7},
        {"61", {}},
        {"100", {}},
        {"-1", {}},
        {"+5", {}},
        {"", {}},
        {"   ", {}},
        {"abc", {}},
        {"5a", {}},
        {"a5", {}},
        {"5 5", {}},
        {"1e1", {}},
        {"5.0", {}},
        {"0x1", {}},
        {"\x82\x54", {}},
        {"\xEF\xBC\x95", {}},
        {"99999999999999999999", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseMarginMinutes(c.typed), c.minutes) << '"' << c.typed << '"';
}

// ---- The program with the margins

// What margins change of a program: its day of the month (0 for none), start, end and guide's date.
struct Slot {
    Slot(int day, int startHour, int startMinute, int endHour, int endMinute,
         std::optional<GuideDate> date = std::nullopt)
        : day(day),
          startHour(startHour),
          startMinute(startMinute),
          endHour(endHour),
          endMinute(endMinute),
          date(date) {}

    int day;
    int startHour, startMinute;
    int endHour, endMinute;
    std::optional<GuideDate> date;

    friend bool operator==(const Slot& a, const Slot& b) {
        return std::tie(a.day, a.startHour, a.startMinute, a.endHour, a.endMinute, a.date) ==
               std::tie(b.day, b.startHour, b.startMinute, b.endHour, b.endMinute, b.date);
    }
};

void PrintTo(const Slot& s, std::ostream* out) {
    *out << "day " << s.day << ", " << s.startHour << ':' << s.startMinute << " to " << s.endHour << ':'
         << s.endMinute;
    if (s.date)
        *out << ", guide's date " << testing::PrintToString(*s.date);
}

EntrySelections ProgramOf(const Slot& s) {
    EntrySelections p;
    p.opened = true;
    p.hasDay = p.hasStartTime = p.hasEndTime = true;
    p.day = s.day - 1;
    p.startHour = s.startHour;
    p.startMinute = s.startMinute;
    p.endHour = s.endHour;
    p.endMinute = s.endMinute;
    p.guideDate = s.date;
    return p;
}

Slot SlotOf(const EntrySelections& p) {
    return {p.day + 1, p.startHour, p.startMinute, p.endHour, p.endMinute, p.guideDate};
}

// Every field, so that a change to any of them shows.
auto AllFields(const EntrySelections& p) {
    return std::make_tuple(p.opened, p.linesRead, p.hasStation, p.hasDay, p.hasStartTime, p.hasEndTime,
                           p.hasProgramName, p.station, p.channelMapRead, p.stationChannel.source,
                           p.stationChannel.station, p.stationChannel.channel,
                           p.stationChannel.recorderMapRead, p.programName, p.mode, p.channel, p.day,
                           p.startHour, p.startMinute, p.endHour, p.endMinute, p.guideDate);
}

TEST(Margins, StartMovesBackAcrossMidnightWithItsDay) {
    const struct {
        const char* what;
        Slot program;
        Margins margins;
        Slot moved;
    } cases[] = {
        {"within the day", {16, 10, 0, 11, 0}, {15, 0}, {16, 9, 45, 11, 0}},
        {"to midnight exactly", {16, 0, 15, 1, 0}, {15, 0}, {16, 0, 0, 1, 0}},
        {"over midnight by the day list", {16, 0, 10, 0, 40}, {15, 0}, {15, 23, 55, 0, 40}},
        {"over midnight from the 31st", {31, 0, 10, 0, 40}, {15, 0}, {30, 23, 55, 0, 40}},
        {"over midnight by the guide's date",
         {16, 0, 10, 0, 40, GuideDate{2027, 1, 16}},
         {15, 0},
         {15, 23, 55, 0, 40, GuideDate{2027, 1, 15}}},
        {"to the end of February",
         {1, 0, 0, 0, 30, GuideDate{2027, 3, 1}},
         {10, 0},
         {28, 23, 50, 0, 30, GuideDate{2027, 2, 28}}},
        {"to the leap day",
         {1, 0, 20, 1, 0, GuideDate{2028, 3, 1}},
         {30, 0},
         {29, 23, 50, 1, 0, GuideDate{2028, 2, 29}}},
        {"to the 30th of April",
         {1, 0, 5, 1, 0, GuideDate{2027, 5, 1}},
         {10, 0},
         {30, 23, 55, 1, 0, GuideDate{2027, 4, 30}}},
        {"to the year before",
         {1, 0, 0, 0, 30, GuideDate{2027, 1, 1}},
         {60, 0},
         {31, 23, 0, 0, 30, GuideDate{2026, 12, 31}}},
        {"the guide's date without a day selected",
         {0, 0, 10, 0, 40, GuideDate{2027, 1, 16}},
         {15, 0},
         {0, 23, 55, 0, 40, GuideDate{2027, 1, 15}}},
        {"60 and 60 over midnight", {10, 23, 30, 0, 30}, {60, 60}, {10, 22, 30, 1, 30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotOf(WithMargins(ProgramOf(c.program), c.margins)), c.moved) << c.what;
}

TEST(Margins, StartStopsAtMidnightWhenTheDayBeforeIsNotKnown) {
    // The 1st without the guide's date: the previous month's last day is not known, and the 31st
    // would miss the months without one. Recording from 00:00 still takes the whole program.
    const struct {
        const char* what;
        Slot program;
        Margins margins;
        Slot moved;
    } cases[] = {
        {"the 1st", {1, 0, 10, 0, 40}, {15, 5}, {1, 0, 0, 0, 45}},
        {"the 1st at midnight", {1, 0, 0, 0, 30}, {60, 0}, {1, 0, 0, 0, 30}},
        {"the 1st within the day", {1, 0, 30, 1, 0}, {15, 0}, {1, 0, 15, 1, 0}},
        {"no day", {0, 0, 10, 0, 40}, {15, 0}, {0, 0, 0, 0, 40}},
        {"no day within the day", {0, 10, 0, 11, 0}, {15, 0}, {0, 9, 45, 11, 0}},
        {"the first guide's date there is",
         {1, 0, 10, 0, 40, GuideDate{1, 1, 1}},
         {15, 0},
         {1, 0, 0, 0, 40, GuideDate{1, 1, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotOf(WithMargins(ProgramOf(c.program), c.margins)), c.moved) << c.what;
}

TEST(Margins, EndMovesOnPastMidnightAndLeavesTheDay) {
    const struct {
        const char* what;
        Slot program;
        Margins margins;
        Slot moved;
    } cases[] = {
        {"within the day", {20, 21, 0, 21, 30}, {0, 60}, {20, 21, 0, 22, 30}},
        {"past midnight", {20, 23, 0, 23, 30}, {0, 45}, {20, 23, 0, 0, 15}},
        {"to midnight exactly", {20, 23, 0, 23, 30}, {0, 30}, {20, 23, 0, 0, 0}},
        {"past midnight with the guide's date",
         {31, 23, 0, 23, 30, GuideDate{2026, 12, 31}},
         {0, 45},
         {31, 23, 0, 0, 15, GuideDate{2026, 12, 31}}},
        {"already the next day's", {20, 23, 30, 0, 30}, {0, 60}, {20, 23, 30, 1, 30}},
        {"ending at 23:59", {20, 23, 0, 23, 59}, {0, 60}, {20, 23, 0, 0, 59}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotOf(WithMargins(ProgramOf(c.program), c.margins)), c.moved) << c.what;
}

TEST(Margins, WhatTheProgramLacksStays) {
    const struct {
        const char* what;
        Slot program;
        Slot moved;
    } cases[] = {
        {"no start", {16, -1, -1, 0, 30}, {16, -1, -1, 1, 0}},
        {"a start without its hour", {16, -1, 10, 0, 30}, {16, -1, 10, 1, 0}},
        {"a start without its minute", {16, 0, -1, 0, 30}, {16, 0, -1, 1, 0}},
        {"no end", {16, 0, 10, -1, -1}, {15, 23, 40, -1, -1}},
        {"an end without its minute", {16, 0, 10, 1, -1}, {15, 23, 40, 1, -1}},
        {"no start and no end",
         {16, -1, -1, -1, -1, GuideDate{2027, 1, 16}},
         {16, -1, -1, -1, -1, GuideDate{2027, 1, 16}}},
        {"hours outside the list", {16, 24, 10, 25, 0}, {16, 24, 10, 25, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlotOf(WithMargins(ProgramOf(c.program), {30, 30})), c.moved) << c.what;
}

TEST(Margins, ALateNightStartMovesFromTheDayItWasReadAs) {
    // The reader moves 25:10 on the 15th to 01:10 on the 16th; the margin moves on from there, back
    // to the 15th only when it reaches past midnight.
    const struct {
        const char* entry;
        int before;
        Slot moved;
    } cases[] = {
        {"version: 2\nyear: 2027\nmonth: 3\ndate: 15\nstart: 25:10\nend: 26:00\n",
         60,
         {16, 0, 10, 3, 0, GuideDate{2027, 3, 16}}},
        {"version: 2\nyear: 2027\nmonth: 3\ndate: 15\nstart: 24:40\nend: 26:00\n",
         60,
         {15, 23, 40, 3, 0, GuideDate{2027, 3, 15}}},
        {"version: 2\nyear: 2027\nmonth: 2\ndate: 28\nstart: 24:30\nend: 25:30\n",
         45,
         {28, 23, 45, 2, 30, GuideDate{2027, 2, 28}}},
        {"version: 2\nyear: 2026\nmonth: 12\ndate: 31\nstart: 24:00\nend: 25:00\n",
         1,
         {31, 23, 59, 2, 0, GuideDate{2026, 12, 31}}},
        {"version: 2\ndate: 15\nstart: 24:40\nend: 26:00\n", 60, {15, 23, 40, 3, 0}},
        // Without the guide's year and month the reader moves the 31st to the 1st, and the 1st
        // stays: the month before it is not known.
        {"version: 2\ndate: 31\nstart: 24:40\nend: 26:00\n", 60, {1, 0, 0, 3, 0}},
    };
    for (const auto& c : cases) {
        const EntrySelections program = ReadKeyedEntry(c.entry, std::nullopt);
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(program.hasStartTime);
        EXPECT_EQ(SlotOf(WithMargins(program, {c.before, 60})), c.moved);
    }
}

TEST(Margins, EveryStartAndEndOfTheDayMovesByItsMargin) {
    // The first of March of a leap year with the guide's date: each start lands exactly `before`
    // minutes earlier, on the 1st or on the 29th of February, and each end `after` minutes later.
    const GuideDate first{2028, 3, 1};
    const GuideDate leapDay{2028, 2, 29};
    constexpr int kDay = 24 * 60;
    for (int margin = 0; margin <= kMaxMarginMinutes; ++margin) {
        for (int minute = 0; minute < kDay; ++minute) {
            const Slot program{1, minute / 60, minute % 60, minute / 60, minute % 60, first};
            const Slot moved = SlotOf(WithMargins(ProgramOf(program), {margin, margin}));
            const bool dayBefore = minute < margin;
            ASSERT_EQ(moved.date, dayBefore ? leapDay : first) << minute << " less " << margin;
            ASSERT_EQ(moved.day, moved.date->day) << minute << " less " << margin;
            const int start = moved.startHour * 60 + moved.startMinute - (dayBefore ? kDay : 0);
            ASSERT_EQ(start, minute - margin);
            ASSERT_EQ(moved.endHour * 60 + moved.endMinute, (minute + margin) % kDay);
        }
    }
}

TEST(Margins, NoneOrOutOfRangeChangeNothing) {
    EntrySelections full;
    full.opened = true;
    full.linesRead = 9;
    full.hasStation = full.hasDay = full.hasStartTime = full.hasEndTime = full.hasProgramName = true;
    full.station = "BSDT101";
    full.channelMapRead = true;
    full.stationChannel.source = ChannelSource::OwnMap;
    full.stationChannel.station = "BSDT101";
    full.stationChannel.channel = 7;
    full.stationChannel.recorderMapRead = true;
    full.programName = "News";
    full.mode = 1;
    full.channel = 7;
    full.day = 0;
    full.startHour = 0;
    full.startMinute = 10;
    full.endHour = 23;
    full.endMinute = 50;
    full.guideDate = GuideDate{2027, 3, 1};

    EntrySelections lacking = full;
    lacking.day = -1;
    lacking.startMinute = -1;
    lacking.endHour = -1;
    lacking.guideDate.reset();
    EntrySelections outside = full;
    outside.day = 40;
    outside.startHour = 30;
    outside.endMinute = 75;

    for (const EntrySelections& program : {EntrySelections{}, full, lacking, outside}) {
        for (const Margins m : {Margins{0, 0}, Margins{61, 0}, Margins{0, 61}, Margins{-1, 30},
                                Margins{30, -1}, Margins{1 << 30, 1 << 30}}) {
            EXPECT_EQ(AllFields(WithMargins(program, m)), AllFields(program)) << Text(m);
        }
    }
    // And the full program does change with margins, so the fields above are compared for a reason.
    EXPECT_NE(AllFields(WithMargins(full, {15, 15})), AllFields(full));
}

}  // namespace
