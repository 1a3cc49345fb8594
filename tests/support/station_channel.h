// A station's channel as the lookup reports it, for the tests of what is made of it.
#pragma once

#include <string>

#include "guide/channel_map.h"

inline StationChannel Found(ChannelSource source, int channel, const std::string& station = "Nine") {
    StationChannel s;
    s.source = source;
    s.station = station;
    s.channel = channel;
    return s;
}
