// The program page's model: which programs the job list holds already, which one is chosen when the
// page opens, and the texts of its rows and lines.
#include "schedule/program_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/program_rows.h"
#include "support/english_names.h"
#include "support/fake_translator.h"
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

// Day and start must always match. When the channel is known it decides and the name is ignored,
// so "Another name" still counts as stored; only with channel -1 does the name take its place.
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

// ProgramsInJobList gives one flag per program in the same order, and FirstNotInJobList returns
// the position of the first false. The three programs are on days 15, 16 and 17, which are codes
// 24, 25 and 26 in the stored jobs.
TEST(ProgramChoice, OpensOnTheFirstProgramNotYetStored) {
    const std::vector<EntrySelections> programs = {Program(8, 14, 20, 30), Program(8, 15, 20, 30),
                                                   Program(8, 16, 20, 30)};
    auto first = [&programs](const std::vector<ScheduleJob>& stored) {
        return FirstNotInJobList(ProgramsInJobList(programs, stored));
    };
    // Code 25 is the 16th, day index 15, so only the second program is marked.
    EXPECT_EQ(ProgramsInJobList(programs, {TimedJob(25, 20, 30, 21, 15, "", 10)}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(first({}), 0);
    EXPECT_EQ(first({TimedJob(24, 20, 30, 21, 15, "", 10)}), 1);
    EXPECT_EQ(first({TimedJob(24, 20, 30, 21, 15, "", 10), TimedJob(25, 20, 30, 21, 15, "", 10)}), 2);
    const std::vector<ScheduleJob> all = {TimedJob(24, 20, 30, 0, 0, "", 10),
                                          TimedJob(25, 20, 30, 0, 0, "", 10),
                                          TimedJob(26, 20, 30, 0, 0, "", 10)};
    // Position 0 is also the answer when nothing is free or the list is empty, so the result alone
    // does not say that the program is new.
    EXPECT_EQ(first(all), 0) << "all stored: the first";
    EXPECT_EQ(FirstNotInJobList({}), 0);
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

// A row holds date, start, end, station, name and the stored mark, in that order. Values that are
// missing give an empty cell, so the columns keep their places.
TEST(ProgramRows, CellsHeadingAndLeftOutLine) {
    const FakeTranslator t;
    const EnglishNames names;
    EntrySelections p = Program(8, 15, 0, 50, "Night Football");
    // The real date agrees with day index 15, the 16th, and adds the weekday and month that the
    // index cannot give.
    p.guideDate = GuideDate{2027, 1, 16};
    EXPECT_EQ(ProgramRow(p, false, t, names),
              (std::vector<std::string>{"Sat 16 Jan", "00:50", "21:15", "Nine", "Night Football", ""}));
    EXPECT_EQ(ProgramRow(p, true, t, names).back(), "Stored");
    p.guideDate.reset();
    // Only the hour is taken away; the minute is still 50, and the start cell must be empty all
    // the same.
    p.startHour = -1;
    EXPECT_EQ(ProgramRow(p, false, t, names)[0], "16") << "the day alone without a real date";
    EXPECT_EQ(ProgramRow(p, false, t, names)[1], "") << "no start read";
    p.day = -1;
    EXPECT_EQ(ProgramRow(p, false, t, names)[0], "");

    // A title from the file is used as it stands; the sentence with the count appears only when
    // the title is empty.
    EXPECT_EQ(ProgramListHeading("My programs 2027-01-14", 5, t), "My programs 2027-01-14");
    EXPECT_EQ(ProgramListHeading("", 5, t), "This guide file holds 5 programs. Choose the one to record.");
    EXPECT_EQ(LeftOutLine(0, t), "");
    EXPECT_EQ(LeftOutLine(9800, t), "9800 more programs of the file are not listed.");
}

}  // namespace
