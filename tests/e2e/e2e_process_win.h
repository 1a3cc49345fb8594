// Programs of the build tree and the child processes that the end-to-end tests start.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace e2e {

class HarnessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The full path of a program or DLL of the build tree ("zrvxipg.exe", "recorder_standin.exe",
// "zrvlang.dll", ...). It is looked for in the build directory and in the folders that the
// build puts its targets into (app\exe, testing\<name>); the build directory is ZRV_BIN_DIR when
// that is set (a Windows path, or a Unix path taken as the Z: drive), else the folder of this test
// program. Throws when it is not there.
std::string FindBinary(const std::string& name);

// A directory of its own below the temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }  // without a trailing backslash
    std::string File(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// The text in UTF-16, from the ANSI code page.
std::wstring Wide(const std::string& text);

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);  // empty when the file is missing
std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);

// A process started by a test. Killed on destruction if it still runs.
class ChildProcess {
public:
    ChildProcess() = default;
    // Starts exe with the text after the program name exactly as given (may be empty).
    ChildProcess(const std::string& exe, const std::string& arguments);
    // The same with the text after the program name in UTF-16, which may hold what the ANSI code
    // page cannot spell.
    ChildProcess(const std::string& exe, const std::wstring& arguments);
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;

    bool Started() const { return process_ != nullptr; }
    DWORD Pid() const { return pid_; }
    bool Running() const;
    // True with the exit code when the process ended within the timeout.
    bool WaitExit(DWORD timeoutMs, DWORD* exitCode);
    void Kill();

private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
};

// "text" with double quotes around it, for a command line.
std::string Quoted(const std::string& text);

}  // namespace e2e
