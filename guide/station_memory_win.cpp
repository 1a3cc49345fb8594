#include "guide/station_memory_win.h"

#include <windows.h>

#include <utility>

#include "base/file_bytes.h"
#include "base/file_bytes_win.h"
#include "base/own_folder_win.h"
#include "base/utf8_text_win.h"
#include "guide/station_memory.h"

namespace {

constexpr wchar_t kFileName[] = L"stations.txt";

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
    return OwnFilePath(kFileName);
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
    if (path.empty() || !ShouldRemember(found, chosenChannel))
        return false;
    const JobListLockScope scope(lock);
    if (!scope.Held())
        return false;
    const std::optional<std::string> map = MapTextForChange(path);
    if (!map)
        return false;
    const std::optional<std::string> changed = MapWithStation(*map, found.station, chosenChannel);
    if (!changed)
        return false;
    return MakeFolderOf(path) && ReplaceFileBytes(path, *changed);
}
