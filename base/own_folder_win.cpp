#include "base/own_folder_win.h"

#include <windows.h>
#include <shlobj.h>

namespace {

constexpr wchar_t kFolderName[] = L"zrvxipg";

bool IsAbsolute(const std::wstring& path) {
    const bool drive = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
    return drive || path.rfind(L"\\\\", 0) == 0;
}

std::wstring EnvironmentFolder() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", buffer, MAX_PATH + 1);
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
    FreeLibrary(shell);
    return found ? buffer : std::wstring();
}

std::wstring WithoutTrailingBackslash(std::wstring path) {
    while (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return path;
}

}  // namespace

std::wstring OwnFilePath(const wchar_t* fileName) {
    std::wstring folder = EnvironmentFolder();
    if (!IsAbsolute(folder))
        folder = ShellFolder();
    if (!IsAbsolute(folder))
        return {};
    return WithoutTrailingBackslash(folder) + L"\\" + kFolderName + L"\\" + fileName;
}

bool MakeFolderOf(const std::wstring& path) {
    const std::wstring folder = path.substr(0, path.rfind(L'\\'));
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}
