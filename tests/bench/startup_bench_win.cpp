// Start-up of the wizard: from the process's launch to its first page on screen, median of several
// runs, beside an empty two-page wizard (empty_wizard.exe, the platform's own share) and the wizard's
// own page templates with no code behind them (template_wizard.exe, what the pages' controls cost by
// themselves), with an empty job list and with 30 stored jobs (which the schedule page reads to find
// clashes). A program that prints figures, not a test. It writes the recorder's keys below
// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE: run it in a Wine prefix of its own (scripts/bench).
//
//   startup_bench [RUNS]    RUNS per kind, default 9
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "registry/registry_win.h"
#include "schedule/calendar_names_win.h"
#include "schedule/next_recording_text.h"
#include "store/job_list_reader.h"
#include "store/product_key.h"
#include "store/schedule_job.h"
#include "testing/driver/wizard_driver_win.h"

namespace {

std::string Directory(const std::string& path) {
    return path.substr(0, path.find_last_of("\\/"));
}

std::string FileName(const std::string& path) {
    return path.substr(path.find_last_of("\\/") + 1);
}

std::string ProgramDirectory() {
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, sizeof self);
    return Directory(self);
}

void SetString(HKEY root, const std::string& path, const std::string& text) {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1));
        ::RegCloseKey(key);
    }
}

void WriteFile(const std::string& path, const std::string& bytes) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// An empty list, or 30 jobs on the days 1 to 30 in the evening.
void StoreJobs(int count) {
    const std::string list = std::string(kScheduleJobListPath);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, list.c_str());
    for (int n = 1; n <= count; ++n) {
        ScheduleJob job;
        job.Channel = 2 + n;
        SetJobText(job.ProgramName, "Stored " + std::to_string(n));
        job.StartHour = 20;
        job.EndHour = 21;
        job.DateCode = 9 + n;
        const JobBytes bytes = ToBytes(job);
        HKEY key = nullptr;
        const std::string path = list + "\\Job" + std::to_string(n);
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
            ERROR_SUCCESS) {
            ::RegSetValueExA(key, nullptr, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
            ::RegCloseKey(key);
        }
    }
}

// One attempt at a launch: its time from CreateProcess to a visible first page, or the step that
// failed with its error or exit code.
struct Launch {
    double ms = -1;
    std::string failure;
    bool refused = false;  // the platform failed a step of its own: worth another attempt
};

constexpr DWORD kFirstPageTimeoutMs = 60000;
constexpr DWORD kEndTimeoutMs = 20000;
constexpr int kAttempts = 3;

Launch Refused(const char* step, DWORD error) {
    return {-1, std::string(step) + " failed with error " + std::to_string(error), true};
}

// Exit codes past 16 bits are NTSTATUS values (0xC0000005), read in hex.
std::string ExitCodeText(DWORD code) {
    char text[16];
    std::snprintf(text, sizeof text, code > 0xFFFF ? "0x%08lX" : "%lu", static_cast<unsigned long>(code));
    return text;
}

Launch LaunchToFirstPage(const std::string& exe, const std::string& entry) {
    std::string command = "\"" + exe + "\"" + (entry.empty() ? "" : " \"" + entry + "\"");
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    LARGE_INTEGER frequency, start, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    if (!::CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return Refused("CreateProcess", ::GetLastError());
    Launch launch;
    std::string cancelError;
    const wizard_driver::ProcessFilter target{pi.dwProcessId, {}};
    for (const ULONGLONG deadline = ::GetTickCount64() + kFirstPageTimeoutMs;;) {
        const HWND sheet = wizard_driver::FindWizard(target);
        const HWND page = sheet ? reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
        if (page && ::IsWindowVisible(sheet) && ::IsWindowVisible(page)) {
            ::QueryPerformanceCounter(&now);
            launch.ms = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                        static_cast<double>(frequency.QuadPart);
            try {
                wizard_driver::Wizard(sheet).Cancel();
            } catch (const wizard_driver::DriverError& e) {
                cancelError = std::string(" (Cancel: ") + e.what() + ")";
            }
            break;
        }
        const DWORD wait = ::WaitForSingleObject(pi.hProcess, 1);
        if (wait == WAIT_FAILED) {
            launch = Refused("WaitForSingleObject", ::GetLastError());
            break;
        }
        if (wait == WAIT_OBJECT_0) {
            DWORD code = 0;
            launch.failure =
                ::GetExitCodeProcess(pi.hProcess, &code)
                    ? "exited with code " + ExitCodeText(code) + " before showing its first page"
                    : "exited before showing its first page (GetExitCodeProcess failed with error " +
                          std::to_string(::GetLastError()) + ")";
            break;
        }
        if (::GetTickCount64() >= deadline) {
            launch.failure = "did not show its first page within " +
                             std::to_string(kFirstPageTimeoutMs / 1000) + " s (process still running)";
            break;
        }
    }
    // After Cancel the process ends by itself; otherwise it is ended here, before the next launch.
    const DWORD end = ::WaitForSingleObject(pi.hProcess, launch.failure.empty() ? kEndTimeoutMs : 0);
    if (end != WAIT_OBJECT_0) {
        if (end == WAIT_FAILED && launch.failure.empty())
            launch = Refused("WaitForSingleObject", ::GetLastError());
        else if (launch.failure.empty())
            launch.failure = "showed its first page but did not end within " +
                             std::to_string(kEndTimeoutMs / 1000) + " s of Cancel" + cancelError;
        ::TerminateProcess(pi.hProcess, 1);
        ::WaitForSingleObject(pi.hProcess, 5000);
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    if (!launch.failure.empty())
        launch.ms = -1;
    return launch;
}

// Wine's CreateProcess now and then fails with ERROR_INTERNAL_ERROR (1359) before the program runs:
// such a launch is tried again, untimed, and its refusal kept in `retried` for the report.
Launch LaunchWithRetries(const std::string& exe, const std::string& entry,
                         std::vector<std::string>& retried) {
    for (int attempt = 1;; ++attempt) {
        Launch launch = LaunchToFirstPage(exe, entry);
        if (!launch.refused)
            return launch;
        if (attempt == kAttempts) {
            launch.failure += " after " + std::to_string(kAttempts) + " attempts";
            return launch;
        }
        retried.push_back(launch.failure);
        ::Sleep(500);
    }
}

// The schedule page's own share: the stored list read and compared with the new job, in this
// process, mean of many rounds.
double ClashLookupMs(int rounds) {
    class Untranslated : public Translator {
    public:
        std::string Translate(const std::string& key) const override { return key; }
    } translator;
    const SystemCalendarNames names;
    ScheduleJob job;
    job.StartHour = 20;
    job.StartMinute = 30;
    job.EndHour = 21;
    job.EndMinute = 15;
    job.DateCode = 24;
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    std::size_t total = 0;
    for (int i = 0; i < rounds; ++i) {
        const LocalTime now = CurrentLocalTime();
        total += ClashLine(job, ReadJobListReadOnly(reg::Win32Registry()), now, translator, names).size();
        total += NextRecordingLine(job, now, translator, names).size();
    }
    ::QueryPerformanceCounter(&end);
    if (total == 0)
        std::fprintf(stderr, "no line was made\n");
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) /
           rounds;
}

// The value at fraction q (0 to 1) of the sorted values: 0.5 the median, 0.25 and 0.75 the ends of
// the middle half.
double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

double Median(const std::vector<double>& v) { return Quantile(v, 0.5); }

// Each run's time of a kind over the empty wizard's in the same run: a slow spell of the machine
// falls on both, so the median of these ratios is steadier than the ratio of the medians.
double MedianRatio(const std::vector<double>& times, const std::vector<double>& base) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < times.size() && i < base.size(); ++i)
        ratios.push_back(times[i] / base[i]);
    return Median(ratios);
}

void PrintTimes(const char* label, const std::vector<double>& v) {
    std::printf("  %-30s %8.1f ms  [%.0f-%.0f]", label, Median(v), Quantile(v, 0.25), Quantile(v, 0.75));
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::string bin = ProgramDirectory();
    const std::string exe = bin + "\\app\\exe\\zrvxipg.exe";
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof temp, temp);
    const std::string install = std::string(temp) + "zrv-startup-bench";
    ::CreateDirectoryA(install.c_str(), nullptr);
    WriteFile(install + "\\conv.txt", "Channel Nine 009\r\n");
    const std::string entry = install + "\\entry.txt";
    WriteFile(entry, "Guide\r\nEntry\r\nStation: Channel Nine\r\n\r\n\r\nDate: 16\r\nStart: 20:30\r\nEnd: 21:15\r\n"
                     "Program Title: The Evening News\r\n");
    // The guides' keyed form with a declared charset, which is converted before it is read.
    const std::string keyedEntry = install + "\\entry.tvpid";
    WriteFile(keyedEntry, "Content-type: application/x-tv-program-digital-info; charset=euc-jp\r\nversion: 2\r\n"
                          "station: DFS00400\r\nstation-name: Channel Nine\r\nyear: 2027\r\nmonth: 01\r\n"
                          "date: 15\r\nstart: 20:30\r\nend: 21:15\r\nprogram-title: The Evening News\r\n\r\n"
                          "The day's news.\r\n");
    // A guide's list export of 200 programs, the most a file lists: it opens on the program page.
    const std::string listExport = install + "\\my-programs.tvpi";
    std::string programs = "Content-type: application/x-multi-tv-program-info; charset=shift_jis\r\nversion: 1\r\n"
                           "boundary: XXBOUNDARYXX\r\nmulti-program-title: My programs\r\n\r\n";
    for (int i = 0; i < 200; ++i) {
        const std::string day = std::to_string(1 + i % 28);
        programs += "XXBOUNDARYXX\r\nContent-type: application/x-tv-program-info; charset=shift_jis\r\nversion: 1\r\n"
                    "station: " + std::string(i % 2 ? "Channel Nine" : "SPTV606") + "\r\nyear: 2027\r\nmonth: 01\r\n"
                    "date: " + (day.size() < 2 ? "0" + day : day) + "\r\nstart: 20:30\r\nend: 21:15\r\n"
                    "program-title: Program " + std::to_string(i + 1) + "\r\ngenre: 1\r\n\r\nA description.<BR>\r\n\r\n";
    }
    WriteFile(listExport, programs + "XXBOUNDARYXX--\r\n");
    SetString(HKEY_LOCAL_MACHINE, kProductKeyPath, install);
    SetString(HKEY_CURRENT_USER, std::string(kProductKeyPath) + "\\WorkDir", install);

    // The yardsticks, the wizard with an empty list, the wizard with 30 stored jobs; interleaved, so
    // that a slow spell of the machine falls on all of them alike, and each run starting with the
    // next kind, so that none always follows the same one.
    struct Kind {
        std::string exe, argument;
        int storedJobs;
    };
    std::vector<Kind> kinds = {{bin + "\\empty_wizard.exe", "", 0},
                               {bin + "\\template_wizard.exe", "", 0},
                               {exe, entry, 0},
                               {exe, entry, 30},
                               {exe, keyedEntry, 0},
                               {exe, listExport, 0}};
    // An earlier build's exe, run in turn with this one on the same entry, to tell a change from the
    // machine's mood.
    const std::string earlier = argc > 2 ? argv[2] : "";
    if (!earlier.empty())
        kinds.push_back({earlier, entry, 0});
    std::vector<std::vector<double>> times(kinds.size());
    std::vector<std::string> retried;
    // False, with the launch, the kind and the failed step on stderr, when the launch failed.
    const auto succeeded = [&](const Launch& launch, const std::string& which, const Kind& kind) {
        if (launch.failure.empty())
            return true;
        const bool ours = kind.exe.compare(0, bin.size() + 1, bin + "\\") == 0;
        const std::string name = ours ? kind.exe.substr(bin.size() + 1) : kind.exe;
        const std::string argument = kind.argument.empty() ? "" : " " + FileName(kind.argument);
        const std::string jobs =
            kind.storedJobs ? " with " + std::to_string(kind.storedJobs) + " stored jobs" : "";
        std::fprintf(stderr, "%s of %s%s%s: %s\n", which.c_str(), name.c_str(), argument.c_str(),
                     jobs.c_str(), launch.failure.c_str());
        return false;
    };
    for (const auto& kind : kinds) {  // warms the prefix's caches
        if (!succeeded(LaunchWithRetries(kind.exe, kind.argument, retried), "warm-up launch", kind))
            return 1;
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t turn = 0; turn < kinds.size(); ++turn) {
            const std::size_t k = (turn + static_cast<std::size_t>(run)) % kinds.size();
            StoreJobs(kinds[k].storedJobs);
            const Launch launch = LaunchWithRetries(kinds[k].exe, kinds[k].argument, retried);
            if (!succeeded(launch, "launch " + std::to_string(run + 1), kinds[k]))
                return 1;
            times[k].push_back(launch.ms);
        }
    }
    StoreJobs(30);
    const double lookup30 = ClashLookupMs(100);
    StoreJobs(0);
    const double lookup0 = ClashLookupMs(100);
    std::printf("Launch to first page on screen, median of %d runs [middle half]; times the empty wizard as\n"
                "the median of each run's ratio\n",
                runs);
    PrintTimes("empty two-page wizard", times[0]);
    std::printf("\n");
    PrintTimes("the wizard's pages, no code", times[1]);
    std::printf("   %.2f times the empty wizard\n", MedianRatio(times[1], times[0]));
    PrintTimes("zrvxipg.exe, empty job list", times[2]);
    std::printf("   %.2f times the empty wizard, %.2f times its pages, %+.1f ms on them\n",
                MedianRatio(times[2], times[0]), MedianRatio(times[2], times[1]), Median(times[2]) - Median(times[1]));
    PrintTimes("zrvxipg.exe, 30 stored jobs", times[3]);
    std::printf("   %+.1f ms for the stored jobs\n", Median(times[3]) - Median(times[2]));
    PrintTimes("zrvxipg.exe, keyed EUC-JP entry", times[4]);
    std::printf("   %.2f times its pages, %+.1f ms against the first form\n", MedianRatio(times[4], times[1]),
                Median(times[4]) - Median(times[2]));
    PrintTimes("zrvxipg.exe, 200-program list", times[5]);
    std::printf("   %.2f times its pages, %.2f times the single entry's, %+.1f ms against it\n",
                MedianRatio(times[5], times[1]), MedianRatio(times[5], times[2]), Median(times[5]) - Median(times[2]));
    if (!earlier.empty()) {
        PrintTimes("earlier zrvxipg.exe, empty list", times[6]);
        std::printf("   %.2f times its pages; this one %.2f times the earlier\n", MedianRatio(times[6], times[1]),
                    MedianRatio(times[2], times[6]));
    }
    std::map<std::string, int> refusals;
    for (const auto& refusal : retried)
        ++refusals[refusal];
    std::string reasons;
    for (const auto& [refusal, count] : refusals)
        reasons += (reasons.empty() ? "" : ", ") + refusal +
                   (count > 1 ? " (" + std::to_string(count) + " times)" : "");
    if (retried.empty())
        std::printf("  no launch retried\n");
    else
        std::printf("  %zu launch%s retried, untimed: %s\n", retried.size(), retried.size() > 1 ? "es" : "",
                    reasons.c_str());
    std::printf("The schedule page's two lines alone (list read, clashes, texts), mean of 100 in one process\n");
    std::printf("  empty job list   %8.2f ms\n", lookup0);
    std::printf("  30 stored jobs   %8.2f ms\n", lookup30);
    return 0;
}
