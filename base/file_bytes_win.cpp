/*
 * Reads disk files up to a byte limit and replaces a file by way of a temporary one. The read
 * functions differ in path type and sharing, and all end in one helper that opens the file, checks
 * the handle, reads in a loop and closes. A file that cannot be opened comes back as an empty
 * optional, while an empty file gives an empty string.
 */
#include "base/file_bytes_win.h"

#include <windows.h>

#include <algorithm>

#include "base/file_bytes.h"

namespace {

std::optional<std::string> ReadFileBytesOpened(const std::wstring& path, DWORD share, std::size_t maxBytes,
                                               unsigned long* openError) {
    if (openError)
        *openError = 0;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (openError)
            *openError = GetLastError();
        return std::nullopt;
    }
    // The type can be asked only once the handle is open. A pipe or console gets
    // ERROR_INVALID_FUNCTION set by hand, since no call has failed at this point.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        if (openError)
            *openError = ERROR_INVALID_FUNCTION;
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    bool failed = false;
    while (bytes.size() < maxBytes) {
        // With maxBytes 5000, a full first read of 4096 bytes leaves 904 to ask for in the second,
        // so the result never grows past the limit.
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

}  // namespace

std::optional<std::string> ReadFileBytesUnshared(const std::string& path, std::size_t maxBytes) {
    std::wstring wide(path.size() + 1, L'\0');
    // The length -1 makes the count include the terminating NUL, which the resize below takes off
    // again.
    const int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    if (n <= 0)
        return std::nullopt;
    wide.resize(static_cast<std::size_t>(n) - 1);
    return ReadFileBytesUnshared(wide, maxBytes);
}

std::optional<std::string> ReadFileBytesUnshared(const std::wstring& path, std::size_t maxBytes) {
    return ReadFileBytesOpened(path, 0, maxBytes, nullptr);
}

std::optional<std::string> ReadFileBytesShared(const std::wstring& path, std::size_t maxBytes,
                                               unsigned long* openError) {
    return ReadFileBytesOpened(path, FILE_SHARE_READ | FILE_SHARE_DELETE, maxBytes, openError);
}

std::optional<std::string> ReadTextFileBytesShared(const std::wstring& path, std::size_t maxBytes) {
    return CompleteLinesWithin(ReadFileBytesShared(path, OneByteMore(maxBytes)), maxBytes);
}

bool ReplaceFileBytes(const std::wstring& path, std::string_view bytes) {
    const std::wstring temp = path + L".new";
    HANDLE h =
        CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool written = true;
    std::size_t done = 0;
    while (written && done < bytes.size()) {
        // Pieces of at most 1 MiB fit the DWORD count however long the data is.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD put = 0;
        written = WriteFile(h, bytes.data() + done, want, &put, nullptr) && put == want;
        done += put;
    }
    // On disk before the rename, so that a crash after it cannot leave an empty file in its place.
    written = written && FlushFileBuffers(h);
    // Closed before the rename, because the handle shares nothing and would make the move fail.
    CloseHandle(h);
    if (written &&
        MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temp.c_str());
    return false;
}
