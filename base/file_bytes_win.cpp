#include "base/file_bytes_win.h"

#include <windows.h>

#include <algorithm>

std::optional<std::string> ReadFileBytesUnshared(const std::string& path, std::size_t maxBytes) {
    std::wstring wide(path.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    if (n <= 0)
        return std::nullopt;
    wide.resize(static_cast<std::size_t>(n) - 1);
    return ReadFileBytesUnshared(wide, maxBytes);
}

std::optional<std::string> ReadFileBytesUnshared(const std::wstring& path, std::size_t maxBytes) {
    HANDLE h =
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    bool failed = false;
    while (bytes.size() < maxBytes) {
        const DWORD want = static_cast<DWORD>(std::min(sizeof buffer, maxBytes - bytes.size()));
        DWORD got = 0;
        if (!ReadFile(h, buffer, want, &got, nullptr)) {
            failed = bytes.empty();
            break;
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    CloseHandle(h);
    if (failed)
        return std::nullopt;
    return bytes;
}
