/*
 * Finds, reads and updates the user's own station map in the application data folder.
 * ReadOwnStationMap serves look-ups; RememberStationChannel reads the map again, changes it and
 * replaces the file, all under the job list lock, so that another holder of that lock cannot
 * change it in between. An empty path stands for having no map, and both then return without
 * touching the disk.
 */
#include "guide/station_memory_win.h"

#include <shlobj.h>
#include <windows.h>

#include <utility>

#include "base/file_bytes.h"
#include "base/file_bytes_win.h"
#include "base/utf8_text_win.h"
#include "guide/station_memory.h"

namespace {

constexpr wchar_t kFolderName[] = L"zrvxipg";
constexpr wchar_t kFileName[] = L"stations.txt";

// Paths such as "C:name" or "\name" are refused, because they would depend on the current drive or
// directory.
bool IsAbsolute(const std::wstring& path) {
    const bool drive = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
    return drive || path.rfind(L"\\\\", 0) == 0;
}

std::wstring EnvironmentFolder() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", buffer, MAX_PATH + 1);
    // The call returns 0 when the variable is missing or empty, and the size it needs when the
    // buffer is too small. In both cases the empty result makes the caller ask the shell.
    if (n == 0 || n > MAX_PATH)
        return {};
    return buffer;
}

// The shell's answer, when the environment has none: shell32 is loaded only then, since the wizard's
// start does not need it otherwise.
std::wstring ShellFolder() {
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    if (!shell)
        return {};
    using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
    const auto get =
        reinterpret_cast<GetFolderPath>(reinterpret_cast<void*>(GetProcAddress(shell, "SHGetFolderPathW")));
    wchar_t buffer[MAX_PATH] = {};
    const bool found = get && SUCCEEDED(get(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer));
    // The function pointer is not valid after this, but the path is already in the local buffer.
    FreeLibrary(shell);
    return found ? buffer : std::wstring();
}

std::wstring WithoutTrailingBackslash(std::wstring path) {
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return path;
}

// The map as text of the ANSI code page, for a change: the whole file or nothing. A map saved in
// UTF-8 is taken when every character has its place in the code page, else it is left alone.
std::optional<std::string> MapTextForChange(const std::wstring& path) {
    unsigned long openError = 0;
    std::optional<std::string> bytes =
        ReadFileBytesShared(path, OneByteMore(kChannelMapReadLimit), &openError);
    // A missing file or folder counts as an empty map, so the first station can create it. Any
    // other failure stops the change, since writing then would replace lines that could not be
    // read.
    if (!bytes)
        return openError == ERROR_FILE_NOT_FOUND || openError == ERROR_PATH_NOT_FOUND
                   ? std::optional<std::string>("")
                   : std::nullopt;
    // The extra byte asked for above shows that the file is over the limit. Writing back a
    // shortened map would lose its tail.
    if (bytes->size() > kChannelMapReadLimit)
        return std::nullopt;
    return ExactAnsiTextOf(std::move(*bytes));
}

}  // namespace

std::wstring OwnStationMapPath() {
    std::wstring folder = EnvironmentFolder();
    if (!IsAbsolute(folder))
        folder = ShellFolder();
    if (!IsAbsolute(folder))
        return {};
    return WithoutTrailingBackslash(folder) + L"\\" + kFolderName + L"\\" + kFileName;
}

std::optional<std::string> ReadOwnStationMap(const std::wstring& path) {
    if (path.empty())
        return std::nullopt;
    std::optional<std::string> bytes = ReadTextFileBytesShared(path, kChannelMapReadLimit);
    if (bytes)
        bytes = AnsiTextOf(std::move(*bytes));
    return bytes;
}

bool RememberStationChannel(const StationChannel& found, int chosenChannel, JobListLock& lock,
                            const std::wstring& path) {
    // The result false also covers having nothing to learn, so it does not by itself mean a
    // failure.
    if (path.empty() || !ShouldRemember(found, chosenChannel))
        return false;
    // The lock is taken before the map is read and held until the function returns, after the
    // replacement.
    const JobListLockScope scope(lock);
    if (!scope.Held())
        return false;
    const std::optional<std::string> map = MapTextForChange(path);
    if (!map)
        return false;
    const std::optional<std::string> changed = MapWithStation(*map, found.station, chosenChannel);
    if (!changed)
        return false;
    const std::wstring folder = path.substr(0, path.rfind(L'\\'));
    // CreateDirectoryW makes one level only, so the folder above must exist. A folder already
    // there is the usual case and no error.
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    return ReplaceFileBytes(path, *changed);
}
