#include "store/once_jobs_win.h"

#include <windows.h>

#include "base/file_bytes.h"
#include "base/file_bytes_win.h"
#include "base/own_folder_win.h"

std::wstring OnceJobsPath() {
    return OwnFilePath(L"once-jobs.txt");
}

std::optional<OnceJobList> ReadOnceJobsFile(const std::wstring& path) {
    if (path.empty())
        return std::nullopt;
    unsigned long openError = 0;
    const std::optional<std::string> bytes =
        ReadFileBytesShared(path, OneByteMore(kOnceJobsReadLimit), &openError);
    if (!bytes) {
        if (openError == ERROR_FILE_NOT_FOUND || openError == ERROR_PATH_NOT_FOUND)
            return OnceJobList{};
        return std::nullopt;
    }
    // A longer file is refused by the reader, so that a cut one never passes for whole.
    return ReadOnceJobs(*bytes);
}

bool WriteOnceJobsFile(const OnceJobList& list, const std::wstring& path) {
    const std::optional<std::string> text = OnceJobsFileText(list);
    return text && !path.empty() && MakeFolderOf(path) && ReplaceFileBytes(path, *text);
}
