// The margins on disk: written whole with their folder and read back; anything else reads as none,
// and a write refused leaves the file as it was.
#include "schedule/margins_win.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class TimedOutLock : public JobListLock {
public:
    Wait Acquire() override { return Wait::TimedOut; }
    void Release() override { ADD_FAILURE() << "released a lock never held"; }
};

class MarginsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zrv-margins-" + std::to_string(::GetCurrentProcessId()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);  // the application data folder; the wizard's own is made when needed
        path_ = (dir_ / L"zrvxipg" / L"margins.txt").wstring();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& bytes) const {
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(fs::path(path_), std::ios::binary) << bytes;
    }
    std::string Read() const {
        std::ifstream in(fs::path(path_), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path dir_;
    std::wstring path_;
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
    TimedOutLock busy;
    EXPECT_FALSE(WriteMarginsFile(Margins{1, 1}, busy, path_));
    EXPECT_FALSE(WriteMarginsFile(Margins{61, 0}, NoJobListLock(), path_));
    EXPECT_EQ(ReadMarginsFile(path_), (Margins{3, 5}));

    Write(MarginsText(Margins{3, 5}) + std::string(5000, ' '));
    EXPECT_EQ(ReadMarginsFile(path_), Margins{}) << "longer than a margins file can be";
    Write("\xEF\xBB\xBF" + MarginsText(Margins{3, 5}));
    EXPECT_EQ(ReadMarginsFile(path_), Margins{}) << "saved in UTF-8 with a byte-order mark";
}

}  // namespace
