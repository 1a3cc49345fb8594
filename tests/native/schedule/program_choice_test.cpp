// The program page's model: which programs the job list holds already, which one is chosen when the
// page opens, and the texts of its rows and lines.
#include "schedule/program_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/program_rows.h"
#include "support/english_names.h"
#include "support/fake_translator.h"
#include "support/local_time_at.h"
#include "support/timed_job.h"

namespace {

// A program as the readers give it: channel index, day index, start.
EntrySelections Program(int channel, int day, int hour, int minute, const std::string& name = "News") {
    // Builds a program with every has-flag set, even when a test passes -1, so a missing value is
    // shown by the index alone. Station and end time are the same for all programs.
    EntrySelections p;
    p.opened = true;
    p.hasStation = p.hasDay = p.hasStartTime = p.hasEndTime = p.hasProgramName = true;
    p.station = "Nine";
    p.channel = channel;
    p.day = day;
    p.startHour = hour;
    p.startMinute = minute;
    p.endHour = 21;
    p.endMinute = 15;
    p.programName = name;
    return p;
}

// Wednesday 16 December 2026, 18:00:30.
LocalTime Now() {
    return At(2026, 12, 16, Wed, 18, 0, 30);
}

TEST(ProgramChoice, AProgramIsInTheListByDayStartAndChannelOrName) {
    // Stored: channel 10 (index 8) on the 15th (code 24) at 20:30, and "Quiz" on channel 30 at 19:00.
    const std::vector<ScheduleJob> stored = {TimedJob(24, 20, 30, 21, 15, "Anything", 10),
                                             TimedJob(24, 19, 0, 20, 0, "Quiz", 30)};
    const struct {
        const char* what;
        EntrySelections program;
        bool inList;
    } cases[] = {
        {"same day, start and channel", Program(8, 14, 20, 30, "Another name"), true},
        {"another channel", Program(9, 14, 20, 30), false},
        {"another day", Program(8, 15, 20, 30), false},
        {"another minute", Program(8, 14, 20, 31), false},
        {"no channel from the maps: by name", Program(-1, 14, 19, 0, "Quiz"), true},
        {"no channel, another name", Program(-1, 14, 19, 0, "Quiz 2"), false},
        {"no channel, the name but another start", Program(-1, 14, 19, 1, "Quiz"), false},
        {"no day", Program(8, -1, 20, 30), false},
        {"no start", Program(8, 14, -1, -1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInJobList(c.program, stored, Now()), c.inList) << c.what;
}

TEST(ProgramChoice, WithoutADayOrAStartNeverStoredWhateverTheListHolds) {
    // The jobs that such programs would make: no day stores the code of day index -1, no start -1:-1.
    const std::vector<ScheduleJob> stored = {TimedJob(9, 20, 30, 21, 15, "News", 10),
                                             TimedJob(24, -1, -1, 21, 15, "News", 10)};
    EXPECT_FALSE(IsInJobList(Program(8, -1, 20, 30), stored, Now())) << "no day";
    EXPECT_FALSE(IsInJobList(Program(8, 14, -1, -1), stored, Now())) << "no start";
    EXPECT_FALSE(IsInJobList(Program(-1, -1, 20, 30), stored, Now())) << "no day, by name";
    EXPECT_FALSE(IsInJobList(Program(8, 14, 20, -1), stored, Now())) << "an hour without a minute";
}

EntrySelections OnDate(int day, int hour, int minute, const std::string& name = "News") {
    EntrySelections p = Program(8, day - 1, hour, minute, name);
    p.guideDate = GuideDate{2026, 12, day};
    return p;
}

TEST(ProgramChoice, ARepeatingJobHoldsTheBroadcastsOnTheDaysItRecords) {
    // December 2026: Sunday the 20th to Saturday the 26th, and Wednesday the 30th of the week after.
    const EntrySelections sun = OnDate(20, 20, 30), mon = OnDate(21, 20, 30), wed = OnDate(23, 20, 30),
                          thu = OnDate(24, 20, 30), fri = OnDate(25, 20, 30), sat = OnDate(26, 20, 30),
                          nextWed = OnDate(30, 20, 30);
    EntrySelections january23 = OnDate(23, 20, 30);  // a Saturday
    january23.guideDate = GuideDate{2027, 1, 23};
    EntrySelections byName = OnDate(20, 20, 30, "Quiz");
    byName.channel = -1;
    // Without a guide date: the monthly job's first recording, the 23rd (Wednesday) or, today's
    // 17:00 being over, Saturday 16 January.
    const EntrySelections undated23 = Program(8, 22, 20, 30), undatedToday = Program(8, 15, 17, 0);
    // A start outside the lists: the monthly job has no next start, so no weekday is known.
    const EntrySelections noNextStart = Program(8, 22, 24, 0);
    const auto job = [](std::int32_t dateCode, int hour = 20, int minute = 30, std::int32_t channel = 10) {
        return TimedJob(dateCode, hour, minute, 21, 15, "Quiz", channel);
    };
    const struct {
        const char* what;
        ScheduleJob stored;
        EntrySelections program;
        bool inList;
    } cases[] = {
        {"every day, a Sunday", job(0), sun, true},
        {"Monday to Friday, a Monday", job(8), mon, true},
        {"Monday to Friday, a Friday", job(8), fri, true},
        {"Monday to Friday, a Saturday", job(8), sat, false},
        {"Monday to Friday, a Sunday", job(8), sun, false},
        {"Monday to Saturday, a Saturday", job(9), sat, true},
        {"Monday to Saturday, a Monday", job(9), mon, true},
        {"Monday to Saturday, a Sunday", job(9), sun, false},
        {"weekly on Wednesday, this week's", job(4), wed, true},
        {"weekly on Wednesday, next week's", job(4), nextWed, true},
        {"weekly on Wednesday, a Thursday", job(4), thu, false},
        {"weekly on Sunday", job(1), sun, true},
        {"weekly on Sunday, a Saturday", job(1), sat, false},
        {"weekly on Saturday", job(7), sat, true},
        {"monthly on the 23rd, in January", job(32), january23, true},
        {"monthly on the 23rd, the 24th", job(32), thu, false},
        {"weekly on Wednesday, January's 23rd is a Saturday", job(4), january23, false},
        {"every day, another minute", job(0, 20, 31), sun, false},
        {"every day, another hour", job(0, 21, 30), sun, false},
        {"every day, another channel", job(0, 20, 30, 11), sun, false},
        {"weekly, another minute", job(4, 20, 31), nextWed, false},
        {"weekly, another channel", job(4, 20, 30, 11), nextWed, false},
        {"Monday to Saturday, another channel", job(9, 20, 30, 11), mon, false},
        {"no channel from the maps: every day by name", job(0, 20, 30, 50), byName, true},
        {"no channel from the maps: weekly by name", job(1, 20, 30, 50), byName, true},
        {"no channel from the maps: another name", TimedJob(0, 20, 30, 21, 15, "Quiz 2"), byName, false},
        {"undated: weekly on the first recording's Wednesday", job(4), undated23, true},
        {"undated: Monday to Friday on it", job(8), undated23, true},
        {"undated: weekly on Thursday", job(5), undated23, false},
        {"undated, today's start over: weekly on Saturday", job(7, 17, 0), undatedToday, true},
        {"undated, today's start over: not today's Wednesday", job(4, 17, 0), undatedToday, false},
        {"undated, today's start over: Monday to Friday", job(8, 17, 0), undatedToday, false},
        {"no next start: monthly", job(32, 24, 0), noNextStart, true},
        {"no next start: every day", job(0, 24, 0), noNextStart, true},
        {"no next start: not weekly on today's weekday", job(4, 24, 0), noNextStart, false},
        {"no next start: not Monday to Saturday", job(9, 24, 0), noNextStart, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInJobList(c.program, {c.stored}, Now()), c.inList) << c.what;

    // The marks ask at the page's now: Saturday 16 January is the first recording from this Wednesday.
    const std::vector<ScheduleJob> weeklyOnSaturday = {job(7, 17, 0)};
    EXPECT_EQ(ProgramMarks({undatedToday}, weeklyOnSaturday, Now()),
              std::vector<ProgramMark>{ProgramMark::Stored});
    EXPECT_EQ(ProgramMarks({undatedToday}, weeklyOnSaturday, At(2026, 12, 14, Mon, 12, 0)),
              std::vector<ProgramMark>{ProgramMark::None})
        << "from the Monday before, the 16th is this Wednesday";
}

TEST(ProgramChoice, MarksStoredBeforePassedAndOpensOnTheFirstUnmarked) {
    const struct {
        const char* what;
        EntrySelections program;
        ProgramMark mark;
    } cases[] = {
        {"tomorrow", OnDate(17, 20, 30), ProgramMark::None},
        {"later today", OnDate(16, 20, 30), ProgramMark::None},
        {"started this minute, seconds ago", OnDate(16, 18, 0), ProgramMark::Passed},
        {"an hour ago", OnDate(16, 17, 0), ProgramMark::Passed},
        {"yesterday", OnDate(15, 20, 30), ProgramMark::Passed},
        {"stored and passed", OnDate(14, 20, 30), ProgramMark::Stored},
        {"no real guide date, its day passed", Program(8, 10, 20, 30), ProgramMark::None},
        {"no start: today is not over", OnDate(16, -1, -1), ProgramMark::None},
        {"no start: yesterday is over", OnDate(15, -1, -1), ProgramMark::Passed},
    };
    const std::vector<ScheduleJob> stored = {TimedJob(23, 20, 30, 21, 15, "", 10)};  // the 14th, 20:30
    for (const auto& c : cases)
        EXPECT_EQ(ProgramMarks({c.program}, stored, Now()), std::vector<ProgramMark>{c.mark}) << c.what;

    using M = ProgramMark;
    EXPECT_EQ(FirstUnmarked({M::Stored, M::Passed, M::None, M::None}), 2);
    EXPECT_EQ(FirstUnmarked({M::None, M::Stored}), 0);
    EXPECT_EQ(FirstUnmarked({M::Stored, M::Passed}), 0) << "none unmarked: the first";
    EXPECT_EQ(FirstUnmarked({}), 0);
}

// Walks one choice through its states, each step building on the one before: file not opened,
// opened without programs, one program, then two. The first two differ only in the opened flag,
// since neither has a field to show.
TEST(ProgramChoice, TheChosenProgramOrWhatTheFileSays) {
    ProgramChoice choice;
    EXPECT_FALSE(choice.Chosen().opened) << "a file that could not be opened";
    choice.file.opened = true;
    EXPECT_TRUE(choice.Chosen().opened);
    EXPECT_FALSE(choice.Chosen().HasAnyField()) << "a list without programs";
    EXPECT_FALSE(choice.HasProgramPage());
    choice.file.programs = {Program(1, 1, 1, 1, "a")};
    EXPECT_FALSE(choice.HasProgramPage()) << "one program goes straight to the schedule page";
    choice.file.programs.push_back(Program(2, 2, 2, 2, "b"));
    EXPECT_TRUE(choice.HasProgramPage());
    // chosen is a zero-based position in file.programs, so 1 picks the second program, "b".
    choice.chosen = 1;
    EXPECT_EQ(choice.Chosen().programName, "b");
}

TEST(ProgramRows, CellsHeadingAndLeftOutLine) {
    const FakeTranslator t;
    const EnglishNames names;
    EntrySelections p = Program(8, 15, 0, 50, "Night Football");
    p.guideDate = GuideDate{2027, 1, 16};
    const ProgramMark none = ProgramMark::None;
    EXPECT_EQ(ProgramRow(p, none, t, names),
              (std::vector<std::string>{"Sat 16 Jan", "00:50", "21:15", "Nine", "Night Football", ""}));
    EXPECT_EQ(ProgramRow(p, ProgramMark::Stored, t, names).back(), "Stored");
    EXPECT_EQ(ProgramRow(p, ProgramMark::Passed, t, names).back(), "Passed");
    EXPECT_EQ(MarkColumnTexts(t), (std::vector<std::string>{"State", "Stored", "Passed"}));
    p.guideDate.reset();
    p.startHour = -1;
    EXPECT_EQ(ProgramRow(p, none, t, names)[0], "16") << "the day alone without a real date";
    EXPECT_EQ(ProgramRow(p, none, t, names)[1], "") << "no start read";
    p.day = -1;
    EXPECT_EQ(ProgramRow(p, none, t, names)[0], "");

    EXPECT_EQ(ProgramListHeading("My programs 2027-01-14", 5, t), "My programs 2027-01-14");
    EXPECT_EQ(ProgramListHeading("", 5, t), "This guide file holds 5 programs. Choose those to record.");
    EXPECT_EQ(LeftOutLine(0, t), "");
    EXPECT_EQ(LeftOutLine(1, t), "One more program of the file is not listed.");
    EXPECT_EQ(LeftOutLine(9800, t), "9800 more programs of the file are not listed.");
}

TEST(ProgramRows, TheProgramNameTakesWhatTheOtherColumnsLeave) {
    // Natural widths and caps in ProgramColumn order: date, from, to, station, program, mark.
    const std::vector<int> natural = {90, 40, 40, 150, 400, 50};
    const std::vector<int> caps = {100, 50, 50, 120, 0, 50};
    const struct {
        const char* what;
        std::vector<int> natural;
        int client;
        std::vector<int> widths;
    } cases[] = {
        {"a long station cut at its cap", natural, 600, {90, 40, 40, 120, 260, 50}},
        {"short texts: the program name takes the rest",
         {10, 10, 10, 10, 10, 10},
         600,
         {10, 10, 10, 10, 550, 10}},
        {"narrower: the station gives way to the program's minimum", natural, 400, {90, 40, 40, 80, 100, 50}},
        {"narrower still: the station at its minimum, then a scroll bar",
         natural,
         300,
         {90, 40, 40, 60, 100, 50}},
        {"a short station gives nothing", {90, 40, 40, 30, 400, 50}, 300, {90, 40, 40, 30, 100, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitProgramColumns(c.natural, caps, c.client, 100, 60), c.widths) << c.what;
}

}  // namespace
