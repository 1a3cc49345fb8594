// A stand-in for the recorder's main window: class and title "Zorvix II". It appends every
// WM_COPYDATA it receives to a log (recorder_log.h) and answers TRUE.
//
//   recorder_standin.exe --log PATH [--ready PATH] [--title TEXT] [--hang | --hang-on-copydata]
//
// --title TEXT        another window title (a decoy that the wizard must not take for the recorder)
// --ready PATH        write this process's id to PATH once the window exists
// --hang              stop answering messages as soon as the window exists
// --hang-on-copydata  log the first WM_COPYDATA, then stop answering without returning from it
// A hang lasts at most kHangLimitMs, so that a forgotten stand-in does not live for ever.
// The window closes on WM_CLOSE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "testing/recorder/recorder_log.h"

namespace {

constexpr char kRecorderName[] = "Zorvix II";
constexpr DWORD kHangLimitMs = 120000;

std::string g_logPath;
bool g_hangOnCopyData = false;

bool AppendFile(const std::string& path, const void* data, DWORD size, bool truncate) {
    HANDLE f = CreateFileA(path.c_str(), truncate ? GENERIC_WRITE : FILE_APPEND_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           truncate ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(f, data, size, &written, nullptr);
    CloseHandle(f);
    return ok && written == size;
}

void LogCopyData(WPARAM wParam, const COPYDATASTRUCT* cds) {
    recorder_log::CopyDataRecord r;
    r.wParam = static_cast<std::uint64_t>(wParam);
    if (cds != nullptr) {
        r.dwData = static_cast<std::uint64_t>(cds->dwData);
        r.cbData = cds->cbData;
        if (cds->lpData != nullptr && cds->cbData > 0) {
            const auto* p = static_cast<const std::uint8_t*>(cds->lpData);
            r.bytes.assign(p, p + cds->cbData);
        }
    }
    // One write per record, so a reader sees whole records only.
    const std::vector<std::uint8_t> bytes = recorder_log::Encode(r);
    AppendFile(g_logPath, bytes.data(), static_cast<DWORD>(bytes.size()), false);
}

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COPYDATA:
            LogCopyData(wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
            if (g_hangOnCopyData) {
                Sleep(kHangLimitMs);
                ExitProcess(3);
            }
            return TRUE;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: recorder_standin --log PATH [--ready PATH] [--title TEXT] [--hang | --hang-on-copydata]\n");
    return 2;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    std::string readyPath;
    std::string title = kRecorderName;
    bool hang = false;
    for (int i = 1; i < __argc; ++i) {
        const std::string arg = __argv[i];
        if (arg == "--log" && i + 1 < __argc) {
            g_logPath = __argv[++i];
        } else if (arg == "--ready" && i + 1 < __argc) {
            readyPath = __argv[++i];
        } else if (arg == "--title" && i + 1 < __argc) {
            title = __argv[++i];
        } else if (arg == "--hang") {
            hang = true;
        } else if (arg == "--hang-on-copydata") {
            g_hangOnCopyData = true;
        } else {
            return Usage();
        }
    }
    if (g_logPath.empty()) {
        return Usage();
    }
    // Start with an empty log, so that a reader never sees an earlier run's records.
    if (!AppendFile(g_logPath, "", 0, true)) {
        return 1;
    }

    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecorderProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kRecorderName;
    if (!RegisterClassA(&wc)) {
        return 1;
    }
    // Never shown: FindWindowA finds hidden windows too, and screenshots of the wizard stay clean.
    HWND hwnd = CreateWindowExA(0, kRecorderName, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
    if (hwnd == nullptr) {
        return 1;
    }
    if (!readyPath.empty()) {
        char pid[32];
        const int n = std::snprintf(pid, sizeof pid, "%lu", GetCurrentProcessId());
        AppendFile(readyPath, pid, static_cast<DWORD>(n), true);
    }
    if (hang) {
        Sleep(kHangLimitMs);
        return 3;
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
