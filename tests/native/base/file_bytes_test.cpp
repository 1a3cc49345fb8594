/*
 * Checks ReadFileBytes and ReadTextFileBytes on real files in a temporary directory made anew for
 * each test. Both take a byte limit; the text form also drops the line that the limit cuts
 * through. A file that cannot be read gives no value, which is not the same as the empty string of
 * an empty file.
 */
#include "base/file_bytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class FileBytes : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/zrv-file-bytes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // rmdir removes a directory only when it is empty, so the file goes first.
        std::remove((dir_ + "/f").c_str());
        rmdir(dir_.c_str());
    }
    // Uses one file name throughout: a second call in the same test replaces what the first wrote.
    std::string Write(const std::string& bytes) {
        const std::string path = dir_ + "/f";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    std::string dir_;
};

TEST_F(FileBytes, ReadsEveryByteUpToTheLimit) {
    std::string bytes(10000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    const std::string path = Write(bytes);
    EXPECT_EQ(ReadFileBytes(path, 1 << 20), bytes);
    EXPECT_EQ(ReadFileBytes(path, 4097), bytes.substr(0, 4097));
    EXPECT_EQ(ReadFileBytes(path, 0), std::string());
    EXPECT_EQ(ReadFileBytes(Write(""), 100), std::string());
}

TEST_F(FileBytes, TextFileOverTheLimitEndsAfterItsLastCompleteLine) {
    const std::string path = Write("one\ntwo\r\nthree");
    EXPECT_EQ(ReadTextFileBytes(path, 100), "one\ntwo\r\nthree");  // within the limit: all of it
    EXPECT_EQ(ReadTextFileBytes(path, 14), "one\ntwo\r\nthree");
    // The line ends lie after bytes 4 and 9, the end of the text after 14. A limit of 12 falls
    // inside "three" and gives 9 bytes; 8 falls between CR and LF, so "two" is not complete and 4
    // bytes remain.
    EXPECT_EQ(ReadTextFileBytes(path, 12), "one\ntwo\r\n");
    EXPECT_EQ(ReadTextFileBytes(path, 9), "one\ntwo\r\n");
    EXPECT_EQ(ReadTextFileBytes(path, 8), "one\n");
    EXPECT_EQ(ReadTextFileBytes(path, 3), "");
    EXPECT_FALSE(ReadTextFileBytes(dir_ + "/missing", 10).has_value());
}

TEST_F(FileBytes, MissingFileOrDirectoryGiveNothing) {
    EXPECT_FALSE(ReadFileBytes(dir_ + "/missing", 100).has_value());
    EXPECT_FALSE(ReadFileBytes(dir_, 100).has_value());
    EXPECT_FALSE(ReadFileBytes("", 100).has_value());
}

}  // namespace
