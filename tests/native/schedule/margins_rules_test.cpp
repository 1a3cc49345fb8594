// The margins where the wizard uses them: the schedule page's times taken from the guide and those
// changed by hand, its line, every repeat of a start moved over midnight, a job stored once over at
// its stored end, "Stored" with and without margins, the several-program plan, and the clash that
// only the margins make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/next_recording_text.h"
#include "schedule/page_margins.h"
#include "schedule/program_choice.h"
#include "schedule/repeat_choice.h"
#include "schedule/several_programs.h"
#include "support/english_names.h"
#include "support/fake_translator.h"
#include "support/local_time_at.h"
#include "support/timed_job.h"

namespace {

const EnglishNames kNames;
const FakeTranslator kEnglish;

// Wednesday 16 December 2026, 18:00.
LocalTime Now() {
    return At(2026, 12, 16, Wed, 18, 0);
}

// A program on channel index 8 (channel 10) on the guide's date in December 2026 (day 0: none).
EntrySelections Program(int day, int startHour, int startMinute, int endHour, int endMinute,
                        const std::string& name = "News") {
    EntrySelections p;
    p.opened = true;
    p.hasStation = p.hasDay = p.hasStartTime = p.hasEndTime = p.hasProgramName = true;
    p.channelMapRead = true;
    p.channel = 8;
    p.day = day - 1;
    p.startHour = startHour;
    p.startMinute = startMinute;
    p.endHour = endHour;
    p.endMinute = endMinute;
    p.programName = name;
    if (day > 0)
        p.guideDate = GuideDate{2026, 12, day};
    return p;
}

std::string Shown(const ScheduleSelections& s) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d %02d:%02d-%02d:%02d", s.day + 1, s.startHour, s.startMinute,
                  s.endHour, s.endMinute);
    return text;
}

// ---- The schedule page's times

TEST(PageMargins, OtherMarginsMoveOnlyTheTimesStillTakenFromTheGuide) {
    const EntrySelections guide = Program(20, 0, 10, 0, 40);
    const struct {
        const char* what;
        int day;                                         // by hand: the list index + 1, 0 for as taken
        int startHour, startMinute, endHour, endMinute;  // by hand, -2 for as taken
        Margins margins;
        std::string shown;
        Margins held;
    } cases[] = {
        {"all taken", 0, -2, -2, -2, -2, {15, 5}, "19 23:55-00:45", {15, 5}},
        {"the start by hand", 0, 21, 0, -2, -2, {15, 5}, "20 21:00-00:45", {0, 5}},
        {"a minute of the start by hand", 0, -2, 0, -2, -2, {15, 5}, "20 00:00-00:45", {0, 5}},
        {"the end by hand", 0, -2, -2, 1, 0, {15, 5}, "19 23:55-01:00", {15, 0}},
        {"the day by hand", 25, -2, -2, -2, -2, {15, 5}, "25 23:55-00:45", {15, 5}},
        {"everything by hand", 3, 8, 0, 9, 0, {15, 5}, "03 08:00-09:00", {0, 0}},
        {"back to none", 0, -2, -2, -2, -2, {0, 0}, "20 00:10-00:40", {0, 0}},
    };
    for (const auto& c : cases) {
        // The page opened with 2 before and 10 after.
        TakenProgram taken = TakeProgram(guide, {2, 10});
        ScheduleSelections shown = SelectionsOf(taken.applied);
        ASSERT_EQ(Shown(shown), "20 00:08-00:50");
        if (c.day > 0)
            shown.day = c.day - 1;
        if (c.startHour != -2)
            shown.startHour = c.startHour;
        if (c.startMinute != -2)
            shown.startMinute = c.startMinute;
        if (c.endHour != -2)
            shown.endHour = c.endHour;
        if (c.endMinute != -2)
            shown.endMinute = c.endMinute;
        const ScheduleSelections moved = Remargin(taken, shown, c.margins);
        EXPECT_EQ(Shown(moved), c.shown) << c.what;
        EXPECT_EQ(MarginsInTimes(taken, moved), c.held) << c.what;
        // The guide's own times come back where the margins are.
        const ScheduleSelections plain = GuideTimesOf(taken, moved);
        EXPECT_EQ(plain.startMinute, c.held.before ? 10 : moved.startMinute) << c.what;
        EXPECT_EQ(plain.endMinute, c.held.after ? 40 : moved.endMinute) << c.what;
    }
}

TEST(PageMargins, TheLineNamesTheMarginsHeldAndTheGuidesTimes) {
    const TakenProgram taken = TakeProgram(Program(15, 20, 30, 21, 15), {2, 10});
    ScheduleSelections shown = SelectionsOf(taken.applied);
    EXPECT_EQ(MarginsLine(taken, shown, kEnglish, kNames),
              "Times include your margins: 2 min before, 10 min after (the guide: 20:30 to 21:15).");
    shown.endHour = 23;
    EXPECT_EQ(MarginsLine(taken, shown, kEnglish, kNames),
              "Times include your margins: 2 min before, 0 min after (the guide: 20:30 to 21:15).");
    shown.startHour = 19;
    EXPECT_EQ(MarginsLine(taken, shown, kEnglish, kNames), "");

    EntrySelections noEnd = Program(15, 20, 30, -1, -1);
    noEnd.hasEndTime = false;
    const TakenProgram startOnly = TakeProgram(noEnd, {2, 10});
    EXPECT_EQ(MarginsLine(startOnly, SelectionsOf(startOnly.applied), kEnglish, kNames),
              "Times include your margins: 2 min before, 0 min after.");
    const TakenProgram none = TakeProgram(Program(15, 20, 30, 21, 15), {0, 0});
    EXPECT_EQ(MarginsLine(none, SelectionsOf(none.applied), kEnglish, kNames), "");
}

// A program at 00:10 on Sunday 3 January 2027 with 15 minutes before records from 23:55 on Saturday
// the 2nd: every repeat follows the moved start.
TEST(PageMargins, EveryRepeatFollowsAStartMovedOverMidnight) {
    EntrySelections guide = Program(3, 0, 10, 1, 0);
    guide.guideDate = GuideDate{2027, 1, 3};
    const TakenProgram taken = TakeProgram(guide, {15, 0});
    const ScheduleJob monthly = StoredJobOf(SelectionsOf(taken.applied));
    ASSERT_EQ(monthly.DateCode, 11);  // day 2, stored as day + 9
    const ScheduleJob& stored = monthly;
    const struct {
        Repeat repeat;
        std::int32_t moved, plain;
    } cases[] = {
        {Repeat::Once, 11, 12},   {Repeat::EveryMonth, 11, 12},   {Repeat::EveryWeek, 7, 1},
        {Repeat::EveryDay, 0, 0}, {Repeat::MondayToFriday, 8, 8}, {Repeat::MondayToSaturday, 9, 9},
    };
    const ScheduleJob plainStored = StoredJobOf(SelectionsOf(taken.guide));
    for (const auto& c : cases) {
        EXPECT_EQ(RepeatDateCode(c.repeat, stored, taken.applied.guideDate, Now()), c.moved)
            << static_cast<int>(c.repeat);
        EXPECT_EQ(RepeatDateCode(c.repeat, plainStored, taken.guide.guideDate, Now()), c.plain)
            << static_cast<int>(c.repeat);
    }
    // Stored once, it is over when its recording ends: at 01:00 on the 3rd.
    const auto over = OnceOverMoment(Repeat::Once, stored, taken.applied.guideDate, Now());
    ASSERT_TRUE(over);
    EXPECT_EQ(*over, (OnceMoment{2027, 1, 3, 1, 0}));
}

// ---- "Stored"

TEST(StoredWithMargins, AJobOfTheMarginsOrOfTheGuidesTimesIsStored) {
    const EntrySelections program = Program(18, 20, 30, 21, 15);
    const struct {
        const char* what;
        ScheduleJob stored;
        Margins margins;
        bool isStored;
    } cases[] = {
        {"with the margins", TimedJob(27, 20, 28, 21, 25, "", 10), {2, 10}, true},
        {"without margins", TimedJob(27, 20, 30, 21, 15, "", 10), {2, 10}, true},
        {"with other margins", TimedJob(27, 20, 25, 21, 20, "", 10), {2, 10}, false},
        {"with margins set since", TimedJob(27, 20, 28, 21, 25, "", 10), {0, 0}, false},
        {"another channel", TimedJob(27, 20, 28, 21, 25, "", 11), {2, 10}, false},
        {"only the end differs", TimedJob(27, 20, 28, 23, 0, "", 10), {2, 10}, true},
        {"weekly on the moved weekday", TimedJob(6, 20, 28, 21, 25, "", 10), {2, 10}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsStored(program, c.margins, {c.stored}, Now()), c.isStored) << c.what;

    // Over midnight, the moved start's day and weekday: Friday 18th 00:05 with 10 before is Thursday
    // the 17th at 23:55.
    const EntrySelections late = Program(18, 0, 5, 1, 0);
    for (const auto& [job, isStored] : std::vector<std::pair<ScheduleJob, bool>>{
             {TimedJob(26, 23, 55, 1, 0, "", 10), true},  // monthly on the 17th
             {TimedJob(5, 23, 55, 1, 0, "", 10), true},   // weekly on Thursday
             {TimedJob(6, 23, 55, 1, 0, "", 10), false},  // weekly on Friday
             {TimedJob(27, 0, 5, 1, 0, "", 10), true},    // the guide's own: monthly on the 18th
         })
        EXPECT_EQ(IsStored(late, {10, 0}, {job}, Now()), isStored) << job.DateCode;
}

TEST(StoredWithMargins, TheProgramPageMarksAndThePlanFollowTheMargins) {
    const std::vector<EntrySelections> programs = {
        Program(18, 20, 30, 21, 15, "Stored"),   // stored with 2 before
        Program(16, 18, 1, 19, 0, "Soon"),       // 18:01 today: passed once 2 minutes come off
        Program(20, 20, 0, 20, 30, "Early"),     // 20:00 and 20:01 on the 20th: with 2 before at
        Program(20, 20, 1, 20, 31, "Twin"),      //   19:58 and 19:59, not the same job
        Program(21, 0, 1, 1, 0, "Late twin"),    // 00:01 and 00:02 on the 21st: 23:59 on the 20th
        Program(21, 0, 2, 1, 0, "Late twin 2"),  //   and 00:00 on the 21st, not the same job either
    };
    const std::vector<ScheduleJob> stored = {TimedJob(27, 20, 28, 21, 15, "Stored", 10)};
    const std::vector<ProgramMark> marks = ProgramMarks(programs, stored, Now(), {2, 0});
    EXPECT_EQ(marks, (std::vector<ProgramMark>{ProgramMark::Stored, ProgramMark::Passed, ProgramMark::None,
                                               ProgramMark::None, ProgramMark::None, ProgramMark::None}));
    EXPECT_EQ(ProgramMarks(programs, stored, Now())[1], ProgramMark::None);

    const SeveralProgramsPlan plan = PlanSeveralPrograms(programs, {0, 1, 2, 3, 4, 5}, stored, Now(), {2, 0});
    EXPECT_EQ(plan.fates,
              (std::vector<ProgramFate>{ProgramFate::StoredAlready, ProgramFate::Passed, ProgramFate::Store,
                                        ProgramFate::Store, ProgramFate::Store, ProgramFate::Store}));
    // The job as stored: the moved times, and the default file name of the moved start.
    const ScheduleJob early = JobAsGuideGives(programs[2], "C:\\Rec", {2, 10});
    EXPECT_EQ(early.StartHour, 19);
    EXPECT_EQ(early.StartMinute, 58);
    EXPECT_EQ(early.EndHour, 20);
    EXPECT_EQ(early.EndMinute, 40);
    EXPECT_EQ(early.DateCode, 29);
    EXPECT_EQ(JobText(early.OutputPath), "C:\\Rec\\Early_CH_010_D20_19_58.mpg");
    const ScheduleJob late = JobAsGuideGives(programs[4], "C:\\Rec", {5, 0});
    EXPECT_EQ(late.DateCode, 29);
    EXPECT_EQ(JobText(late.OutputPath), "C:\\Rec\\Late twin_CH_010_D20_23_56.mpg");
    // Without margins the job is the guide's, byte for byte.
    EXPECT_EQ(ToBytes(JobAsGuideGives(programs[2], "C:\\Rec", {0, 0})),
              ToBytes(JobAsGuideGives(programs[2], "C:\\Rec")));
}

TEST(StoredWithMargins, TheSameJobIsTheSameMovedStart) {
    // Without the guide's date the start of the 1st stops at 00:00: two programs at 00:05 and 00:10
    // with 15 before make the same job.
    EntrySelections first = Program(0, 0, 5, 1, 0, "A");
    first.day = 0;
    EntrySelections second = Program(0, 0, 10, 1, 0, "B");
    second.day = 0;
    const SeveralProgramsPlan plan = PlanSeveralPrograms({first, second}, {0, 1}, {}, Now(), {15, 0});
    EXPECT_EQ(plan.fates, (std::vector<ProgramFate>{ProgramFate::Store, ProgramFate::SameJob}));
    EXPECT_EQ(PlanSeveralPrograms({first, second}, {0, 1}, {}, Now()).fates,
              (std::vector<ProgramFate>{ProgramFate::Store, ProgramFate::Store}));
}

// ---- The clash that the margins make

TEST(MarginsClash, TheClashLineNamesAnOverlapThatOnlyTheMarginsMake) {
    // This job: the 18th, 20:30 to 21:15 by the guide, 20:28 to 21:25 with the margins.
    const ScheduleJob mine = TimedJob(27, 20, 28, 21, 25, "Mine", 10);
    const ScheduleJob guide = TimedJob(27, 20, 30, 21, 15, "Mine", 10);
    const ScheduleJob before = TimedJob(27, 20, 0, 20, 30, "Before", 4);  // ends as the guide's starts
    const ScheduleJob after = TimedJob(27, 21, 15, 22, 0, "After", 5);    // starts as the guide's ends
    const ScheduleJob over = TimedJob(27, 21, 0, 21, 30, "Over", 6);      // overlaps the guide's times
    const ScheduleJob same = TimedJob(27, 20, 30, 21, 15, "Same", 10);    // the guide's job, stored
    const ScheduleJob far = TimedJob(27, 22, 0, 23, 0, "Far", 7);
    const std::string at = "Fri 18 Dec ";
    const struct {
        const char* what;
        std::vector<ScheduleJob> stored;
        std::string line;
    } cases[] = {
        {"back to back before",
         {before},
         "Margins overlap \"Before\" on channel 4, " + at + "20:00 to 20:30"},
        {"both sides",
         {after, before},
         "Margins overlap \"After\" on channel 5, " + at + "21:15 to 22:00 and 1 more"},
        {"a plain overlap first",
         {before, over},
         "Overlaps \"Over\" on channel 6, " + at + "21:00 to 21:30 and 1 more"},
        {"the guide's job stored",
         {before, same},
         "Already scheduled: \"Same\" on channel 10, " + at + "20:30 to 21:15 and 1 more"},
        {"no clash", {far}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClashLine(mine, c.stored, Now(), kEnglish, kNames, &guide), c.line) << c.what;
    // Without the guide's times every overlap is a plain one.
    EXPECT_EQ(ClashLine(mine, {before}, Now(), kEnglish, kNames),
              "Overlaps \"Before\" on channel 4, " + at + "20:00 to 20:30");
}

}  // namespace
