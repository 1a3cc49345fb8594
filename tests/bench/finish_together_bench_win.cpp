// Several wizards pressing Finish at the same moment over a list of 20 stored jobs. For 1, 2, 3 and 5
// wizards: the rounds whose list lost or doubled a job, kept a safety copy or had a wizard end with an
// error, and the time from the press to each wizard's exit (median and slowest). Then how long one
// Finish holds the list's lock (AddJob and SortJobs on the real registry with 20 jobs): what a wizard
// waits for each one ahead of it. A program that prints figures, not a test. It writes the recorder's
// keys below HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE: run it in a Wine prefix of its own (scripts/bench).
//
//   finish_together_bench [ROUNDS [EXE]]   ROUNDS per number of wizards (default 12); EXE another
//                                          zrvxipg.exe to measure, e.g. an older build's
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "e2e/e2e_process_win.h"
#include "e2e/e2e_registry_win.h"
#include "e2e/e2e_scenario_win.h"
#include "registry/registry_win.h"
#include "store/job_list_mutex_win.h"
#include "store/next_run.h"
#include "store/schedule_job_store.h"
#include "testing/driver/wizard_driver_win.h"

namespace {

constexpr int kStored = 20;
constexpr DWORD kTimeoutMs = 60000;

double NowMs() {
    LARGE_INTEGER f, c;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&c);
    return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::string> StoreJobs(const LocalTime& now) {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, e2e::kJobListKey);
    std::vector<std::string> names;
    for (int i = 0; i < kStored; ++i) {
        const ScheduleJob job = e2e::StartingIn(now, 30 + 61 * ((i * 7) % kStored));
        e2e::WriteJob("Job" + std::to_string(i + 1), job);
        names.push_back(JobText(job.ProgramName));
    }
    return names;
}

struct Round {
    int lost = 0, doubled = 0;
    bool copyLeft = false, failedExit = false;
    std::vector<double> exitMs;  // from the press, per wizard
};

Round FinishTogether(const std::string& exe, const e2e::TempDir& temp, int wizards) {
    const LocalTime now = CurrentLocalTime();
    std::vector<std::string> want = StoreJobs(now);
    const int tomorrow = now.Day < DaysInMonth(now.Month, now.Year) ? now.Day + 1 : 1;
    std::vector<e2e::ChildProcess> processes;
    for (int k = 0; k < wizards; ++k) {
        want.push_back("New " + std::to_string(k + 1));
        const e2e::EntryText entry{"Channel Nine", e2e::TwoDigits(tomorrow + 1),
                                   e2e::TwoDigits(now.Hour) + ":" + e2e::TwoDigits(5 + 10 * k), "23:59", want.back()};
        const std::string path = temp.File("entry" + std::to_string(k) + ".txt");
        e2e::WriteFileBytes(path, entry.Bytes());
        processes.emplace_back(exe, e2e::Quoted(path));
    }
    std::vector<wizard_driver::Wizard> sheets;
    for (const e2e::ChildProcess& p : processes) {
        sheets.emplace_back(wizard_driver::WaitForWizard({p.Pid(), {}}, kTimeoutMs));
        sheets.back().Next();
    }
    Round round;
    const double pressed = NowMs();
    wizard_driver::PressTogether(sheets, wizard_driver::WizardButton::Finish);
    std::vector<bool> ended(processes.size(), false);
    round.exitMs.assign(processes.size(), 0);
    for (std::size_t left = processes.size(); left > 0 && NowMs() - pressed < kTimeoutMs;) {
        for (std::size_t k = 0; k < processes.size(); ++k) {
            DWORD code = 0;
            if (!ended[k] && processes[k].WaitExit(0, &code)) {
                ended[k] = true;
                round.exitMs[k] = NowMs() - pressed;
                round.failedExit = round.failedExit || code != 0;
                --left;
            }
        }
        ::Sleep(1);
    }
    round.failedExit = round.failedExit || std::count(ended.begin(), ended.end(), false) > 0;

    std::map<std::string, int> seen;
    for (const e2e::StoredJob& job : e2e::ReadJobList()) {
        if (job.key == "Pending")
            round.copyLeft = true;
        else if (job.IsRecord())
            ++seen[JobText(job.Record().ProgramName)];
    }
    for (const std::string& name : want) {
        const int n = seen[name];
        round.lost += n == 0;
        round.doubled += n > 1 ? n - 1 : 0;
    }
    return round;
}

// Milliseconds that one Finish holds the lock with 20 stored jobs, median of runs.
double LockHoldMs(int runs) {
    JobListMutex lock;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const LocalTime now = CurrentLocalTime();
        StoreJobs(now);
        const double start = NowMs();
        {
            const JobListLockScope held(lock);
            ScheduleJobStore store(reg::Win32Registry(), lock);
            store.AddJob(e2e::StartingIn(now, 95));
            store.SortJobs(now);
        }
        ms.push_back(NowMs() - start);
    }
    return Median(ms);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 12;
    try {
        const std::string exe = argc > 2 ? argv[2] : e2e::FindBinary("zrvxipg.exe");
        const e2e::TempDir temp;
        e2e::ResetProductKeys();
        const std::string install = temp.File("install");
        ::CreateDirectoryA(install.c_str(), nullptr);
        e2e::SetString(HKEY_LOCAL_MACHINE, e2e::kProductKey, "", install);
        e2e::SetString(HKEY_CURRENT_USER, std::string(e2e::kProductKey) + "\\WorkDir", "", temp.Path());
        e2e::WriteFileBytes(install + "\\conv.txt", "Channel Nine 009\r\n");

        std::printf("%s\n%d stored jobs, %d rounds each\n\n", exe.c_str(), kStored, rounds);
        std::printf("wizards  rounds wrong  jobs lost  jobs doubled  copy left  error exit  press to exit (median; median of the slowest)\n");
        for (int wizards : {1, 2, 3, 5}) {
            int wrong = 0, lost = 0, doubled = 0, copies = 0, errors = 0;
            std::vector<double> all, slowest;
            for (int r = 0; r < rounds; ++r) {
                const Round round = FinishTogether(exe, temp, wizards);
                lost += round.lost;
                doubled += round.doubled;
                copies += round.copyLeft;
                errors += round.failedExit;
                wrong += round.lost + round.doubled > 0 || round.copyLeft || round.failedExit;
                all.insert(all.end(), round.exitMs.begin(), round.exitMs.end());
                slowest.push_back(*std::max_element(round.exitMs.begin(), round.exitMs.end()));
            }
            std::printf("%7d  %6d/%-5d %9d  %12d  %9d  %10d  %8.0f / %.0f ms\n", wizards, wrong, rounds, lost,
                        doubled, copies, errors, Median(all), Median(slowest));
        }
        std::printf("\none Finish holds the lock (AddJob and SortJobs, %d jobs): %.1f ms, median of 15\n", kStored,
                    LockHoldMs(15));
        e2e::ResetProductKeys();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "finish_together_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
