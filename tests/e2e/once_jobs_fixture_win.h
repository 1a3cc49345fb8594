// The fixture of the end-to-end tests of jobs stored once and of the margins: a digital guide's
// entries and list exports with dates from today, the jobs a wizard stores of them unedited, the
// user's once-jobs.txt, and the job list checked byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"
#include "res/resource.h"
#include "store/once_jobs.h"

namespace e2e {

using wizard_driver::Wizard;
using wizard_driver::WizardButton;

inline constexpr char kChannelMap[] = "ARD 001\r\nChannel Nine 009\r\nSports One 023\r\n";
inline const char kOnceLineEnd[] = ", then it leaves the schedule";

inline int WeekdayOf(const CalendarDay& day) {
    std::tm tm{};
    tm.tm_year = day.year - 1900;
    tm.tm_mon = day.month - 1;
    tm.tm_mday = day.day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    return tm.tm_wday;
}

inline OnceMoment MomentOn(const CalendarDay& day, int hour, int minute) {
    return {day.year, day.month, day.day, hour, minute};
}

// A digital guide's entry, read by key; the month unpadded as some guides write it.
// clang-format off
inline std::string KeyedEntry(const CalendarDay& day, const std::string& start, const std::string& end,
                       const std::string& title) {
    return "Content-type: application/x-tv-program-digital-info; charset=shift_jis\r\n"
           "version: 2\r\n"
           "station: DFS00400\r\n"
           "station-name: Channel Nine\r\n"
           "year: " + std::to_string(day.year) + "\r\n"
           "month: " + std::to_string(day.month) + "\r\n"
           "date: " + TwoDigits(day.day) + "\r\n"
           "start: " + start + "\r\n"
           "end: " + end + "\r\n"
           "program-title: " + title + "\r\n"
           "program-id: 4711\r\n"
           "genre: news\r\n"
           "\r\n"
           "The day's news.<BR>Live from the studio.\r\n";
}
// clang-format on

struct Program {
    std::string station;  // a station of kChannelMap
    int channel;          // the job's channel that the map gives it
    int days;             // the broadcast's day, from today
    int startHour, startMinute, endHour, endMinute;
    std::string title;
};

inline std::string ListExport(const std::vector<Program>& programs) {
    std::vector<ListedBroadcast> listed;
    for (const Program& p : programs)
        listed.push_back({"BSDT101", p.station, p.days,
                          TwoDigits(p.startHour) + ":" + TwoDigits(p.startMinute),
                          TwoDigits(p.endHour) + ":" + TwoDigits(p.endMinute), p.title});
    return KeyedListExport(listed, "My programs");
}

// Another program's job as a wizard stored it once from a guide date: monthly on that day.
inline ScheduleJob OnceStored(const std::string& name, const CalendarDay& day, int hour, int minute) {
    return StoredJobAt(name, hour, minute, day.day + 9);
}

inline OnceJob EntryOf(const ScheduleJob& job, const OnceMoment& over) {
    return {ToBytes(job), over};
}

inline std::vector<ScheduleJob> With(std::vector<ScheduleJob> jobs, const std::vector<ScheduleJob>& more) {
    jobs.insert(jobs.end(), more.begin(), more.end());
    return jobs;
}

// The list's keys and the programs they hold, for a message.
inline std::string ListedNames() {
    std::string names;
    for (const StoredJob& job : ReadJobList())
        names +=
            "\n  " + job.key + ": " + (job.IsRecord() ? JobText(job.Record().ProgramName) : "(no record)");
    return names;
}

struct WindowSearch {
    DWORD pid;
    bool found;
};

inline BOOL CALLBACK FindVisibleWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == search->pid && IsWindowVisible(hwnd)) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

// Whether the process shows a top-level window.
inline bool ShowsAWindow(DWORD pid) {
    WindowSearch search{pid, false};
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class OnceJobsTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        WriteInstallFile("conv.txt", kChannelMap);
    }

    std::wstring OnceJobsFile() const { return appData_ + L"\\zrvxipg\\once-jobs.txt"; }

    void WriteOnceJobs(const std::vector<OnceJob>& jobs) const {
        CreateDirectoryW((appData_ + L"\\zrvxipg").c_str(), nullptr);
        WriteFileBytes(OnceJobsFile(), OnceJobsText(OnceJobList{jobs, {}}));
    }

    // The entries of the file as the wizard left it; none when there is no file.
    std::vector<OnceJob> OnceJobsOnDisk() const {
        const std::optional<OnceJobList> list = ReadOnceJobs(ReadFileBytes(OnceJobsFile()));
        if (!list)
            throw HarnessError("once-jobs.txt is not a list of jobs stored once");
        EXPECT_TRUE(list->foreign.empty()) << "lines that are no entry: " << list->foreign.size();
        return list->jobs;
    }

    // The entries' records, sorted: the order of the file is no matter.
    static std::vector<JobBytes> RecordsOf(const std::vector<OnceJob>& entries) {
        std::vector<JobBytes> records;
        for (const OnceJob& e : entries)
            records.push_back(e.record);
        std::sort(records.begin(), records.end());
        return records;
    }
    static std::vector<JobBytes> RecordsOf(const std::vector<ScheduleJob>& jobs) {
        std::vector<OnceJob> entries;
        for (const ScheduleJob& job : jobs)
            entries.push_back({ToBytes(job), {}});
        return RecordsOf(entries);
    }

    static void ResetJobList(const std::vector<ScheduleJob>& jobs) {
        RegDeleteTreeA(HKEY_CURRENT_USER, kJobListKey);
        for (std::size_t i = 0; i < jobs.size(); ++i)
            WriteJob("Job" + std::to_string(i + 1), jobs[i]);
    }

    // The job of a program as the wizard stores it unedited: no profile, the default file name.
    JobValues ProgramJob(int channel, const std::string& title, const CalendarDay& day, int startHour,
                         int startMinute, int endHour, int endMinute) const {
        JobValues v;
        v.channel = channel;
        v.programName = title;
        v.startHour = startHour;
        v.startMinute = startMinute;
        v.endHour = endHour;
        v.endMinute = endMinute;
        v.dateCode = day.day + 9;
        char channelText[8];
        std::snprintf(channelText, sizeof channelText, "%03d", channel);
        v.outputPath = WorkDir() + "\\" + title + "_CH_" + channelText + "_D" + TwoDigits(day.day) + "_" +
                       TwoDigits(startHour) + "_" + TwoDigits(startMinute) + ".mpg";
        return v;
    }
    JobValues ProgramJob(const Program& p) const {
        return ProgramJob(p.channel, p.title, DaysFromToday(p.days), p.startHour, p.startMinute, p.endHour,
                          p.endMinute);
    }

    // The list holds exactly these jobs, each once and byte for byte, as Job1 to JobN in any order.
    static void ExpectListHolds(const std::vector<ScheduleJob>& expected) {
        const std::vector<StoredJob> list = ReadJobList();
        ASSERT_EQ(list.size(), expected.size()) << DumpUserKeys();
        for (std::size_t i = 0; i < list.size(); ++i)
            ASSERT_EQ(list[i].key, "Job" + std::to_string(i + 1)) << DumpUserKeys();
        for (const ScheduleJob& want : expected) {
            int found = 0;
            for (const StoredJob& job : list) {
                if (job.IsRecord() && JobText(job.Record().ProgramName) == JobText(want.ProgramName)) {
                    ++found;
                    EXPECT_TRUE(IsStoredRecord(job, want));
                }
            }
            EXPECT_EQ(found, 1) << JobText(want.ProgramName) << "\n" << DumpUserKeys();
        }
    }

    // zrvxipg.exe /tidy run to its end: its exit code, and whether it showed a window meanwhile.
    DWORD RunTidy(bool& showedAWindow, DWORD timeoutMs = kExitTimeoutMs) {
        LaunchWizard("/tidy");
        showedAWindow = false;
        const ULONGLONG until = GetTickCount64() + timeoutMs;
        DWORD code = 0;
        while (!wizard_.WaitExit(50, &code)) {
            showedAWindow = showedAWindow || ShowsAWindow(WizardPid());
            if (GetTickCount64() > until)
                return WaitForWizardExit(0);  // kills it and throws
        }
        return code;
    }

    // The wizard's exit code after a Finish that should say nothing: a message fails the test with its
    // text and is dismissed.
    DWORD ExitWithoutMessage() {
        const ULONGLONG until = GetTickCount64() + kExitTimeoutMs;
        DWORD code = 0;
        while (!wizard_.WaitExit(100, &code)) {
            const wizard_driver::MessageBoxInfo box = wizard_driver::FindMessageBox(WizardProcess());
            if (box.hwnd) {
                ADD_FAILURE() << "the wizard said: " << box.text;
                wizard_driver::DismissMessageBox(box.hwnd, 0, wizard_driver::kDefaultTimeoutMs);
            }
            if (GetTickCount64() > until)
                return WaitForWizardExit(0);  // kills it and throws
        }
        return code;
    }

    // The wizard on a list export of three programs: all chosen with clicks (two wizards cannot both
    // have the keyboard) and on to the profile page.
    static Wizard OpenWithAllChosen(DWORD pid) {
        Wizard w(wizard_driver::WaitForWizard({pid, {}}, kStartTimeoutMs));
        w.SelectListRows(IDC_PROGRAM_LIST, {0, 1, 2});
        EXPECT_EQ(w.WaitForText(IDC_PROGRAM_SELECTION, "3 programs will be stored."),
                  "3 programs will be stored.");
        w.Next();
        EXPECT_EQ(w.Title(), "Profile Setting");
        return w;
    }
};

}  // namespace e2e
