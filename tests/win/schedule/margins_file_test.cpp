// The margins on disk: written whole with their folder and read back; anything else reads as none,
// and a write refused leaves the file as it was.
#include "schedule/margins_win.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/busy_lock.h"
#include "tests/support/own_file_test_win.h"

namespace {

namespace fs = std::filesystem;

class MarginsFileTest : public OwnFileTest {
protected:
    MarginsFileTest() : OwnFileTest(L"margins.txt") {}
};

TEST_F(MarginsFileTest, WrittenWithItsFolderAndReadBack) {
    EXPECT_EQ(ReadMarginsFile(path_), Margins{}) << "no file: no margins";
    ASSERT_TRUE(WriteMarginsFile(Margins{2, 10}, NoJobListLock(), path_));
    EXPECT_EQ(Read(), MarginsText(Margins{2, 10}));
    EXPECT_EQ(ReadMarginsFile(path_), (Margins{2, 10}));
    EXPECT_FALSE(fs::exists(path_ + L".new"));
}

TEST_F(MarginsFileTest, ARefusedWriteLeavesTheFileAndAnyOtherFileIsNone) {
    ASSERT_TRUE(WriteMarginsFile(Margins{3, 5}, NoJobListLock(), path_));
    BusyJobListLock busy;
    EXPECT_FALSE(WriteMarginsFile(Margins{1, 1}, busy, path_));
    EXPECT_FALSE(WriteMarginsFile(Margins{61, 0}, NoJobListLock(), path_));
    EXPECT_EQ(ReadMarginsFile(path_), (Margins{3, 5}));

    Write(MarginsText(Margins{3, 5}) + std::string(5000, ' '));
    EXPECT_EQ(ReadMarginsFile(path_), Margins{}) << "longer than a margins file can be";
    Write("\xEF\xBB\xBF" + MarginsText(Margins{3, 5}));
    EXPECT_EQ(ReadMarginsFile(path_), Margins{}) << "saved in UTF-8 with a byte-order mark";
}

}  // namespace
