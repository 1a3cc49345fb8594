// The wizard's own channel map on disk: "stations.txt" in the user's roaming application data
// folder, below "zrvxipg", read when the schedule page opens and written when the user finishes.
#pragma once

#include <optional>
#include <string>

#include "guide/channel_map.h"
#include "store/job_list_lock.h"

// The map's full path, or empty when the user's application data folder is not known.
std::wstring OwnStationMapPath();

// The map's text in the ANSI code page, read as conv.txt is; nothing when there is none or it
// cannot be read.
std::optional<std::string> ReadOwnStationMap(const std::wstring& path = OwnStationMapPath());

// Remembers the user's channel for the station when ShouldRemember says so: under the job list's
// lock the map is read anew, so that wizards finishing at once each keep their line, and written
// whole. The folder is made when needed. False when nothing was written: nothing to remember, or the
// map could not be read whole or written; the map then stays as it was.
bool RememberStationChannel(const StationChannel& found, int chosenChannel, JobListLock& lock,
                            const std::wstring& path = OwnStationMapPath());
