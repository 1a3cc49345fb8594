// Several wizards over one job list, on the real zrvxipg.exe: Finish pressed in all of them at the same
// moment, a wizard killed half way through its re-order while it holds the list's lock, and the lock
// held by some other program.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"
#include "store/job_list_lock.h"
#include "store/job_list_mutex_win.h"
#include "store/next_run.h"

namespace e2e {
namespace {

constexpr char kChannelMap[] = "ARD 001\r\nChannel Nine 009\r\nCity TV 011\r\n";

std::string Describe(const std::vector<StoredJob>& list) {
    std::string text;
    for (const StoredJob& job : list)
        text +=
            "\n  " + job.key + ": " + (job.IsRecord() ? JobText(job.Record().ProgramName) : "<no record>");
    return text;
}

class SeveralWizardsTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        WriteInstallFile("conv.txt", kChannelMap);
        now_ = CurrentLocalTime();
    }

    // Twenty daily jobs of other programs, an hour apart from half an hour ahead, listed against
    // their order, in place of whatever the list held.
    void StoreTwentyJobs() {
        RegDeleteTreeA(HKEY_CURRENT_USER, kJobListKey);
        stored_.clear();
        for (int i = 0; i < 20; ++i) {
            stored_.push_back(StartingIn(now_, 30 + 61 * ((i * 7) % 20)));
            WriteJob("Job" + std::to_string(i + 1), stored_.back());
        }
    }

    // An entry named name, monthly on tomorrow's day at minute of this hour: about a day ahead.
    std::string Entry(const std::string& name, int minute) const {
        const int tomorrow = now_.Day < DaysInMonth(now_.Month, now_.Year) ? now_.Day + 1 : 1;
        // The file's day is the list's day plus one.
        const EntryText entry{"Channel Nine", TwoDigits(tomorrow + 1),
                              TwoDigits(now_.Hour) + ":" + TwoDigits(minute), "23:59", name};
        return EntryArgument(entry, name + ".txt");
    }

    // The stored jobs byte for byte and the added ones by name, each once, nothing else (no safety
    // copy either), in the order of their next starts.
    void ExpectEveryJobOnceInOrder(const std::vector<std::string>& added) const {
        const std::vector<StoredJob> list = ReadJobList();
        std::vector<ScheduleJob> records;
        std::map<std::string, int> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(list[i].key, "Job" + std::to_string(i + 1)) << Describe(list);
            ASSERT_TRUE(list[i].IsRecord()) << Describe(list);
            records.push_back(list[i].Record());
            ++seen[JobText(records.back().ProgramName)];
        }
        std::map<std::string, int> want;
        for (const std::string& name : Names(stored_))
            ++want[name];
        for (const std::string& name : added)
            ++want[name];
        ASSERT_EQ(seen, want) << Describe(list);
        for (const ScheduleJob& job : stored_) {
            const std::string name = JobText(job.ProgramName);
            const auto at = std::find_if(list.begin(), list.end(), [&](const StoredJob& s) {
                return JobText(s.Record().ProgramName) == name;
            });
            EXPECT_TRUE(IsStoredRecord(*at, job));
        }
        // Starts lie far from the run's moments, so both clocks give one order unless midnight passed.
        EXPECT_TRUE(Names(Ordered(records, now_)) == Names(records) ||
                    Names(Ordered(records, CurrentLocalTime())) == Names(records))
            << Describe(list);
    }

    LocalTime now_;
    std::vector<ScheduleJob> stored_;
};

TEST_F(SeveralWizardsTest, FinishPressedInSeveralWizardsAtOnceStoresEveryJobOnce) {
    for (int wizards : {2, 3, 5}) {
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(std::to_string(wizards) + " wizards, round " + std::to_string(round));
            StoreTwentyJobs();
            std::vector<std::string> names;
            std::vector<ChildProcess> processes;
            for (int k = 0; k < wizards; ++k) {
                names.push_back("New " + std::to_string(k + 1));
                processes.emplace_back(FindBinary("zrvxipg.exe"), Entry(names.back(), 5 + 10 * k));
            }
            std::vector<wizard_driver::Wizard> sheets;
            for (const ChildProcess& p : processes) {
                sheets.emplace_back(wizard_driver::WaitForWizard({p.Pid(), {}}, kStartTimeoutMs));
                sheets.back().Next();
            }
            wizard_driver::PressTogether(sheets, wizard_driver::WizardButton::Finish);
            for (ChildProcess& p : processes) {
                DWORD code = 0;
                ASSERT_TRUE(p.WaitExit(kExitTimeoutMs, &code));
                EXPECT_EQ(code, 0u);
            }
            ExpectEveryJobOnceInOrder(names);
            if (HasFailure())
                return;
        }
    }
}

TEST_F(SeveralWizardsTest, AWizardKilledHalfWayThroughItsReorderIsFinishedByTheNextOne) {
    StoreTwentyJobs();
    const std::string readyName = "Local\\zrvxipg-test-holder-" + std::to_string(GetCurrentProcessId());
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
    ASSERT_NE(ready, nullptr);
    const int at = (now_.Hour * 60 + now_.Minute + 95) % 1440;
    // It takes the lock, appends "Holder" and stops before the fifth key its re-order overwrites.
    ChildProcess holder(
        FindBinary("joblist_holder.exe"),
        Quoted(readyName) + " Holder " + std::to_string(at / 60) + " " + std::to_string(at % 60));
    const DWORD waited = WaitForSingleObject(ready, kStartTimeoutMs);
    CloseHandle(ready);
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "the holder did not stop half way through its re-order";
    ASSERT_NE(DumpKey(HKEY_CURRENT_USER, std::string(kJobListKey) + "\\Pending"), "");

    LaunchWizard(Entry("New", 5));
    wizard_driver::Wizard w = WaitForWizard();
    w.Next();
    w.Finish();
    Sleep(1000);
    EXPECT_TRUE(wizard_.Running()) << "the wizard did not wait for the holder of the lock";
    holder.Kill();

    EXPECT_EQ(WaitForWizardExit(), 0u);
    ExpectEveryJobOnceInOrder({"Holder", "New"});
}

TEST_F(SeveralWizardsTest, ALockHeldByAnotherProgramStoresNothingAndTellsTheUser) {
    StoreTwentyJobs();
    const std::string before = DumpKey(HKEY_CURRENT_USER, kJobListKey);
    const JobListSquatter squatter;
    ASSERT_TRUE(squatter.Holds());

    LaunchWizard(Entry("New", 5));
    wizard_driver::Wizard w = WaitForWizard();
    w.Next();
    w.Finish();
    const ULONGLONG finished = GetTickCount64();
    EXPECT_EQ(DismissNotStoredMessage(JobListMutex::kWaitMs + 30000),
              "Another wizard is still changing the schedule; this recording was not added.");
    // It waited for the lock rather than giving up at once.
    EXPECT_GE(GetTickCount64() - finished, JobListMutex::kWaitMs / 2);
    EXPECT_EQ(DumpKey(HKEY_CURRENT_USER, kJobListKey), before);
}

}  // namespace
}  // namespace e2e
