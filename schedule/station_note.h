// The schedule page's line below the times about the entry: that it cannot be used, or where its
// station's channel came from.
#pragma once

#include <string>

#include "base/translator.h"
#include "guide/channel_map.h"
#include "guide/guide_entry.h"

// The schedule page's line about the station's channel: that a station neither map knows will be
// remembered with the channel chosen, or that the own map chose it; empty when conv.txt chose it or
// there is no station.
std::string StationNote(const StationChannel& found, const Translator& translator);

// That the guide file cannot be used: it could not be opened, or no field could be read from it (an
// empty file, a list without a part). Empty otherwise, and when the wizard was started without a file.
std::string EntryProblemNote(const GuideFile& file, bool fileNamed, const Translator& translator);

// What the line shows: that the file cannot be used, else where the station's channel came from.
std::string StationLine(const GuideFile& file, bool fileNamed, const StationChannel& found,
                        const Translator& translator);
