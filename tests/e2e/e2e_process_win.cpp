/*
 * Finds the built programs, gives tests their own folders and files, and owns the processes they
 * start. A ChildProcess holds the one open handle to its process; moving it hands over that
 * handle, and destroying it ends the process. Setup steps that fail throw HarnessError, whereas
 * reading a missing file just gives no bytes. Paths are ANSI strings except in the wide overloads,
 * and command lines are turned into UTF-16 before a process starts.
 */
#include "e2e/e2e_process_win.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace e2e {

namespace {

std::string Directory(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string BuildDir() {
    char env[MAX_PATH] = {};
    // On success this is the length without the terminator; for a buffer that is too small it is
    // the size needed. Only a value from 1 to below the buffer size therefore means that env holds
    // the path.
    const DWORD n = GetEnvironmentVariableA("ZRV_BIN_DIR", env, sizeof env);
    if (n > 0 && n < sizeof env) {
        std::string dir = env;
        if (dir[0] == '/') {  // a Unix path, as a shell script gives it: Wine's Z: drive
            dir = "Z:" + dir;
        }
        for (char& c : dir) {
            c = c == '/' ? '\\' : c;
        }
        return dir;
    }
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    return Directory(self);
}

bool Exists(const std::string& path) {
    const DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::string FindBinary(const std::string& name) {
    // The target folders first, so that a copy left at the top by an older build layout is not taken.
    static const char* const kFolders[] = {"\\app\\exe", "\\testing\\recorder", "\\testing\\driver",
                                           "\\testing\\language_server", "\\testing\\joblist", ""};
    // The first folder that holds the file wins, so the order of kFolders decides between copies.
    const std::string base = BuildDir();
    for (const char* folder : kFolders) {
        const std::string path = base + folder + "\\" + name;
        if (Exists(path)) {
            return path;
        }
    }
    throw HarnessError(name + " is not in the build tree " + base +
                       " (set ZRV_BIN_DIR to the build directory)");
}

TempDir::TempDir() {
    static unsigned counter = 0;
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    for (;;) {
        // GetTempPathA ends its result with a backslash, so none is added. Process 312 tries
        // zrv-e2e-312-1 first; if a folder of that name is left from an earlier process with the
        // same id, the counter moves on to the next name.
        path_ = std::string(temp) + "zrv-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++counter);
        if (CreateDirectoryA(path_.c_str(), nullptr)) {
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            throw HarnessError("cannot create " + path_);
        }
    }
}

TempDir::~TempDir() {
    // The overload with an error code keeps a file that is still in use from throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path_), ignored);
}

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    // The length -1 makes the call convert and count the terminator as well: "abc" gives 4, and
    // the resize cuts it back to 3. A failed conversion gives an empty string.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(n > 0 ? static_cast<std::size_t>(n) - 1 : 0);
    return wide;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush pushes buffered bytes out, so a failed open, write or flush all show up here.
    if (!out.flush()) {
        throw HarnessError("cannot write " + path);
    }
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFileBytes(const std::wstring& path) {
    std::string bytes;
    if (FILE* f = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, n);
        fclose(f);
    }
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    bool written = f && fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands on the left of && so that the file is closed even after a short write. Its
    // result counts because buffered bytes may reach the disk only then.
    if (f)
        written = fclose(f) == 0 && written;
    if (!written)
        throw HarnessError("cannot write a file by its wide path");
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

ChildProcess::ChildProcess(const std::string& exe, const std::string& arguments)
    : ChildProcess(exe, Wide(arguments)) {}

ChildProcess::ChildProcess(const std::string& exe, const std::wstring& arguments) {
    const std::wstring program = Wide(exe);
    // The quotes keep a program path with spaces together as the first argument.
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }
    // CreateProcessW may write into the command line, so it gets a writable, terminated copy.
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        throw HarnessError("cannot start " + exe + " (error " + std::to_string(GetLastError()) + ")");
    }
    // Only the process handle is needed later, for waiting, the exit code and killing.
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
}

ChildProcess::~ChildProcess() {
    Kill();
    if (process_ != nullptr) {
        CloseHandle(process_);
    }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : process_(other.process_), pid_(other.pid_) {
    other.process_ = nullptr;
    other.pid_ = 0;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // The process held so far is ended and its handle closed before the other's is taken over,
        // else it would run on without an owner.
        Kill();
        if (process_ != nullptr) {
            CloseHandle(process_);
        }
        process_ = other.process_;
        pid_ = other.pid_;
        other.process_ = nullptr;
        other.pid_ = 0;
    }
    return *this;
}

bool ChildProcess::Running() const {
    // A timeout of 0 only asks for the state and returns at once.
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

// Returns false both on a timeout and when no process is held, and leaves *exitCode untouched
// then. exitCode may be null.
bool ChildProcess::WaitExit(DWORD timeoutMs, DWORD* exitCode) {
    if (process_ == nullptr || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) {
        return false;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    if (exitCode != nullptr) {
        *exitCode = code;
    }
    return true;
}

void ChildProcess::Kill() {
    if (Running()) {
        TerminateProcess(process_, 99);
        // TerminateProcess returns before the process is gone, so its end is awaited for up to
        // five seconds. The handle stays open, and WaitExit can still read the exit code 99.
        WaitForSingleObject(process_, 5000);
    }
}

}  // namespace e2e
