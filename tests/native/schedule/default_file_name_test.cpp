/*
 * Checks how the default recording path is put together from a directory, a program name and the
 * form's list indices. The name first goes through SafeFileNamePart, which replaces characters
 * that a Windows file name cannot hold, and the finished path is then limited to 1023 bytes. The
 * later cases repeat this under code page 932, where one character may take two bytes.
 */
#include "schedule/default_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "support/code_pages.h"

namespace {

// Channel index 7 gives 009 and day index 14 gives D15, so the channel is the index plus two and
// the day the index plus one. With -1 for nothing selected the same sums give 001 and D00, while
// hour and minute are printed as -1.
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

// Separators, wildcards, quotes and control characters each become one underscore, so a name
// cannot add a directory level. Dots stay, because ".." without a separator beside it is only
// text.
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
        // The whole path is checked too, to show that DefaultFileName applies the same cleaning to
        // the name.
        EXPECT_EQ(DefaultFileName("C:\\Rec", c.name, 7, 14, 20, 30),
                  "C:\\Rec\\" + c.part + "_CH_009_D15_20_30.mpg")
            << c.name;
    }
}

TEST(DefaultFileName, IsCutTo1023Bytes) {
    const std::string name(2000, 'n');
    const std::string full = "C:\\Rec\\" + name + "_CH_009_D15_20_30.mpg";
    // The cut simply takes the end off: "C:\\Rec\\" uses 7 bytes, so 1016 of the 2000 letters
    // remain and neither the selections nor ".mpg" survive.
    EXPECT_EQ(DefaultFileName("C:\\Rec", name, 7, 14, 20, 30), full.substr(0, 1023));
    // 1023 bytes exactly stay whole.
    const std::string fits(1023 - 7 - 21, 'n');
    EXPECT_EQ(DefaultFileName("C:\\Rec", fits, 7, 14, 20, 30).size(), 1023u);
    EXPECT_EQ(DefaultFileName("C:\\Rec", fits, 7, 14, 20, 30).substr(1023 - 4), ".mpg");
    // A directory alone longer than the field.
    EXPECT_EQ(DefaultFileName(std::string(3000, 'd'), "x", 0, 0, 0, 0), std::string(1023, 'd'));
}

// Code page 932: characters whose second byte is 0x5C ("\\") or 0x7C ("|") stay whole.
TEST(DefaultFileName, KeepsDoubleByteCharactersWhole) {
    // The code page is replaced only while this object lives, so it must stay in scope until the
    // loop is done.
    const code_pages::ScopedSystemCodePage cp932(code_pages::Cp932());
    const std::string hyo = "\x95\x5C";                      // a character ending in the byte of "\\"
    const std::string recordings = "C:\\\x98^\x89\xE6";  // C:\<two characters>
    const std::string tail = "_CH_002_D01_00_00.mpg";
    struct Case {
        const char* what;
        std::string dir, name, expected;
    } cases[] = {
        {"second bytes 0x5C and 0x7C are no separators",
         "C:\\Rec", "\x83\x5C\x83t\x83g\x95\x5C\x8E\xA6: \x94\x5C\x97\xCD/\x83" "e\x83\x7C",
         "C:\\Rec\\\x83\x5C\x83t\x83g\x95\x5C\x8E\xA6_ \x94\x5C\x97\xCD_\x83" "e\x83\x7C" + tail},
        {"a directory ending in such a character gets its separator", recordings + "\\" + hyo, "a",
         recordings + "\\" + hyo + "\\a" + tail},
        {"a directory ending in a separator gets no second one", recordings + "\\", "a", recordings + "\\a" + tail},
        {"a lead byte alone at the end of the directory is left out", "C:\\Rec\x95", "a", "C:\\Rec\\a" + tail},
        {"a lead byte alone at the end of the name is left out", "C:", "a\x95", "C:\\a" + tail},
        {"the cut at 1023 bytes falls before a character it would split", "D:", std::string(1019, 'a') + hyo,
         "D:\\" + std::string(1019, 'a')},
        {"a character that ends at byte 1023 stays", "D:", std::string(1018, 'a') + hyo,
         "D:\\" + std::string(1018, 'a') + hyo},
    };
    // The two cases at the limit differ by one letter. "D:\\" and 1019 letters make 1022 bytes, so
    // a two-byte character would end at 1024 and is dropped whole. With 1018 letters it ends at
    // 1023 and stays.
    for (const auto& c : cases)
        EXPECT_EQ(DefaultFileName(c.dir, c.name, 0, 0, 0, 0), c.expected) << c.what;
}

// The largest int plus two is 2147483649 and plus one is 2147483648, so the sums must be made in a
// type wider than a 32-bit int. The smallest int is written as a subtraction because 2147483648
// itself does not fit in one.
TEST(DefaultFileName, ExtremeIndicesDoNotOverflow) {
    EXPECT_EQ(DefaultFileName("R", "x", 2147483647, 2147483647, -2147483647 - 1, 0),
              "R\\x_CH_2147483649_D2147483648_-2147483648_00.mpg");
}

}  // namespace
