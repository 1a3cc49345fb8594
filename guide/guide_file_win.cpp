#include "guide/guide_file_win.h"

#include <optional>
#include <utility>

#include "base/file_bytes.h"
#include "base/file_bytes_win.h"
#include "base/utf8_text_win.h"
#include "guide/channel_map.h"
#include "guide/entry_charset.h"
#include "guide/multi_program_file.h"
#include "guide/station_memory_win.h"

GuideFile LoadGuideFile(const std::string& path, const std::wstring& widePath,
                        const std::string& installDir) {
    // One byte more than is read tells whether the file goes on.
    constexpr std::size_t kLimit = kMultiProgramReadLimit;
    auto bytes = widePath.empty() ? ReadFileBytesUnshared(path, kLimit + 1)
                                  : ReadFileBytesUnshared(widePath, kLimit + 1);
    if (!bytes)
        return {};
    const bool cutShort = bytes->size() > kLimit;
    if (cutShort)
        bytes->resize(kLimit);
    // Both files are read in the ANSI code page: the entry may declare its charset or come in UTF-8,
    // the maps may come in UTF-8.
    const unsigned codePage = EntryTextCodePage(*bytes);
    const std::string text = AnsiTextFrom(std::move(*bytes), codePage);
    auto map = ReadTextFileBytes(installDir + "conv.txt", kChannelMapReadLimit);
    if (map)
        map = AnsiTextOf(std::move(*map));
    const auto ownMap = ReadOwnStationMap();
    return ReadGuideFile(text, map ? std::optional<std::string_view>(*map) : std::nullopt,
                         ownMap ? std::optional<std::string_view>(*ownMap) : std::nullopt, cutShort);
}
