// The wizard's own station map on disk: where it lives, how it is made and changed, and what is left
// alone rather than rewritten: a UTF-8 map the code page cannot hold, a map past its read limit, a
// map whose lock could not be had, a map that another program holds open.
#include "guide/station_memory_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "tests/support/busy_lock.h"
#include "tests/support/own_file_test_win.h"

namespace {

namespace fs = std::filesystem;

StationChannel Unknown(const std::string& station) {
    StationChannel s;
    s.source = ChannelSource::Neither;
    s.station = station;
    return s;
}

class StationMemoryFileTest : public OwnFileTest {
protected:
    StationMemoryFileTest() : OwnFileTest(L"stations.txt") {}
};

TEST_F(StationMemoryFileTest, TheMapIsMadeWithItsFolderChangedAndReadBack) {
    EXPECT_FALSE(RememberStationChannel(Unknown("Sky Movies"), -1, NoJobListLock(), path_));
    EXPECT_FALSE(fs::exists(dir_ / L"zrvxipg")) << "nothing to remember makes no folder";

    ASSERT_TRUE(RememberStationChannel(Unknown("Sky Movies"), 20, NoJobListLock(), path_));
    EXPECT_EQ(Read(), "Sky Movies 021\r\n");
    EXPECT_EQ(ReadOwnStationMap(path_), "Sky Movies 021\r\n");
    EXPECT_FALSE(fs::exists(path_ + L".new"));

    StationChannel remembered = Unknown("Sky Movies");
    remembered.source = ChannelSource::OwnMap;
    remembered.channel = 20;
    EXPECT_FALSE(RememberStationChannel(remembered, 20, NoJobListLock(), path_))
        << "unchanged, not rewritten";
    ASSERT_TRUE(RememberStationChannel(remembered, 4, NoJobListLock(), path_));
    EXPECT_EQ(Read(), "Sky Movies 005\r\n");
}

// Another program (an editor, a backup) holds the map open without delete sharing: the new map is
// written, but the rename over the old one fails. The half-made file goes, and the old map stays whole.
TEST_F(StationMemoryFileTest, ARenameThatFailsLeavesNoTemporaryFileAndTheOldMap) {
    const std::string before = "ARD 001\r\nSky Movies 021\r\n";
    Write(before);
    HANDLE held = ::CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    StationChannel remembered = Unknown("Sky Movies");
    remembered.source = ChannelSource::OwnMap;
    remembered.channel = 20;
    EXPECT_EQ(ReadOwnStationMap(path_), before) << "the map is still read while it is held";
    EXPECT_FALSE(RememberStationChannel(remembered, 4, NoJobListLock(), path_));
    ::CloseHandle(held);
    EXPECT_FALSE(fs::exists(path_ + L".new"));
    EXPECT_EQ(Read(), before);
    // Let go, the same choice is written.
    ASSERT_TRUE(RememberStationChannel(remembered, 4, NoJobListLock(), path_));
    EXPECT_EQ(Read(), "ARD 001\r\nSky Movies 005\r\n");
}

TEST_F(StationMemoryFileTest, AMapInUtf8IsRewrittenInTheCodePageOnlyWhenItFitsWhole) {
    if (::GetACP() != 1252)
        GTEST_SKIP() << "written for code page 1252";
    Write(
        "\xEF\xBB\xBF"
        "Caf\xC3\xA9 TV 004\r\n");
    EXPECT_EQ(ReadOwnStationMap(path_), "Caf\xE9 TV 004\r\n");
    ASSERT_TRUE(RememberStationChannel(Unknown("Sky Movies"), 20, NoJobListLock(), path_));
    EXPECT_EQ(Read(), "Caf\xE9 TV 004\r\nSky Movies 021\r\n");

    const std::string japanese = "\xE6\x9D\xB1\xE4\xBA\xAC TV 004\r\n";  // 東京 TV: not in 1252
    Write(japanese);
    EXPECT_FALSE(RememberStationChannel(Unknown("Sky Movies"), 20, NoJobListLock(), path_));
    EXPECT_EQ(Read(), japanese);
}

TEST_F(StationMemoryFileTest, AMapPastItsReadLimitOrWithoutTheLockIsLeftAlone) {
    const std::string big = std::string(kChannelMapReadLimit, 'x') + "\n";
    Write(big);
    EXPECT_FALSE(RememberStationChannel(Unknown("Sky Movies"), 20, NoJobListLock(), path_));
    EXPECT_EQ(fs::file_size(path_), big.size());

    Write("ARD 001\r\n");
    BusyJobListLock busy;
    EXPECT_FALSE(RememberStationChannel(Unknown("Sky Movies"), 20, busy, path_));
    EXPECT_EQ(Read(), "ARD 001\r\n");
}

TEST(OwnStationMapPath, FollowsTheApplicationDataFolder) {
    wchar_t before[MAX_PATH + 1] = {};
    const bool had = ::GetEnvironmentVariableW(L"APPDATA", before, MAX_PATH + 1) > 0;
    ::SetEnvironmentVariableW(L"APPDATA", L"C:\\Users\\me\\AppData\\Roaming\\");
    EXPECT_EQ(OwnStationMapPath(), L"C:\\Users\\me\\AppData\\Roaming\\zrvxipg\\stations.txt");
    // A folder that names no place on its own is asked of the shell instead.
    ::SetEnvironmentVariableW(L"APPDATA", L"Roaming");
    const std::wstring fromShell = OwnStationMapPath();
    EXPECT_EQ(fromShell.size() > 3 ? fromShell.substr(1, 2) : L"", L":\\");
    EXPECT_EQ(fromShell.size() > 21 ? fromShell.substr(fromShell.size() - 21) : L"",
              L"\\zrvxipg\\stations.txt");
    ::SetEnvironmentVariableW(L"APPDATA", had ? before : nullptr);
}

}  // namespace
