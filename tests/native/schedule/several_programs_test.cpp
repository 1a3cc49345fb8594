// Several programs of a list export chosen at once: which are stored, left out or refused, the line
// that says so, and the job each one makes.
#include "schedule/several_programs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/program_choice.h"
#include "support/fake_translator.h"
#include "support/local_time_at.h"
#include "support/timed_job.h"

namespace {

// Wednesday 16 December 2026, 18:00:30.
LocalTime Now() {
    return At(2026, 12, 16, Wed, 18, 0, 30);
}

// A program as the readers give it, channel index 8 (channel 10) from the maps, on the guide's date
// in December 2026 (day 0: no real date) at the start given (-1: none read).
EntrySelections Program(const std::string& name, int day, int hour = 20, int minute = 30, int channel = 8) {
    EntrySelections p;
    p.opened = true;
    p.hasStation = p.hasDay = p.hasStartTime = p.hasEndTime = p.hasProgramName = true;
    p.station = "Nine";
    p.channelMapRead = channel >= 0;
    p.channel = channel;
    p.day = day - 1;
    p.startHour = hour;
    p.startMinute = minute;
    p.endHour = 21;
    p.endMinute = 15;
    p.programName = name;
    if (day > 0)
        p.guideDate = GuideDate{2026, 12, day};
    return p;
}

EntrySelections Undated(EntrySelections p) {
    p.guideDate.reset();
    return p;
}

EntrySelections InJanuary(const std::string& name, int day) {
    EntrySelections p = Program(name, day);
    p.guideDate = GuideDate{2027, 1, day};
    return p;
}

// The 18th at 20:30 on channel 10 is stored.
const std::vector<ScheduleJob>& Stored() {
    static const std::vector<ScheduleJob> stored = {TimedJob(27, 20, 30, 21, 15, "Stored", 10)};
    return stored;
}

TEST(SeveralPrograms, EachChosenProgramIsStoredLeftOutOrRefused) {
    const struct {
        const char* what;
        EntrySelections program;
        ProgramFate fate;
    } cases[] = {
        {"tomorrow", Program("A", 17), ProgramFate::Store},
        {"later today", Program("A", 16), ProgramFate::Store},
        {"no real guide date: cannot tell", Undated(Program("A", 10)), ProgramFate::Store},
        {"in the job list", Program("B", 18), ProgramFate::StoredAlready},
        {"yesterday", Program("C", 15), ProgramFate::Passed},
        {"earlier today", Program("C", 16, 9, 0), ProgramFate::Passed},
        {"40 days ahead", InJanuary("D", 25), ProgramFate::NotNext},
        {"within a month", InJanuary("D", 10), ProgramFate::Store},
        {"no channel from the maps", Program("F", 19, 20, 30, -1), ProgramFate::NoChannel},
        {"no start", Program("G", 19, -1, -1), ProgramFate::NoDayOrStart},
        {"no day", Program("G", 0, 20, 30), ProgramFate::NoDayOrStart},
        {"passed and no channel: left out, nothing to mend", Program("C", 15, 20, 30, -1),
         ProgramFate::Passed},
    };
    for (const auto& c : cases) {
        const auto plan = PlanSeveralPrograms({c.program}, {0}, Stored(), Now());
        EXPECT_EQ(plan.fates, std::vector<ProgramFate>{c.fate}) << c.what;
        EXPECT_EQ(plan.toStore.size(), c.fate == ProgramFate::Store ? 1u : 0u) << c.what;
    }
}

// A program both stored and passed is left out as stored, as the page marks it; so is one stored
// that is more than a month ahead, or that the maps give no channel for.
TEST(SeveralPrograms, StoredComesBeforePassedAsOnThePage) {
    // Channel 10 on the 15th at 20:30 and on the 16th at 09:00, "C" on the 15th at 19:00, "D" on the
    // 25th at 20:30.
    const std::vector<ScheduleJob> stored = {
        TimedJob(24, 20, 30, 21, 15, "Yesterday's", 10), TimedJob(25, 9, 0, 10, 0, "This morning's", 10),
        TimedJob(24, 19, 0, 20, 0, "C", 30), TimedJob(34, 20, 30, 21, 15, "D", 10)};
    const struct {
        const char* what;
        EntrySelections program;
    } cases[] = {
        {"yesterday", Program("A", 15)},
        {"earlier today", Program("B", 16, 9, 0)},
        {"yesterday, no channel: by its name", Program("C", 15, 19, 0, -1)},
        {"40 days ahead", InJanuary("D", 25)},
    };
    const FakeTranslator t;
    for (const auto& c : cases) {
        const std::vector<EntrySelections> programs = {c.program, Program("E", 17)};
        EXPECT_EQ(ProgramMarks(programs, stored, Now()).front(), ProgramMark::Stored) << c.what;
        const auto plan = PlanSeveralPrograms(programs, {0, 1}, stored, Now());
        EXPECT_EQ(plan.fates, (std::vector<ProgramFate>{ProgramFate::StoredAlready, ProgramFate::Store}))
            << c.what;
        EXPECT_EQ(SeveralProgramsLine(plan, programs, t),
                  "One program will be stored. Left out: 1 stored already.")
            << c.what;
    }
}

TEST(SeveralPrograms, ARepeatingJobOnTheBroadcastsDayHoldsItAlready) {
    // Weekly on Saturday at 20:30 on channel 10: the 19th is a Saturday, the 17th a Thursday; without
    // a guide date the monthly job's first recording, Saturday the 19th, decides.
    const std::vector<ScheduleJob> weekly = {TimedJob(7, 20, 30, 21, 15, "Weekly", 10)};
    const struct {
        const char* what;
        EntrySelections program;
        ProgramFate fate;
    } cases[] = {
        {"its Saturday", Program("A", 19), ProgramFate::StoredAlready},
        {"undated, first recorded on a Saturday", Undated(Program("A", 19)), ProgramFate::StoredAlready},
        {"a Thursday", Program("A", 17), ProgramFate::Store},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanSeveralPrograms({c.program}, {0}, weekly, Now()).fates,
                  std::vector<ProgramFate>{c.fate})
            << c.what;
}

// Early in a year the guide's date and the job's first recording share the year: the month decides
// which program is a month ahead. Wednesday 10 March 2027, 18:00:30.
TEST(SeveralPrograms, WithinOneYearAProgramAMonthAheadIsNotNext) {
    const LocalTime march = At(2027, 3, 10, Wed, 18, 0, 30);
    auto on = [](int year, int month, int day, int hour, int minute) {
        EntrySelections p = Program("P", day, hour, minute);
        p.guideDate = GuideDate{year, month, day};
        return p;
    };
    const struct {
        const char* what;
        EntrySelections program;
        ProgramFate fate;
    } cases[] = {
        {"9 April", on(2027, 4, 9, 20, 30), ProgramFate::Store},
        {"10 April in the morning", on(2027, 4, 10, 9, 0), ProgramFate::Store},
        {"10 April in the evening: recorded this evening first", on(2027, 4, 10, 20, 30),
         ProgramFate::NotNext},
        {"11 April", on(2027, 4, 11, 7, 15), ProgramFate::NotNext},
        {"20 May", on(2027, 5, 20, 20, 30), ProgramFate::NotNext},
        {"20 March", on(2027, 3, 20, 20, 30), ProgramFate::Store},
        {"11 March next year", on(2028, 3, 11, 20, 30), ProgramFate::NotNext},
        {"9 March", on(2027, 3, 9, 20, 30), ProgramFate::Passed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanSeveralPrograms({c.program}, {0}, {}, march).fates, std::vector<ProgramFate>{c.fate})
            << c.what;
}

TEST(SeveralPrograms, TheSameJobTwiceIsStoredOnce) {
    const std::vector<EntrySelections> programs = {Program("A", 17), Program("A, repeated", 17),
                                                   Program("A", 17, 20, 30, 9), Program("E", 19)};
    const auto plan = PlanSeveralPrograms(programs, {3, 1, 0, 2, 0}, {}, Now());
    EXPECT_EQ(plan.chosen, (std::vector<std::size_t>{0, 1, 2, 3})) << "in file order, each once";
    EXPECT_EQ(plan.fates, (std::vector<ProgramFate>{ProgramFate::Store, ProgramFate::SameJob,
                                                    ProgramFate::Store, ProgramFate::Store}))
        << "another channel is another job";
    EXPECT_EQ(plan.toStore, (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_TRUE(plan.CanStore());
    EXPECT_EQ(PlanSeveralPrograms(programs, {7, 0}, {}, Now()).chosen, std::vector<std::size_t>{0})
        << "a row that is no program";
}

TEST(SeveralPrograms, TheLineSaysWhatIsStoredLeftOutAndWhyNextIsRefused) {
    const FakeTranslator t;
    const std::vector<EntrySelections> programs = {Program("A", 17),
                                                   Program("B", 18),
                                                   Program("C", 15),
                                                   InJanuary("D", 25),
                                                   Program("A again", 17),
                                                   Program("E", 20),
                                                   Program("F", 19, 20, 30, -1),
                                                   Program("G", 19, -1, -1),
                                                   Program("H", 21, 20, 30, -1)};
    auto line = [&](const std::vector<std::size_t>& chosen, const std::vector<ScheduleJob>& stored) {
        const auto plan = PlanSeveralPrograms(programs, chosen, stored, Now());
        return std::make_pair(plan.CanStore(), SeveralProgramsLine(plan, programs, t));
    };
    EXPECT_EQ(line({0, 5}, Stored()), std::make_pair(true, std::string("2 programs will be stored.")));
    EXPECT_EQ(
        line({0, 1, 2, 3, 4, 5}, Stored()),
        std::make_pair(true, std::string("2 programs will be stored. Left out: 1 stored already, 1 already "
                                         "broadcast, 1 not on the guide's date, 1 the same job twice.")));
    EXPECT_EQ(line({0, 1}, Stored()),
              std::make_pair(true, std::string("One program will be stored. Left out: 1 stored already.")));
    EXPECT_EQ(
        line({1, 2}, Stored()),
        std::make_pair(false, std::string("Nothing to store: every chosen program is left out. Left out: 1 "
                                          "stored already, 1 already broadcast.")));
    EXPECT_EQ(line({0, 6, 7, 8}, Stored()),
              std::make_pair(
                  false, std::string("No day or start time: \"G\". No channel for \"F\", \"H\": choose it "
                                     "alone to pick its channel.")));

    // 29 jobs stored: room for one more.
    const std::vector<ScheduleJob> full29(29, TimedJob(5, 3, 0, 4, 0, "Other", 50));
    EXPECT_EQ(
        line({0, 5}, full29),
        std::make_pair(false, std::string("The schedule has room for one more job: choose fewer programs.")));
    EXPECT_EQ(line({0, 2}, full29).first, true) << "one to store, one passed: it fits";
    const std::vector<ScheduleJob> full30(30, TimedJob(5, 3, 0, 4, 0, "Other", 50));
    EXPECT_EQ(line({0, 5}, full30).second, "The schedule is full: no more programs can be stored.");
    // The jobs stored once that Finish removes first are said last.
    {
        auto plan = PlanSeveralPrograms(programs, {0, 5}, Stored(), Now());
        plan.overOnce = 2;
        EXPECT_EQ(SeveralProgramsLine(plan, programs, t),
                  "2 programs will be stored. 2 recordings stored once are over: they are removed from the "
                  "schedule at Finish.");
    }
    const std::vector<ScheduleJob> full28(28, TimedJob(5, 3, 0, 4, 0, "Other", 50));
    EXPECT_EQ(
        line({0, 5, 1, 2}, full28),
        std::make_pair(false, std::string("The schedule has room for 2 more jobs: choose fewer programs. "
                                          "Left out: 1 already broadcast.")));
}

TEST(SeveralPrograms, AllOfTwoHundredDoNotFitTheList) {
    std::vector<EntrySelections> programs;
    std::vector<std::size_t> all;
    for (int i = 0; i < 200; ++i) {
        programs.push_back(Program("P" + std::to_string(i), 17 + i % 14, i / 14, (i * 7) % 60, i % 100));
        all.push_back(static_cast<std::size_t>(i));
    }
    const auto plan = PlanSeveralPrograms(programs, all, {}, Now());
    EXPECT_EQ(plan.toStore.size(), 200u);
    EXPECT_FALSE(plan.CanStore());
    EXPECT_EQ(plan.room, 30u);
}

TEST(SeveralPrograms, NamesAreQuotedCutAndCountedPastTwo) {
    const FakeTranslator t;
    EXPECT_EQ(QuotedNames({"a"}, t), "\"a\"");
    EXPECT_EQ(QuotedNames({"a", "b"}, t), "\"a\", \"b\"");
    EXPECT_EQ(QuotedNames({"a", "b", "c", "d", "e"}, t), "\"a\", \"b\" and 3 more");
    EXPECT_EQ(QuotedNames({"The Evening News With Anna", "123456789012345678901234"}, t),
              "\"The Evening News With An...\", \"123456789012345678901234\"");
    const FakeTranslator ja(
        {{"\"%1\"", "\xE3\x80\x8C%1\xE3\x80\x8D"}, {", ", "\xE3\x80\x81"}, {"%1 %2", "%1%2"}});
    EXPECT_EQ(QuotedNames({"a", "b"}, ja),
              "\xE3\x80\x8C"
              "a\xE3\x80\x8D\xE3\x80\x81\xE3\x80\x8C"
              "b\xE3\x80\x8D");
}

TEST(SeveralPrograms, TheProfilePageNamesHowManyItsProfileIsFor) {
    const FakeTranslator t;
    EXPECT_EQ(ProfileForAllLine(3, t), "This profile is used for all 3 programs, each recorded once.");
    EXPECT_EQ(ProfileForAllLine(1, t), "This profile is used for the one program to store, recorded once.");
}

TEST(SeveralPrograms, TheJobIsTheOneThePageStoresUnedited) {
    EntrySelections p = Program("Night: Football?", 17);
    ScheduleJob job = JobAsGuideGives(p, "C:\\Rec");
    EXPECT_EQ(job.Channel, 10);
    EXPECT_EQ(job.DateCode, 26);
    EXPECT_EQ(job.StartHour, 20);
    EXPECT_EQ(job.StartMinute, 30);
    EXPECT_EQ(job.EndHour, 21);
    EXPECT_EQ(job.EndMinute, 15);
    EXPECT_EQ(job.EnableMode, 0);
    EXPECT_EQ(JobText(job.ProgramName), "Night: Football?");
    EXPECT_EQ(JobText(job.OutputPath), "C:\\Rec\\Night_ Football__CH_010_D17_20_30.mpg");
    EXPECT_EQ(JobText(job.ProfileName), "");

    // What the guide does not give leaves the page's lists without a selection, as on the page.
    p.hasEndTime = false;
    p.hasProgramName = false;
    job = JobAsGuideGives(p, "");
    EXPECT_EQ(job.EndHour, -1);
    EXPECT_EQ(job.EndMinute, -1);
    EXPECT_EQ(JobText(job.ProgramName), "");
    EXPECT_EQ(JobText(job.OutputPath), "\\_CH_010_D17_20_30.mpg");
    // Bytes behind the texts stay zero, as in a record the sheet copies into an empty job.
    const JobBytes bytes = ToBytes(job);
    EXPECT_EQ(bytes[job_offset::OutputPath + 30], 0);
    EXPECT_EQ(bytes[job_offset::ProgramName + 1], 0);
}

}  // namespace
