// Jobs stored once on the real zrvxipg.exe: the repeat list and the DateCode each item stores, the
// entry in the user's once-jobs.txt, the jobs that are over leaving the list at the next Finish and
// at a tidy (zrvxipg.exe /tidy), the room that they free, two wizards storing the same programs, and
// a tidy that finds the list busy. Guide dates are days from today.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/once_jobs_fixture_win.h"
#include "store/job_list_lock.h"
#include "store/job_list_mutex_win.h"

namespace e2e {
namespace {

using wizard_driver::Wizard;
using wizard_driver::WizardButton;

// ---- the repeat list ----------------------------------------------------------------------------

// Each item of the list stored from one entry, with the record's DateCode, the day list's state and
// the once-jobs entry (for Once only, the record as stored and the end of the guide's broadcast).
TEST_F(OnceJobsTest, EveryRepeatIsStoredWithItsDateCode) {
    const CalendarDay evening = DaysFromToday(3);
    // A late-night start: 25:10 of the guide's day is 01:10 of the next.
    const CalendarDay lateGuideDay = DaysFromToday(4);
    const CalendarDay lateDay = DaysFromToday(5);
    // More than a month ahead, on a day that every month has: the monthly job first records a nearer
    // month, on another weekday unless that month has 28 days.
    int farDays = 40;
    while (DaysFromToday(farDays).day > 28)
        ++farDays;
    const CalendarDay farAhead = DaysFromToday(farDays);
    // Without a guide date: the monthly job's first recording, ten days ahead.
    const CalendarDay undated = DaysFromToday(10);

    const std::string eveningFile = Quoted(
        WriteTempFile("evening-news.tvpid", KeyedEntry(evening, "20:30", "21:15", "The Evening News")));
    const std::string lateFile = Quoted(
        WriteTempFile("late-movie.tvpid", KeyedEntry(lateGuideDay, "25:10", "26:05", "The Late Movie")));
    const std::string farFile =
        Quoted(WriteTempFile("far-ahead.tvpid", KeyedEntry(farAhead, "20:30", "21:15", "The Evening News")));
    const std::string undatedFile =
        EntryArgument({"Channel Nine", TwoDigits(undated.day), "20:30", "21:15", "The Evening News"});
    const JobValues eveningJob = ProgramJob(10, "The Evening News", evening, 20, 30, 21, 15);
    const JobValues lateJob = ProgramJob(10, "The Late Movie", lateDay, 1, 10, 2, 5);
    const JobValues farJob = ProgramJob(10, "The Evening News", farAhead, 20, 30, 21, 15);
    const JobValues undatedJob = ProgramJob(10, "The Evening News", undated, 20, 30, 21, 15);

    const std::vector<std::string> items = {"Once",      "Every month",      "Every week",
                                            "Every day", "Monday to Friday", "Monday to Saturday"};
    const struct {
        const char* what;
        const std::string& file;
        const JobValues& job;
        int shownFirst;  // the list's item when the page opens
        int repeat;      // the item chosen
        int dateCode;
        bool dayUsed;
        std::optional<OnceMoment> over;  // the once-jobs entry's moment, for Once
    } cases[] = {
        {"once", eveningFile, eveningJob, 0, 0, evening.day + 9, true, MomentOn(evening, 21, 15)},
        {"every month", eveningFile, eveningJob, 0, 1, evening.day + 9, true, std::nullopt},
        {"every week", eveningFile, eveningJob, 0, 2, WeekdayOf(evening) + 1, true, std::nullopt},
        {"every day", eveningFile, eveningJob, 0, 3, 0, false, std::nullopt},
        {"Monday to Friday", eveningFile, eveningJob, 0, 4, 8, false, std::nullopt},
        {"Monday to Saturday", eveningFile, eveningJob, 0, 5, 9, false, std::nullopt},
        {"late night, once", lateFile, lateJob, 0, 0, lateDay.day + 9, true, MomentOn(lateDay, 2, 5)},
        {"late night, every week", lateFile, lateJob, 0, 2, WeekdayOf(lateDay) + 1, true, std::nullopt},
        {"a month ahead, once", farFile, farJob, 0, 0, farAhead.day + 9, true, MomentOn(farAhead, 21, 15)},
        {"a month ahead, every week", farFile, farJob, 0, 2, WeekdayOf(farAhead) + 1, true, std::nullopt},
        {"no guide date, every week", undatedFile, undatedJob, 1, 2, WeekdayOf(undated) + 1, true,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegDeleteTreeA(HKEY_CURRENT_USER, kJobListKey);
        DeleteFileW(OnceJobsFile().c_str());
        LaunchWizard(c.file);
        Wizard w = WaitForWizard();
        EXPECT_EQ(w.ComboItems(IDC_REPEAT), items);
        EXPECT_EQ(w.ComboSelection(IDC_REPEAT), c.shownFirst);
        if (c.repeat != c.shownFirst)
            w.SelectCombo(IDC_REPEAT, c.repeat);
        EXPECT_EQ(IsWindowEnabled(w.Control(IDC_DAY)) != FALSE, c.dayUsed);
        const std::string next = w.Text(IDC_NEXT_RECORDING);
        const bool saysOnce =
            next.size() > sizeof kOnceLineEnd &&
            next.compare(next.size() - (sizeof kOnceLineEnd - 1), std::string::npos, kOnceLineEnd) == 0;
        EXPECT_EQ(saysOnce, c.over.has_value()) << next;
        w.Next();
        w.Finish();
        EXPECT_EQ(WaitForWizardExit(), 0u);

        JobValues want = c.job;
        want.dateCode = c.dateCode;
        const std::vector<StoredJob> list = ReadJobList();
        ASSERT_EQ(list.size(), 1u) << DumpUserKeys();
        EXPECT_TRUE(IsStoredRecord(list[0], want.Record()));
        const std::vector<OnceJob> entries = OnceJobsOnDisk();
        if (!c.over) {
            EXPECT_TRUE(entries.empty()) << "a repeating job is not remembered";
            continue;
        }
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_TRUE(std::equal(list[0].data.begin(), list[0].data.end(), entries[0].record.begin(),
                               entries[0].record.end()))
            << "the entry holds the record as stored";
        EXPECT_TRUE(entries[0].over == *c.over)
            << "over at " << entries[0].over.year << "-" << entries[0].over.month << "-"
            << entries[0].over.day << " " << entries[0].over.hour << ":" << entries[0].over.minute;
    }
}

// ---- jobs that are over -------------------------------------------------------------------------

// What the list and the file hold at the start: a job stored once that is over, two over whose records
// another program changed since (another start, another profile), one not over yet, a repeating job
// of the recorder's own, and the entry of a job stored once that the user deleted.
class OverJobsTest : public OnceJobsTest {
protected:
    void SetUp() override {
        OnceJobsTest::SetUp();
        const CalendarDay yesterday = DaysFromToday(-1);
        const CalendarDay ahead = DaysFromToday(2);
        over_ = OnceStored("Yesterday's Film", yesterday, 21, 0);
        const ScheduleJob moved = OnceStored("Moved Start", yesterday, 19, 0);
        movedNow_ = moved;
        movedNow_.StartMinute = 15;
        const ScheduleJob profiled = OnceStored("Other Profile", yesterday, 18, 0);
        profiledNow_ = profiled;
        SetJobText(profiledNow_.ProfileName, "DVD High Quality");
        notOver_ = OnceStored("The Cup Final", ahead, 15, 30);
        const ScheduleJob deleted = OnceStored("Deleted Show", ahead, 9, 0);
        repeating_ = StoredJobAt("Daily Show", 6, 45, 0);

        entries_ = {EntryOf(over_, MomentOn(yesterday, 22, 0)), EntryOf(moved, MomentOn(yesterday, 20, 0)),
                    EntryOf(profiled, MomentOn(yesterday, 19, 0)), EntryOf(notOver_, MomentOn(ahead, 16, 30)),
                    EntryOf(deleted, MomentOn(ahead, 10, 0))};
    }

    // The jobs that stay; the entries that stay: the over ones, so that the job comes back to be removed
    // again, and the one not over; the deleted job's goes.
    std::vector<ScheduleJob> Staying() const { return {repeating_, movedNow_, notOver_, profiledNow_}; }
    std::vector<OnceJob> EntriesStaying() const {
        return {entries_[0], entries_[1], entries_[2], entries_[3]};
    }

    ScheduleJob over_, movedNow_, profiledNow_, notOver_, repeating_;
    std::vector<OnceJob> entries_;
};

// The next Finish of another entry, or a tidy, removes the job that is over and keeps every other;
// written back by another program, it is removed again.
TEST_F(OverJobsTest, AJobStoredOnceThatIsOverLeavesAtTheNextFinishOrTidy) {
    const CalendarDay day = DaysFromToday(3);
    const ScheduleJob added = ProgramJob(10, "The Evening News", day, 20, 30, 21, 15).Record();
    for (const bool byFinish : {true, false}) {
        SCOPED_TRACE(byFinish ? "Finish" : "tidy");
        ResetJobList({repeating_, over_, movedNow_, notOver_, profiledNow_});
        WriteOnceJobs(entries_);
        bool showedAWindow = false;
        if (byFinish) {
            LaunchWizard(
                Quoted(WriteTempFile("news.tvpid", KeyedEntry(day, "20:30", "21:15", "The Evening News"))));
            Wizard w = WaitForWizard();
            EXPECT_EQ(w.Text(IDC_OVER_ONCE),
                      "One recording stored once is over: it is removed from the schedule at Finish.")
                << "the changed ones are no longer the jobs stored once";
            w.Next();
            w.Finish();
            EXPECT_EQ(ExitWithoutMessage(), 0u);
        } else {
            EXPECT_EQ(RunTidy(showedAWindow), 0u);
            EXPECT_FALSE(showedAWindow);
        }
        std::vector<ScheduleJob> staying = Staying();
        std::vector<OnceJob> staysRemembered = EntriesStaying();
        if (byFinish) {
            staying.push_back(added);
            staysRemembered.push_back({ToBytes(added), {}});
        }
        ASSERT_NO_FATAL_FAILURE(ExpectListHolds(staying));
        const std::vector<JobBytes> entries = RecordsOf(staysRemembered);
        EXPECT_TRUE(RecordsOf(OnceJobsOnDisk()) == entries) << OnceJobsOnDisk().size() << " entries";

        WriteJob("Job" + std::to_string(staying.size() + 1), over_);
        EXPECT_EQ(RunTidy(showedAWindow), 0u);
        EXPECT_FALSE(showedAWindow);
        ASSERT_NO_FATAL_FAILURE(ExpectListHolds(staying));
        EXPECT_TRUE(RecordsOf(OnceJobsOnDisk()) == entries);
    }
}

// A tidy that finds no job to remove writes nothing: the list stays in the order it was given,
// against the order of next starts, which any rewrite would restore.
TEST_F(OnceJobsTest, ATidyWithNothingOverLeavesTheJobListAsItIs) {
    const LocalTime now = CurrentLocalTime();
    const CalendarDay yesterday = DaysFromToday(-1);
    const CalendarDay ahead = DaysFromToday(2);
    const ScheduleJob notOver = OnceStored("The Cup Final", ahead, 15, 30);
    const ScheduleJob changed = OnceStored("Moved Start", yesterday, 19, 0);
    ScheduleJob changedNow = changed;
    changedNow.StartMinute = 15;
    ResetJobList({StartingIn(now, 600), notOver, StartingIn(now, 300), changedNow, StartingIn(now, 60)});
    const std::string before = DumpKey(HKEY_CURRENT_USER, kJobListKey);

    const struct {
        const char* what;
        std::vector<OnceJob> entries;
    } cases[] = {
        {"nothing over", {EntryOf(notOver, MomentOn(ahead, 16, 30))}},
        {"over, but changed since",
         {EntryOf(notOver, MomentOn(ahead, 16, 30)), EntryOf(changed, MomentOn(yesterday, 20, 0))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOnceJobs(c.entries);
        bool showedAWindow = false;
        EXPECT_EQ(RunTidy(showedAWindow), 0u);
        EXPECT_FALSE(showedAWindow);
        EXPECT_TRUE(DumpKey(HKEY_CURRENT_USER, kJobListKey) == before) << "now in order: " << ListedNames();
    }
}

// Thirty jobs, three of them stored once and over: a Finish stores its job, and a list export of three
// programs chosen at once stores all three. The over job at the entry's own time clashes with nothing.
TEST_F(OnceJobsTest, JobsThatAreOverMakeRoom) {
    const CalendarDay yesterday = DaysFromToday(-1);
    const CalendarDay day = DaysFromToday(3);
    std::vector<ScheduleJob> others;
    for (int i = 0; i < 27; ++i)
        others.push_back(StoredJobAt("Other " + std::to_string(i + 1), 1 + i % 18, 5, 0));
    const std::vector<ScheduleJob> over = {OnceStored("Over 1", day, 20, 30),
                                           OnceStored("Over 2", yesterday, 21, 0),
                                           OnceStored("Over 3", yesterday, 22, 0)};
    const std::vector<OnceJob> entries = {EntryOf(over[0], MomentOn(DaysFromToday(-28), 21, 30)),
                                          EntryOf(over[1], MomentOn(yesterday, 22, 0)),
                                          EntryOf(over[2], MomentOn(yesterday, 23, 0))};
    const auto fill = [&] {
        ResetJobList(With(others, over));
        WriteOnceJobs(entries);
    };

    fill();
    LaunchWizard(Quoted(WriteTempFile("news.tvpid", KeyedEntry(day, "20:30", "21:15", "The Evening News"))));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_OVER_ONCE),
              "3 recordings stored once are over: they are removed from the schedule at Finish.");
    EXPECT_EQ(w.Text(IDC_CLASH), "");
    w.Next();
    w.Finish();
    EXPECT_EQ(ExitWithoutMessage(), 0u);
    ASSERT_NO_FATAL_FAILURE(
        ExpectListHolds(With(others, {ProgramJob(10, "The Evening News", day, 20, 30, 21, 15).Record()})));

    fill();
    const std::vector<Program> programs = {{"Channel Nine", 10, 2, 20, 30, 21, 15, "The Evening News"},
                                           {"Sports One", 24, 3, 0, 50, 1, 50, "Night Football"},
                                           {"ARD", 2, 4, 7, 0, 7, 30, "Breakfast"}};
    LaunchWizard(Quoted(WriteTempFile("my-programs.tvpid", ListExport(programs))));
    Wizard several = WaitForWizard();
    several.PressKeys(IDC_PROGRAM_LIST, {VK_CONTROL, 'A'});
    EXPECT_EQ(
        several.Text(IDC_PROGRAM_SELECTION),
        "3 programs will be stored. 3 recordings stored once are over: they are removed from the schedule "
        "at Finish.");
    several.Next();
    several.Finish();
    EXPECT_EQ(ExitWithoutMessage(), 0u);
    std::vector<ScheduleJob> stored = others;
    for (const Program& p : programs)
        stored.push_back(ProgramJob(p).Record());
    ASSERT_NO_FATAL_FAILURE(ExpectListHolds(stored));
}

// Two wizards on the same list export, all programs chosen in both: Finish pressed in both at once, or
// in one and then in the other, stores each program once, and remembers it once.
TEST_F(OnceJobsTest, TwoWizardsStoringTheSamePrograms) {
    const std::vector<Program> programs = {{"Channel Nine", 10, 2, 20, 30, 21, 15, "The Evening News"},
                                           {"Sports One", 24, 3, 0, 50, 1, 50, "Night Football"},
                                           {"ARD", 2, 4, 7, 0, 7, 30, "Breakfast"}};
    const std::string file = Quoted(WriteTempFile("my-programs.tvpid", ListExport(programs)));
    std::vector<ScheduleJob> want;
    for (const Program& p : programs)
        want.push_back(ProgramJob(p).Record());
    const ScheduleJob recorders = StoredJobAt("The recorder's own", 6, 45, 0);

    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "at once" : "one after the other");
        ResetJobList({recorders});
        DeleteFileW(OnceJobsFile().c_str());
        ChildProcess first(FindBinary("zrvxipg.exe"), file);
        ChildProcess second(FindBinary("zrvxipg.exe"), file);
        const std::vector<Wizard> sheets = {OpenWithAllChosen(first.Pid()), OpenWithAllChosen(second.Pid())};
        if (atOnce) {
            wizard_driver::PressTogether(sheets, WizardButton::Finish);
        } else {
            Wizard(sheets[0]).Finish();
            DWORD code = 0;
            ASSERT_TRUE(first.WaitExit(kExitTimeoutMs, &code));
            EXPECT_EQ(code, 0u);
            Wizard(sheets[1]).Finish();
        }
        for (ChildProcess* p : {&first, &second}) {
            DWORD code = 0;
            ASSERT_TRUE(p->WaitExit(kExitTimeoutMs, &code)) << "a message is left open";
            EXPECT_EQ(code, 0u) << "the programs held by then are left out silently";
        }
        ASSERT_NO_FATAL_FAILURE(ExpectListHolds(With({recorders}, want)));
        EXPECT_TRUE(RecordsOf(OnceJobsOnDisk()) == RecordsOf(want)) << OnceJobsOnDisk().size() << " entries";
    }
}

// Another program holds the job list's lock: the tidy waits for it, gives up, says so by its exit
// code and changes nothing.
TEST_F(OnceJobsTest, ATidyThatFindsTheListBusyChangesNothing) {
    const CalendarDay yesterday = DaysFromToday(-1);
    const ScheduleJob over = OnceStored("Yesterday's Film", yesterday, 21, 0);
    ResetJobList({StoredJobAt("Daily Show", 6, 45, 0), over});
    WriteOnceJobs({EntryOf(over, MomentOn(yesterday, 22, 0))});
    const std::string listBefore = DumpKey(HKEY_CURRENT_USER, kJobListKey);
    const std::string fileBefore = ReadFileBytes(OnceJobsFile());
    const JobListSquatter holder;
    ASSERT_TRUE(holder.Holds());

    const ULONGLONG started = GetTickCount64();
    bool showedAWindow = false;
    EXPECT_EQ(RunTidy(showedAWindow, JobListMutex::kWaitMs + 30000), 1u);
    EXPECT_GE(GetTickCount64() - started, JobListMutex::kWaitMs / 2) << "it waited for the lock";
    EXPECT_FALSE(showedAWindow);
    EXPECT_TRUE(DumpKey(HKEY_CURRENT_USER, kJobListKey) == listBefore) << "now in order: " << ListedNames();
    EXPECT_EQ(ReadFileBytes(OnceJobsFile()), fileBefore);
}

}  // namespace
}  // namespace e2e
