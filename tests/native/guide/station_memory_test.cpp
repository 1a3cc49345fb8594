// The wizard's own channel map beside conv.txt: which map decides a station's channel, when the
// user's choice is remembered and how the map's text changes.
#include "guide/station_memory.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "guide/guide_entry.h"
#include "support/code_pages.h"
#include "support/station_channel.h"

namespace {

using Maps = std::optional<std::string_view>;

// Folds a whole lookup result into one string, so a single comparison covers source, station,
// channel and whether conv.txt was read. A map line "Nine 009" shows as channel 8, because the
// maps count channels from 1 and the results from 0.
std::string Describe(const StationChannel& s) {
    // Indexed by the numeric value of ChannelSource, so the texts must stay in the order of its
    // enumerators: no station, conv.txt, own map, neither. A new source needs its text here, or
    // the index runs past the array.
    static const char* const kSources[] = {"none", "conv.txt", "own", "neither"};
    return std::string(kSources[static_cast<int>(s.source)]) + " '" + s.station + "' " +
           std::to_string(s.channel) + (s.recorderMapRead ? " conv.txt read" : "");
}

struct LookupCase {
    const char* what;
    // Order matters: the texts are tried from first to last within one map, and the first one is
    // the name kept when neither map knows the station.
    std::vector<std::string_view> stations;
    // An absent map means the file could not be read, while an empty string is a file that was
    // read and holds nothing. Only the second gives the "conv.txt read" suffix.
    Maps recorder;
    Maps own;
    std::string expected;
    friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.what; }
};

// A matching line decides even if its number is unusable: "Nine 124" lies past channel 123, so the
// result is -1 and the own map is not asked. With no station text at all, conv.txt is not
// consulted either, which is why that row lacks the "read" suffix although a map is passed.
TEST(StationChannelLookup, ConvTxtDecidesFirstThenTheOwnMap) {
    const LookupCase cases[] = {
        {"conv.txt wins over the own map", {"Nine"}, "Nine 009\n", "Nine 004\n", //
         "conv.txt 'Nine' 8 conv.txt read"},
        {"the own map when conv.txt lacks the station", {"Nine"}, "ARD 001\n", "Nine 004\n", //
         "own 'Nine' 3 conv.txt read"},
        {"the own map's last line decides", {"Nine"}, "", "Nine 004\r\nNine 006\r\n", //
         "own 'Nine' 5 conv.txt read"},
        {"the own map when conv.txt cannot be read", {"Nine"}, std::nullopt, "Nine 004\n", "own 'Nine' 3"},
        {"neither: the station to remember", {"Nine"}, "ARD 001\n", "ZDF 002\n", //
         "neither 'Nine' -1 conv.txt read"},
        {"neither, without any map", {"Nine"}, std::nullopt, std::nullopt, "neither 'Nine' -1"},
        {"a conv.txt line that selects nothing still decides", {"Nine"}, "Nine 124\n", "Nine 004\n", //
         "conv.txt 'Nine' -1 conv.txt read"},
        {"conv.txt is asked for every text before the own map", {"Sakura TV", "DFS00400"}, "DFS00400 011\n",
         "Sakura TV 004\n", "conv.txt 'DFS00400' 10 conv.txt read"},
        {"the own map by the second text", {"Sakura TV", "DFS00400"}, "", "DFS00400 012\n", //
         "own 'DFS00400' 11 conv.txt read"},
        {"neither: remembered by the first text", {"Sakura TV", "DFS00400"}, "", "", //
         "neither 'Sakura TV' -1 conv.txt read"},
        {"an empty station may match conv.txt's short lines", {""}, "\n", "", "conv.txt '' -1 conv.txt read"},
        {"an empty station is never asked of the own map", {""}, "ARD 001\n", "\n 005\n", //
         "none '' -1 conv.txt read"},
        {"no station at all", {}, "ARD 001\n", "ARD 002\n", "none '' -1"},
        {"keys compare byte for byte, blanks and case included", {"nine "}, "", "Nine  004\nnine 005\nnine  006\n",
         "own 'nine ' 5 conv.txt read"},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ(Describe(LookUpStationChannel(c.stations, c.recorder, c.own)), c.expected) << c.what;
}

// The own map holds "DFS00400 012" but no line for "Sakura TV", so the keyed entry reaches channel
// 11 through its code and not through its name.
TEST(StationChannelLookup, BothEntryFormsAskTheOwnMapAndSelectWhatItGives) {
    // The station is what follows the "Station: " label, so the lookup key is "Nine".
    const std::string columns = "1\n2\nStation: Nine\n4\n5\n";
    const std::string keyed = "version: 2\nstation: DFS00400\nstation-name: Sakura TV\n\n";
    struct Case {
        const char* what;
        std::string entry;
        Maps recorder;
        int channel;
    } cases[] = {
        {"columns, own map", columns, "ARD 001\n", 3},
        {"columns, own map without conv.txt", columns, std::nullopt, 3},
        {"keyed, own map by the station code", keyed, "ARD 001\n", 11},
        {"keyed, own map without conv.txt", keyed, std::nullopt, 11},
    };
    for (const Case& c : cases) {
        const EntrySelections e =
            ReadSingleEntry(c.entry, c.recorder, std::string_view("Nine 004\nDFS00400 012\n"));
        // The flag is expected even in the rows without conv.txt, since an answer from the own map
        // is enough to select a channel.
        EXPECT_TRUE(e.channelMapRead) << c.what;
        EXPECT_EQ(e.channel, c.channel) << c.what;
        EXPECT_EQ(e.stationChannel.source, ChannelSource::OwnMap) << c.what;
    }
    // Neither map: the channel list is left as it was when conv.txt could not be read.
    const EntrySelections unknown = ReadSingleEntry(columns, std::nullopt, std::string_view("ARD 001\n"));
    // Here the own map was readable but has no line for Nine. Reading it is not enough to set the
    // flag; it has to give an answer.
    EXPECT_FALSE(unknown.channelMapRead);
    EXPECT_EQ(Describe(unknown.stationChannel), "neither 'Nine' -1");
}

// A channel that conv.txt decided is not remembered even when the user changes it: conv.txt is
// asked first, so a line in the own map would have no effect. Channels 0 to 122 can be remembered,
// and the station must not be empty.
TEST(StationMemory, RemembersOnlyWhatNeitherMapKnewOrTheUserChanged) {
    const struct {
        const char* what;
        StationChannel found;
        int chosen;
        bool remembered;
    } cases[] = {
        {"a station neither map knew", Found(ChannelSource::Neither, -1), 8, true},
        {"... but no channel chosen", Found(ChannelSource::Neither, -1), -1, false},
        {"... the first channel", Found(ChannelSource::Neither, -1), 0, true},
        {"... the last channel", Found(ChannelSource::Neither, -1), 122, true},
        {"... past the list", Found(ChannelSource::Neither, -1), 123, false},
        {"the own map's channel kept", Found(ChannelSource::OwnMap, 8), 8, false},
        {"the own map's channel changed", Found(ChannelSource::OwnMap, 8), 9, true},
        {"an own line that selected nothing", Found(ChannelSource::OwnMap, -1), 9, true},
        {"conv.txt's channel changed", Found(ChannelSource::RecorderMap, 8), 9, false},
        {"conv.txt's line that selected nothing", Found(ChannelSource::RecorderMap, -1), 9, false},
        {"no station", Found(ChannelSource::None, -1, ""), 9, false},
        {"an empty station", Found(ChannelSource::Neither, -1, ""), 9, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShouldRemember(c.found, c.chosen), c.remembered) << c.what;
}

// An empty result means there is nothing to write: the input is unusable or the map already gives
// that channel. "Nine 004" followed by "Nine 009" counts as giving channel 8, because the last
// line decides, so the older line may stay. The longest station has 1020 bytes, which with a blank
// and three digits makes a line of 1024.
TEST(StationMemory, TheMapGetsOneLineAtTheEndAndKeepsEveryOtherByte) {
    const struct {
        const char* what;
        std::string map;
        std::string station;
        int channel;
        std::optional<std::string> expected;
    } cases[] = {
        {"a new map", "", "Nine", 8, "Nine 009\r\n"},
        {"added after the others, as they are", "ARD 001\nZDF 002\r\n", "Nine", 0,
         "ARD 001\nZDF 002\r\nNine 001\r\n"},
        {"a last line without its end", "ARD 001", "Nine", 122, "ARD 001\r\nNine 123\r\n"},
        {"the station's lines go, the new one comes last", "Nine 004\nARD 001\r\nNine 005\r\nZDF 002\n",
         "Nine", 9,
         "ARD 001\r\nZDF 002\n"
         "Nine 010\r\n"},
        {"lines of another key stay", "Nine  004\nnine 005\nNin 006\n\n 007\nx\n", "Nine", 1,
         "Nine  004\nnine 005\nNin 006\n\n 007\nx\nNine 002\r\n"},
        {"a blank at the station's end is part of it", "", "Nine ", 1, "Nine  002\r\n"},
        {"the map gives that channel already", "Nine 004\nNine 009\n", "Nine", 8, std::nullopt},
        {"an empty station", "", "", 8, std::nullopt},
        {"past the channel list", "", "Nine", 123, std::nullopt},
        {"no channel", "", "Nine", -1, std::nullopt},
        {"the longest station a line can carry", "", std::string(1020, 'S'), 0,
         std::string(1020, 'S') + " 001\r\n"},
        {"a station too long to be read back", "", std::string(1021, 'S'), 0, std::nullopt},
    };
    // Each row states the full new text, so a changed line end or a moved line of another station
    // shows up as a difference.
    for (const auto& c : cases) {
        const std::optional<std::string> changed = MapWithStation(c.map, c.station, c.channel);
        EXPECT_EQ(changed, c.expected) << c.what;
        if (changed) {
            // Reads the new text back through the real lookup. conv.txt is passed as empty so that
            // the own map decides, and a writer and reader that disagree on numbering or line
            // length would fail here.
            EXPECT_EQ(LookUpStationChannel({c.station}, "", *changed).channel, c.channel) << c.what;
        }
    }
}

TEST(StationMemory, JapaneseStationsAndOddBytesOfOtherLinesStay) {
    // Must be in force before the map is changed, since the meaning of the bytes 0x95 0x5C as one
    // character depends on the system code page.
    const code_pages::ScopedSystemCodePage cp932(code_pages::Cp932());
    // 表 ends in 0x5C, a lone lead byte ends a line, a NUL cuts one short: none is the station's line.
    const std::string station = "\x95\x5C\x83\x65\x83\x8C\x83\x72";  // 表テレビ
    // The length 8 is given because the literal contains a NUL; without it the string would end
    // after "A".
    const std::string kept = station + " 00\x82\n" + std::string("A\0B 004\n", 8);
    const std::optional<std::string> changed = MapWithStation(kept + station + " 012\r\n", station, 4);
    ASSERT_TRUE(changed);
    // The old "012" line is gone and channel 4 is written as 005 at the end, while the two odd
    // lines before it keep their bytes.
    EXPECT_EQ(*changed, kept + station + " 005\r\n");
    EXPECT_EQ(FindChannel(station, *changed), 4);
}

TEST(StationMemory, TheMapStaysWithinItsReadLimit) {
    // Eleven bytes short of the limit: the line end added next brings the map to ten short, and
    // "Nine 009" with CR LF is exactly ten bytes.
    std::string map(kChannelMapReadLimit - 11, 'x');
    map += "\n";
    EXPECT_TRUE(MapWithStation(map, "Nine", 8)) << "exactly at the limit";
    // Inserted at the front so that the map still ends in a line end. Otherwise the writer would
    // add CR LF first and the excess would be more than one byte.
    map.insert(0, "x");
    EXPECT_FALSE(MapWithStation(map, "Nine", 8)) << "one byte past it";
}

}  // namespace
