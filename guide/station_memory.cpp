#include "guide/station_memory.h"

#include <cstdio>

#include "base/text_lines.h"
#include "store/schedule_fields.h"

namespace {

constexpr std::size_t kNumberFieldSize = 4;  // the separator and three digits

bool IsChannelIndex(int index) {
    return index >= 0 && index < schedule_fields::kChannelCount;
}

// Whether a physical line (without its end) is the station's, as the map's reader takes it: one
// piece, no byte left out, and the station in all but its last four bytes.
bool IsLineOf(std::string_view line, std::string_view station) {
    if (line.size() != station.size() + kNumberFieldSize || line.substr(0, station.size()) != station)
        return false;
    TextLineReader reader(line);
    std::string read;
    return reader.Next(read) && read == line && !reader.Next(read);
}

}  // namespace

bool ShouldRemember(const StationChannel& found, int chosenChannel) {
    if (found.station.empty() || !IsChannelIndex(chosenChannel))
        return false;
    return found.source == ChannelSource::Neither ||
           (found.source == ChannelSource::OwnMap && chosenChannel != found.channel);
}

std::string StationMapLine(std::string_view station, int channelIndex) {
    char number[16];
    std::snprintf(number, sizeof number, " %03d", channelIndex + 1);
    return std::string(station) + number + "\r\n";
}

std::optional<std::string> MapWithStation(std::string_view map, std::string_view station, int channelIndex) {
    if (station.empty() || !IsChannelIndex(channelIndex) ||
        station.size() + kNumberFieldSize > kLinePieceSize)
        return std::nullopt;
    if (FindChannel(station, map) == channelIndex)
        return std::nullopt;
    std::string out;
    out.reserve(map.size() + station.size() + 8);
    std::size_t pos = 0;
    while (pos < map.size()) {
        const std::size_t lf = map.find('\n', pos);
        const bool ended = lf != std::string_view::npos;
        const std::size_t next = ended ? lf + 1 : map.size();
        std::string_view line = map.substr(pos, (ended ? lf : map.size()) - pos);
        // CR LF ends a line; a CR at the very end of the text is part of it.
        if (ended && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!IsLineOf(line, station))
            out.append(map.substr(pos, next - pos));
        pos = next;
    }
    // A last line without its end would run into the new one.
    if (!out.empty() && out.back() != '\n')
        out += "\r\n";
    out += StationMapLine(station, channelIndex);
    if (out.size() > kChannelMapReadLimit || FindChannel(station, out) != channelIndex)
        return std::nullopt;
    return out;
}
