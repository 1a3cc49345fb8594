#include "schedule/margins_win.h"

#include <cstddef>
#include <optional>

#include "base/file_bytes.h"
#include "base/file_bytes_win.h"
#include "base/own_folder_win.h"

namespace {

// The file holds some thirty bytes; a larger one is no margins file and is not read at all.
constexpr std::size_t kMarginsReadLimit = 4 * 1024;

}  // namespace

std::wstring MarginsPath() {
    return OwnFilePath(L"margins.txt");
}

Margins ReadMarginsFile(const std::wstring& path) {
    if (path.empty())
        return {};
    const std::optional<std::string> bytes = ReadFileBytesShared(path, OneByteMore(kMarginsReadLimit));
    if (!bytes || bytes->size() > kMarginsReadLimit)
        return {};
    return ReadMargins(*bytes);
}

const Margins& KnownMargins(ProgramChoice& choice) {
    if (!choice.marginsRead) {
        choice.margins = ReadMarginsFile();
        choice.marginsRead = true;
    }
    return choice.margins;
}

bool WriteMarginsFile(const Margins& margins, JobListLock& lock, const std::wstring& path) {
    if (path.empty() || !MarginsInRange(margins))
        return false;
    const JobListLockScope scope(lock);
    return scope.Held() && MakeFolderOf(path) && ReplaceFileBytes(path, MarginsText(margins));
}
