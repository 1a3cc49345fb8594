// The job list after Finish on the real zrvxipg.exe: the first job of a new list, the new job placed
// among stored ones by next start, and a full list that is re-ordered while the user is told that
// the recording was not added.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "e2e/e2e_scenario_win.h"
#include "store/next_run.h"
#include "support/profile_text.h"

namespace e2e {
namespace {

constexpr char kChannelMap[] = "ARD 001\r\nChannel Nine 009\r\nCity TV 011\r\n";

// An entry for "Channel Nine": channel 10 through the map's 009.
EntryText EveningNews(const std::string& day, const std::string& start) {
    return {"Channel Nine", day, start, "21:15", "The Evening News"};
}

// Job1, Job2, ... hold the expected records, in this order.
::testing::AssertionResult HoldsInOrder(const std::vector<StoredJob>& list,
                                        const std::vector<ScheduleJob>& expected) {
    if (list.size() < expected.size()) {
        return ::testing::AssertionFailure()
               << list.size() << " keys in the list, expected at least " << expected.size();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string key = "Job" + std::to_string(i + 1);
        if (list[i].key != key) {
            return ::testing::AssertionFailure()
                   << "key " << i + 1 << " is " << list[i].key << ", not " << key;
        }
        if (auto same = IsStoredRecord(list[i], expected[i]); !same) {
            return same;
        }
    }
    return ::testing::AssertionSuccess();
}

class JobListTest : public ScenarioTest {
protected:
    // The re-order ran at some moment between these two readings of the clock. Start times lie far
    // from both, so the two orders agree unless the run crossed a job's start or midnight.
    void ExpectReordered(const std::vector<StoredJob>& list, const std::vector<ScheduleJob>& jobs,
                         const LocalTime& before) {
        const ::testing::AssertionResult atExit = HoldsInOrder(list, Ordered(jobs, CurrentLocalTime()));
        if (!atExit) {
            EXPECT_TRUE(HoldsInOrder(list, Ordered(jobs, before))) << "and at exit:" << atExit.message();
        }
    }
};

TEST_F(JobListTest, FinishWithoutAListCreatesJob1WithTheWholeRecord) {
    WriteInstallFile("conv.txt", kChannelMap);
    WriteInstallFile("Default.prf", profile_text::Record("DVD", "DVD High Quality") +
                                        profile_text::Record("DVD", "DVD Long Play"));
    SetString(HKEY_CURRENT_USER, std::string(kProductKey) + "\\CurrentProfile", "Class", "DVD");
    SetString(HKEY_CURRENT_USER, std::string(kProductKey) + "\\CurrentProfile", "Name", "DVD Long Play");
    ASSERT_EQ(DumpKey(HKEY_CURRENT_USER, kJobListKey), "");

    EXPECT_EQ(RunToFinish(EntryArgument(EveningNews("15", "20:30"))), 0u);

    JobValues want = EveningNewsJob();  // the file's 16 is the list's day 15
    want.outputPath = WorkDir() + "\\" + want.outputPath;
    want.profileName = "DVD Long Play";
    want.profileClass = "DVD";
    const std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(list.size(), 1u) << DumpUserKeys();
    EXPECT_EQ(list[0].key, "Job1");
    EXPECT_TRUE(IsStoredRecord(list[0], want.Record()));
}

TEST_F(JobListTest, FinishPutsTheNewJobAmongTheStoredOnesByNextStart) {
    const LocalTime now = CurrentLocalTime();
    const int tomorrow = now.Day < DaysInMonth(now.Month, now.Year) ? now.Day + 1 : 1;
    const int weekdayAfterTomorrow = (now.Weekday + 2) % 7;
    // A day of the month that has passed (day 31 on the 1st): four weeks or more ahead.
    const int passedDay = now.Day > 1 ? now.Day - 1 : 31;

    std::vector<ScheduleJob> jobs = {
        StoredJobAt("monthly, a day that has passed", now.Hour, now.Minute, passedDay + 9),
        StoredJobAt("never, hour out of range", -100, 0, 0),
        StartingIn(now, 300),
        StartingIn(now, 120),
        StoredJobAt("weekly, the day after tomorrow", now.Hour, now.Minute, weekdayAfterTomorrow + 1),
        StartingIn(now, -120),
    };
    // Listed as Job1 to Job7, with a value too long to be a record as Job4.
    const std::vector<std::uint8_t> unreadable(kJobRecordSize + 1, 0xAB);
    std::vector<std::vector<std::uint8_t>> values;
    for (const ScheduleJob& job : jobs) {
        const JobBytes bytes = ToBytes(job);
        values.emplace_back(bytes.begin(), bytes.end());
    }
    values.insert(values.begin() + 3, unreadable);
    for (std::size_t i = 0; i < values.size(); ++i) {
        WriteJob("Job" + std::to_string(i + 1), values[i]);
    }

    // The new job: monthly on tomorrow's day at the start of this hour, about a day ahead.
    WriteInstallFile("conv.txt", kChannelMap);
    const std::string argument =
        EntryArgument(EveningNews(TwoDigits(tomorrow), TwoDigits(now.Hour) + ":00"));
    JobValues added;
    added.channel = 10;
    added.programName = "The Evening News";
    added.startHour = now.Hour;
    added.endHour = 21;
    added.endMinute = 15;
    added.dateCode = tomorrow + 9;
    added.outputPath = WorkDir() + "\\The Evening News_CH_010_D" + TwoDigits(tomorrow) + "_" +
                       TwoDigits(now.Hour) + "_00.mpg";
    jobs.push_back(added.Record());

    // The scene must be one where the new job lands between stored jobs and one job is dropped.
    const std::vector<std::string> order = Names(Ordered(jobs, now));
    ASSERT_EQ(order.size(), jobs.size() - 1);
    ASSERT_EQ(order.front(), "in 120 min");
    ASSERT_EQ(order.back(), "monthly, a day that has passed");
    ASSERT_EQ(order[3], "The Evening News");

    EXPECT_EQ(RunToFinish(argument), 0u);

    const std::vector<StoredJob> list = ReadJobList();
    ExpectReordered(list, jobs, now);
    // The record that could not be read stays, unchanged, behind the ordered jobs; nothing else is left.
    ASSERT_EQ(list.size(), order.size() + 1) << DumpUserKeys();
    EXPECT_EQ(list.back().key, "Job" + std::to_string(list.size()));
    EXPECT_EQ(list.back().type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(list.back().data, unreadable);
}

TEST_F(JobListTest, AFullListIsReorderedAndTheUserIsToldTheJobWasNotAdded) {
    const LocalTime now = CurrentLocalTime();
    std::vector<ScheduleJob> jobs;
    for (int i = 0; i < 30; ++i) {
        // Starts 41 minutes apart from an hour ahead, listed out of order; a few recur on weekdays
        // only or weekly, which the order must take into account too.
        const int step = (i * 7) % 30;
        const int weekly = (now.Weekday + 3) % 7 + 1;
        const int dateCode = step % 10 == 3 ? 8 : step % 10 == 7 ? 9 : step % 10 == 9 ? weekly : 0;
        jobs.push_back(StartingIn(now, 60 + 41 * step, dateCode));
        WriteJob("Job" + std::to_string(i + 1), jobs.back());
    }
    RecorderStandin& recorder = StartRecorder();

    LaunchWizard("");
    wizard_driver::Wizard w = WaitForWizard();
    w.Next();
    w.Finish();
    EXPECT_EQ(DismissNotStoredMessage(), "The schedule already holds 30 jobs; this recording was not added.");

    const std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(list.size(), 30u) << DumpUserKeys();
    ASSERT_NE(Names(Ordered(jobs, now)), Names(jobs));  // the premise: the list was out of order
    ExpectReordered(list, jobs, now);
    const auto received = recorder.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].cbData, kJobRecordSize);
}

}  // namespace
}  // namespace e2e
