#include "e2e/e2e_recorder_win.h"

namespace e2e {

namespace {

constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kStopTimeoutMs = 5000;

struct WindowSearch {
    DWORD pid;
    HWND found;
};

// Matches on process and window class, not on the title, which the tests can choose. Returning
// FALSE ends the enumeration at the first match.
BOOL CALLBACK FindOwnedBy(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == search->pid && std::string(cls) == "Zorvix II") {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

RecorderStandin::RecorderStandin(const TempDir& dir, Mode mode, const std::string& title) : mode_(mode) {
    // Numbers the logs, so that a second recorder in the same folder gets a file of its own.
    static unsigned counter = 0;
    log_ = dir.File("recorder-" + std::to_string(++counter) + ".log");
    std::string args = "--log " + Quoted(log_) + " --title " + Quoted(title);
    if (mode == Mode::Hung) {
        args += " --hang";
    } else if (mode == Mode::HangOnCopyData) {
        args += " --hang-on-copydata";
    }
    process_ = ChildProcess(FindBinary("recorder_standin.exe"), args);
    const ULONGLONG end = GetTickCount64() + kStartTimeoutMs;
    while (window_ == nullptr) {
        WindowSearch search{process_.Pid(), nullptr};
        EnumWindows(FindOwnedBy, reinterpret_cast<LPARAM>(&search));
        window_ = search.found;
        if (window_ != nullptr) {
            break;
        }
        DWORD code = 0;
        // Tells a recorder that ended early from one that is merely slow, without waiting out the
        // 30 seconds.
        if (process_.WaitExit(0, &code)) {
            throw HarnessError("the stand-in recorder ended at start with code " + std::to_string(code));
        }
        if (GetTickCount64() > end) {
            // The destructor does not run when a constructor throws, but the finished member
            // process_ is destroyed and kills the recorder.
            throw HarnessError("the stand-in recorder's window did not appear");
        }
        Sleep(20);
    }
}

RecorderStandin::~RecorderStandin() {
    Stop();
}

std::vector<recorder_log::CopyDataRecord> RecorderStandin::Received() const {
    const std::string bytes = ReadFileBytes(log_);
    std::vector<recorder_log::CopyDataRecord> records;
    if (!recorder_log::Parse(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), records)) {
        throw HarnessError("the stand-in recorder's log " + log_ + " is torn");
    }
    return records;
}

void RecorderStandin::Stop() {
    if (mode_ != Mode::Answering) {
        process_.Kill();  // it would not answer WM_CLOSE
    } else if (process_.Running()) {
        // Posted, not sent, so the test does not block if the window fails to respond; after five
        // seconds the process is killed.
        PostMessageA(window_, WM_CLOSE, 0, 0);
        if (!process_.WaitExit(kStopTimeoutMs, nullptr)) {
            process_.Kill();
        }
    }
}

}  // namespace e2e
