#include "schedule/default_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DefaultFileName, ComposesDirectoryNameAndSelections) {
    struct Case {
        const char* what;
        std::string dir, name;
        int channel, day, hour, minute;
        std::string expected;
    } cases[] = {
        {"channel 9, day 15, 20:30", "C:\\Rec", "News", 7, 14, 20, 30, "C:\\Rec\\News_CH_009_D15_20_30.mpg"},
        {"nothing selected", "C:\\Rec", "News", -1, -1, -1, -1, "C:\\Rec\\News_CH_001_D00_-1_-1.mpg"},
        {"no entry file, no directory", "", "", -1, -1, -1, -1, "\\_CH_001_D00_-1_-1.mpg"},
        {"directory ending in a backslash gets no second one", "D:\\Video\\", "a", 0, 0, 0, 0,
         "D:\\Video\\a_CH_002_D01_00_00.mpg"},
        {"only one backslash is looked at", "D:\\\\", "a", 0, 0, 0, 0, "D:\\\\a_CH_002_D01_00_00.mpg"},
        {"last items of every list", "R", "b", 122, 30, 23, 59, "R\\b_CH_124_D31_23_59.mpg"},
        {"the directory is not mended", "C:/Rec:x", "c", 0, 0, 0, 0, "C:/Rec:x\\c_CH_002_D01_00_00.mpg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultFileName(c.dir, c.name, c.channel, c.day, c.hour, c.minute), c.expected) << c.what;
    }
}

TEST(DefaultFileName, ProgramNameCannotLeaveTheDirectoryOrBreakTheName) {
    struct Case {
        std::string name, part;
    } cases[] = {
        {"..\\..\\Windows\\x", ".._.._Windows_x"},
        {"../../etc/x", ".._.._etc_x"},
        {"Who Wants to Be a Millionaire?", "Who Wants to Be a Millionaire_"},
        {"Law: Special Unit", "Law_ Special Unit"},
        {"a*b\"c<d>e|f", "a_b_c_d_e_f"},
        {"tab\there\r\nand \x01\x1f", "tab_here__and __"},
        {"kept: . , ; ' ! \x7f \x83\x41 \xff", "kept_ . , ; ' ! \x7f \x83\x41 \xff"},
        // Byte-wise: a double-byte character whose trail byte is 0x5C is changed, never a separator.
        {"\x83\x5c", "\x83_"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeFileNamePart(c.name), c.part) << c.name;
        EXPECT_EQ(DefaultFileName("C:\\Rec", c.name, 7, 14, 20, 30),
                  "C:\\Rec\\" + c.part + "_CH_009_D15_20_30.mpg")
            << c.name;
    }
}

TEST(DefaultFileName, IsCutTo1023Bytes) {
    const std::string name(2000, 'n');
    const std::string full = "C:\\Rec\\" + name + "_CH_009_D15_20_30.mpg";
    EXPECT_EQ(DefaultFileName("C:\\Rec", name, 7, 14, 20, 30), full.substr(0, 1023));
    // 1023 bytes exactly stay whole.
    const std::string fits(1023 - 7 - 21, 'n');
    EXPECT_EQ(DefaultFileName("C:\\Rec", fits, 7, 14, 20, 30).size(), 1023u);
    EXPECT_EQ(DefaultFileName("C:\\Rec", fits, 7, 14, 20, 30).substr(1023 - 4), ".mpg");
    // A directory alone longer than the field.
    EXPECT_EQ(DefaultFileName(std::string(3000, 'd'), "x", 0, 0, 0, 0), std::string(1023, 'd'));
}

TEST(DefaultFileName, ExtremeIndicesDoNotOverflow) {
    EXPECT_EQ(DefaultFileName("R", "x", 2147483647, 2147483647, -2147483647 - 1, 0),
              "R\\x_CH_2147483649_D2147483648_-2147483648_00.mpg");
}

}  // namespace
