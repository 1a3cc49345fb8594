// The schedule page's line about the entry's station.
#include "schedule/station_note.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_translator.h"
#include "support/station_channel.h"

namespace {

TEST(StationNote, SaysWhereTheChannelCameFrom) {
    const FakeTranslator t;
    const std::string remembered = "Channel remembered from your earlier choice for this station.";
    const std::string unknown = "Station not in the channel map: the channel you choose will be remembered.";
    EXPECT_EQ(StationNote(Found(ChannelSource::OwnMap, 8), t), remembered);
    EXPECT_EQ(StationNote(Found(ChannelSource::OwnMap, -1), t), unknown);
    EXPECT_EQ(StationNote(Found(ChannelSource::Neither, -1), t), unknown);
    EXPECT_EQ(StationNote(Found(ChannelSource::RecorderMap, 8), t), "");
    EXPECT_EQ(StationNote(Found(ChannelSource::None, -1, ""), t), "");
}

}  // namespace
