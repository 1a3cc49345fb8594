// The schedule page's line about the entry's station.
#include "schedule/station_note.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_translator.h"
#include "support/station_channel.h"

namespace {

// Source and channel together decide the text: OwnMap with channel 8 gives the remembered line,
// while OwnMap with -1 gives the same line as Neither.
TEST(StationNote, SaysWhereTheChannelCameFrom) {
    const FakeTranslator t;
    const std::string remembered = "Channel remembered from your earlier choice for this station.";
    const std::string unknown = "Station not in the channel map: the channel you choose will be remembered.";
    EXPECT_EQ(StationNote(Found(ChannelSource::OwnMap, 8), t), remembered);
    EXPECT_EQ(StationNote(Found(ChannelSource::OwnMap, -1), t), unknown);
    EXPECT_EQ(StationNote(Found(ChannelSource::Neither, -1), t), unknown);
    // The note stays empty for the recorder's map although channel 8 was found, and for None as
    // well.
    EXPECT_EQ(StationNote(Found(ChannelSource::RecorderMap, 8), t), "");
    EXPECT_EQ(StationNote(Found(ChannelSource::None, -1, ""), t), "");
}

// A file that cannot be used outranks the station's line; without a file nothing is said of it.
TEST(StationNote, TheLineSaysFirstThatTheFileCannotBeUsed) {
    const FakeTranslator t;
    const std::string cannotOpen = "The guide file could not be opened: enter the recording by hand.";
    const std::string nothingRead = "Nothing could be read from the guide file: enter the recording by hand.";
    const std::string unknown = "Station not in the channel map: the channel you choose will be remembered.";
    // Left as constructed, so the first expectation also rests on opened being false by default.
    GuideFile unopened;
    GuideFile empty;
    empty.opened = true;
    GuideFile read = empty;
    // One program is enough to get past both file messages, so the station's own line shows.
    read.programs.emplace_back();
    read.programs.back().hasStation = true;
    const StationChannel neither = Found(ChannelSource::Neither, -1);
    EXPECT_EQ(StationLine(unopened, true, neither, t), cannotOpen);
    EXPECT_EQ(StationLine(empty, true, neither, t), nothingRead);
    EXPECT_EQ(StationLine(read, true, neither, t), unknown);
    // The same unopened file as above: the false, meaning that no file was given, is what
    // suppresses the message about it.
    EXPECT_EQ(StationLine(unopened, false, Found(ChannelSource::None, -1, ""), t), "")
        << "started without a file";
}

}  // namespace
