// The repeat list of the schedule page: its items, the repeat a program opens with, and the DateCode
// that each repeat stores.
#include "schedule/repeat_choice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "guide/keyed_entry_file.h"
#include "schedule/program_choice.h"
#include "schedule/schedule_selections.h"
#include "support/fake_translator.h"
#include "support/local_time_at.h"
#include "support/timed_job.h"

namespace {

// Wednesday 16 December 2026, 18:00:30.
LocalTime Now() {
    return At(2026, 12, 16, Wed, 18, 0, 30);
}

// The codes that Once, Every month, Every week, Every day, Monday to Friday and Monday to Saturday
// store, in list order.
std::vector<std::int32_t> CodesOf(const ScheduleJob& monthly, const std::optional<GuideDate>& guideDate,
                                  const LocalTime& now) {
    std::vector<std::int32_t> codes;
    for (int i = 0; i < kRepeatCount; ++i)
        codes.push_back(RepeatDateCode(RepeatOfIndex(i), monthly, guideDate, now));
    return codes;
}

TEST(RepeatChoice, EveryRepeatOverAWeekOfGuideDates) {
    // January 2027 from Sunday the 17th. The monthly job would first record these days of the month
    // in December, on other weekdays, so only the guide's date gives these.
    const struct {
        int day;
        std::vector<std::int32_t> codes;
    } cases[] = {
        {17, {26, 26, 1, 0, 8, 9}}, {18, {27, 27, 2, 0, 8, 9}}, {19, {28, 28, 3, 0, 8, 9}},
        {20, {29, 29, 4, 0, 8, 9}}, {21, {30, 30, 5, 0, 8, 9}}, {22, {31, 31, 6, 0, 8, 9}},
        {23, {32, 32, 7, 0, 8, 9}},
    };
    for (const auto& c : cases) {
        const ScheduleJob monthly = TimedJob(c.day + 9, 20, 30, 21, 15);
        EXPECT_EQ(CodesOf(monthly, GuideDate{2027, 1, c.day}, Now()), c.codes) << "January " << c.day;
    }
}

TEST(RepeatChoice, ALateNightStartIsWeeklyOnTheDayItIsMovedTo) {
    // The guide's day and an hour of 24 or more: the broadcast is the next day's, past the month's
    // and the year's end too; the job's day of the month moves with it.
    const struct {
        int year, month, day;
        const char* start;
        std::int32_t monthlyCode;
        std::int32_t weeklyCode;
    } cases[] = {
        {2027, 1, 31, "23:10", 40, 1},   // Sunday 31 January
        {2027, 1, 31, "25:10", 10, 2},   // Monday 1 February
        {2026, 12, 31, "25:10", 10, 6},  // Friday 1 January, not Thursday 31 December
        {2027, 2, 27, "24:00", 37, 1},   // Sunday 28 February
        {2028, 2, 28, "25:00", 38, 3},   // Tuesday 29 February of a leap year
    };
    for (const auto& c : cases) {
        const std::string entry = "version: 2\nyear: " + std::to_string(c.year) +
                                  "\nmonth: " + std::to_string(c.month) + "\ndate: " + std::to_string(c.day) +
                                  "\nstart: " + c.start + "\n";
        const EntrySelections program = ReadKeyedEntry(entry, std::nullopt);
        const ScheduleJob monthly = StoredJobOf(SelectionsOf(program));
        SCOPED_TRACE(entry);
        EXPECT_EQ(RepeatDateCode(Repeat::Once, monthly, program.guideDate, Now()), c.monthlyCode);
        EXPECT_EQ(RepeatDateCode(Repeat::EveryWeek, monthly, program.guideDate, Now()), c.weeklyCode);
    }
}

TEST(RepeatChoice, WithoutAGuideDateWeeklyOnTheMonthlyJobsFirstRecording) {
    const struct {
        const char* what;
        ScheduleJob monthly;
        LocalTime now;
        std::vector<std::int32_t> codes;
    } cases[] = {
        {"Saturday the 19th", TimedJob(28, 20, 30, 21, 15), Now(), {28, 28, 7, 0, 8, 9}},
        {"later today", TimedJob(25, 20, 30, 21, 15), Now(), {25, 25, 4, 0, 8, 9}},
        {"today's start has passed: Saturday 16 January",
         TimedJob(25, 17, 0, 18, 0),
         Now(),
         {25, 25, 7, 0, 8, 9}},
        {"the 1st: Friday 1 January", TimedJob(10, 20, 30, 21, 15), Now(), {10, 10, 6, 0, 8, 9}},
        {"the 31st from a Thursday in February: the arithmetic's Wednesday 3 March",
         TimedJob(40, 20, 30, 21, 15),
         At(2027, 2, 11, Thu, 12, 0),
         {40, 40, 4, 0, 8, 9}},
        {"no start: no first recording, today's weekday",
         TimedJob(25, -1, -1, 21, 15),
         Now(),
         {25, 25, 4, 0, 8, 9}},
        {"no start on a Sunday",
         TimedJob(25, -1, -1, 21, 15),
         At(2026, 12, 20, Sun, 9, 0),
         {25, 25, 1, 0, 8, 9}},
        // No day chosen stores code 9, which first records the next day but Sunday.
        {"no day, a Sunday: Monday's",
         TimedJob(9, 20, 30, 21, 15),
         At(2026, 12, 20, Sun, 9, 0),
         {9, 9, 2, 0, 8, 9}},
        {"no day, a Friday after the start: Saturday's",
         TimedJob(9, 20, 30, 21, 15),
         At(2026, 12, 18, Fri, 22, 0),
         {9, 9, 7, 0, 8, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodesOf(c.monthly, std::nullopt, c.now), c.codes) << c.what;
    EXPECT_EQ(CodesOf(TimedJob(9, 20, 30, 21, 15), GuideDate{2026, 12, 17}, Now()),
              (std::vector<std::int32_t>{9, 9, 5, 0, 8, 9}))
        << "no day but a guide date: its Thursday";
}

TEST(RepeatChoice, OnceForARealGuideDateElseEveryMonth) {
    const auto keyed = [](const std::string& header) {
        return ReadKeyedEntry("version: 2\n" + header, std::nullopt);
    };
    const struct {
        const char* what;
        EntrySelections program;
        Repeat repeat;
    } cases[] = {
        {"a real guide date", keyed("year: 2027\nmonth: 01\ndate: 15\nstart: 20:30\n"), Repeat::Once},
        {"a late-night start on a real date", keyed("year: 2027\nmonth: 01\ndate: 31\nstart: 25:10\n"),
         Repeat::Once},
        {"no year", keyed("month: 01\ndate: 15\nstart: 20:30\n"), Repeat::EveryMonth},
        {"no real date", keyed("year: 2027\nmonth: 04\ndate: 31\nstart: 20:30\n"), Repeat::EveryMonth},
        {"no file", ProgramChoice().Chosen(), Repeat::EveryMonth},
        {"not opened", EntrySelections(), Repeat::EveryMonth},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultRepeat(c.program), c.repeat) << c.what;
}

TEST(RepeatChoice, TheListsItemsAndWhichUseTheDay) {
    const struct {
        Repeat repeat;
        const char* item;
        bool usesDay;
    } cases[] = {
        {Repeat::Once, "Once", true},
        {Repeat::EveryMonth, "Every month", true},
        {Repeat::EveryWeek, "Every week", true},
        {Repeat::EveryDay, "Every day", false},
        {Repeat::MondayToFriday, "Monday to Friday", false},
        {Repeat::MondayToSaturday, "Monday to Saturday", false},
    };
    const FakeTranslator t(std::map<std::string, std::string>{{"Every week", "毎週"}});
    const std::vector<std::string> items = RepeatItems(t);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(kRepeatCount));
    for (const auto& c : cases) {
        const int index = static_cast<int>(c.repeat);
        EXPECT_EQ(RepeatOfIndex(index), c.repeat) << c.item;
        EXPECT_EQ(items[static_cast<std::size_t>(index)], c.repeat == Repeat::EveryWeek ? "毎週" : c.item);
        EXPECT_EQ(RepeatUsesDay(c.repeat), c.usesDay) << c.item;
    }
    for (const int outside : {-1, kRepeatCount, 1000})
        EXPECT_EQ(RepeatOfIndex(outside), Repeat::EveryMonth) << outside;
}

TEST(RepeatChoice, OnlyOnceHasAMomentWhenItIsOver) {
    // A job on the 20th of a month ahead from 20:30 to 21:15: over after the guide's broadcast.
    const ScheduleJob job = TimedJob(20 + 9, 20, 30, 21, 15);
    const GuideDate guide{2027, 1, 20};
    const std::optional<OnceMoment> over = OnceOverMoment(Repeat::Once, job, guide, Now());
    ASSERT_TRUE(over);
    EXPECT_EQ(*over, (OnceMoment{2027, 1, 20, 21, 15}));
    EXPECT_EQ(OnceOverMoment(Repeat::Once, job, std::nullopt, Now()), OverMomentOf(job, Now(), std::nullopt));
    for (const Repeat repeat : {Repeat::EveryMonth, Repeat::EveryWeek, Repeat::EveryDay,
                                Repeat::MondayToFriday, Repeat::MondayToSaturday})
        EXPECT_FALSE(OnceOverMoment(repeat, job, guide, Now())) << static_cast<int>(repeat);
}

}  // namespace
