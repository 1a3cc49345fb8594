/*
 * Looks stations up in line-based maps and reports which map decided. Each lookup scans the map
 * from start to end with TextLineReader, and nothing is kept between calls.
 */
#include "guide/channel_map.h"

#include "base/text_lines.h"
#include "guide/leading_integer.h"
#include "store/schedule_fields.h"

int LookUpChannel(std::string_view station, std::string_view channelMap) {
    return FindChannel(station, channelMap).value_or(-1);
}

std::optional<int> FindChannel(std::string_view station, std::string_view channelMap) {
    std::optional<int> channel;
    TextLineReader reader(channelMap);
    std::string line;
    while (reader.Next(line)) {
        const std::string_view l(line);
        // For "ABC 012" the key is "ABC" and the number text "012". A line of four bytes or fewer
        // has an empty key, which equals an empty station.
        const std::string_view key = l.size() > 4 ? l.substr(0, l.size() - 4) : std::string_view();
        if (key != station)
            continue;
        // The size test keeps substr from throwing on an empty line, which an empty station
        // matches.
        const std::string_view number =
            l.size() > station.size() + 1 ? l.substr(station.size() + 1) : std::string_view();
        // The loop goes on after a match, so a later line for the same station overrides an
        // earlier one.
        channel = schedule_fields::ChannelIndexOfMapNumber(LeadingInteger(number));
    }
    return channel;
}

StationChannel LookUpStationChannel(const std::vector<std::string_view>& stations,
                                    std::optional<std::string_view> recorderMap,
                                    std::optional<std::string_view> ownMap) {
    StationChannel r;
    r.recorderMapRead = recorderMap && !stations.empty();
    if (recorderMap) {
        for (const std::string_view station : stations) {
            if (const auto channel = FindChannel(station, *recorderMap)) {
                r.source = ChannelSource::RecorderMap;
                r.station = std::string(station);
                r.channel = *channel;
                return r;
            }
        }
    }
    for (const std::string_view station : stations) {
        if (station.empty())
            continue;
        // The first text that is not empty is noted as Neither and stays if the own map has no
        // line either: {"", "A", "B"} unknown to both maps gives "A".
        if (r.source == ChannelSource::None) {
            r.source = ChannelSource::Neither;
            r.station = std::string(station);
        }
        if (const auto channel = ownMap ? FindChannel(station, *ownMap) : std::nullopt) {
            r.source = ChannelSource::OwnMap;
            r.station = std::string(station);
            r.channel = *channel;
            return r;
        }
    }
    return r;
}
