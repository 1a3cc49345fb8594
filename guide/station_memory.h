// What the wizard's own channel map learns when the user finishes: the channel chosen for a station
// that conv.txt lacks. The map's lines are conv.txt's, so a line can be moved into conv.txt as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "guide/channel_map.h"

// Whether the choice is worth remembering: a channel was chosen for a station that neither map knew,
// or one other than the own map gave. conv.txt's choices and an empty station never are.
bool ShouldRemember(const StationChannel& found, int chosenChannel);

// The own map's line for a station: the station, a blank and the map number of the channel-list
// index, which selects that index again ("Channel Nine 009" for index 8), then CR LF.
std::string StationMapLine(std::string_view station, int channelIndex);

// The map's text with the station on channelIndex: each of its lines for the station that is read
// whole is dropped, and one line is added at the end, where the last line decides. Nothing when the
// map already gives that channel, or when the line could not be read back (an empty station or one
// too long for a line) or the map would outgrow its read limit.
std::optional<std::string> MapWithStation(std::string_view map, std::string_view station, int channelIndex);
