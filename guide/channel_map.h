// The channel maps that turn an entry's station into a channel: the recorder's "conv.txt", and the
// wizard's own map of the stations that conv.txt lacks, which remembers the user's choices. Both
// have the same lines: a station text, one separator byte and a three-digit number, N selecting
// channel list index N - 1.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A channel map is a few hundred short lines; of a larger file only the complete lines within the
// first 4 MiB are read.
constexpr std::size_t kChannelMapReadLimit = 4 * 1024 * 1024;

// The channel-list index for a station: the last map line whose key (all but its last four bytes)
// equals the station byte for byte gives the number after the station and one separator byte,
// mapped by schedule_fields::ChannelIndexOfMapNumber; -1 when no line matches.
int LookUpChannel(std::string_view station, std::string_view channelMap);
// As LookUpChannel, but nothing when no line matches.
std::optional<int> FindChannel(std::string_view station, std::string_view channelMap);

// Which map chose an entry's channel.
enum class ChannelSource {
    None,         // nothing was looked up: no station, or no map to ask
    RecorderMap,  // conv.txt has a line for the station
    OwnMap,       // conv.txt has none; the wizard's own map has one
    Neither,      // a station that neither map knows
};

struct StationChannel {
    ChannelSource source = ChannelSource::None;
    // The text the deciding map knows the station by; for Neither, the one to remember it by.
    std::string station;
    int channel = -1;              // list index, -1 for none
    bool recorderMapRead = false;  // conv.txt could be read and was asked
};

// Asks conv.txt (recorderMap, nothing when it could not be read) for each station text in turn,
// then the own map for each one that is not empty: the first line found decides. An empty text is
// never remembered, so the own map is never asked for it.
StationChannel LookUpStationChannel(const std::vector<std::string_view>& stations,
                                    std::optional<std::string_view> recorderMap,
                                    std::optional<std::string_view> ownMap);
