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
        EXPECT_EQ(IsInJobList(c.program, stored), c.inList) << c.what;
}

TEST(ProgramChoice, WithoutADayOrAStartNeverStoredWhateverTheListHolds) {
    // The jobs that such programs would make: no day stores the code of day index -1, no start -1:-1.
    const std::vector<ScheduleJob> stored = {TimedJob(9, 20, 30, 21, 15, "News", 10),
                                             TimedJob(24, -1, -1, 21, 15, "News", 10)};
    EXPECT_FALSE(IsInJobList(Program(8, -1, 20, 30), stored)) << "no day";
    EXPECT_FALSE(IsInJobList(Program(8, 14, -1, -1), stored)) << "no start";
    EXPECT_FALSE(IsInJobList(Program(-1, -1, 20, 30), stored)) << "no day, by name";
    EXPECT_FALSE(IsInJobList(Program(8, 14, 20, -1), stored)) << "an hour without a minute";
}

// Wednesday 16 December 2026, 18:00:30.
LocalTime Now() {
    return At(2026, 12, 16, Wed, 18, 0, 30);
}

EntrySelections OnDate(int day, int hour, int minute, const std::string& name = "News") {
    EntrySelections p = Program(8, day - 1, hour, minute, name);
    p.guideDate = GuideDate{2026, 12, day};
    return p;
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
