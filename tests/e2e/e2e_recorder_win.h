// The stand-in recorder window (testing/recorder) as a test starts, reads and stops it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "e2e/e2e_process_win.h"
#include "testing/recorder/recorder_log.h"

namespace e2e {

class RecorderStandin {
public:
    enum class Mode {
        Answering,       // logs each WM_COPYDATA and answers TRUE
        Hung,            // never answers a message
        HangOnCopyData,  // logs the first WM_COPYDATA, then never returns from it
    };
    // Starts the stand-in with its log in dir and waits until its window exists. A title other
    // than "Zorvix II" makes a decoy that the wizard must not take for the recorder.
    RecorderStandin(const TempDir& dir, Mode mode = Mode::Answering, const std::string& title = "Zorvix II");
    ~RecorderStandin();
    RecorderStandin(const RecorderStandin&) = delete;
    RecorderStandin& operator=(const RecorderStandin&) = delete;

    HWND Window() const { return window_; }
    DWORD Pid() const { return process_.Pid(); }
    // The messages received so far; throws when the log is not a sequence of whole records.
    std::vector<recorder_log::CopyDataRecord> Received() const;
    // WM_CLOSE, then a kill if it does not end in time (a hung stand-in never does).
    void Stop();

private:
    Mode mode_;
    std::string log_;
    ChildProcess process_;
    HWND window_ = nullptr;
};

}  // namespace e2e
