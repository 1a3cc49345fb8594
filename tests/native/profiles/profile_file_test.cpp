/*
 * Checks how ParseProfileFile turns the bytes of a profile file into records: a line holding just
 * "&" starts a record, and seventeen field lines must follow in fixed order. One line that does
 * not match drops the whole record, and the search for the next marker goes on behind that line.
 * Most tests therefore start from a valid record built by the profile_text helpers and change a
 * single line, so that the number of records returned tells whether that line was accepted. The
 * file kind matters at the class line, where the user-defined kind refuses other classes.
 */
#include "profiles/profile_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/profile_text.h"

namespace {

using profile_text::Lines;
using profile_text::Record;

// Keeps the order of the records, so comparing the result checks order and number as well as the
// names.
std::vector<std::string> Names(const std::vector<ProfileRecord>& records) {
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(r.Class + "|" + r.Name);
    return out;
}

// Parses and reduces to "Class|Name" in one step, for tests that ask which records survive and not
// what their values are.
std::vector<std::string> ParseNames(const std::string& bytes,
                                    ProfileFileKind kind = ProfileFileKind::Default) {
    return Names(ParseProfileFile(bytes, kind));
}

using V = std::vector<std::string>;

// The comment line before the marker is skipped as ordinary text. Each field has a value of its
// own kind, including a negative number, a leading plus sign and a fraction.
TEST(ProfileFile, ReadsAllSeventeenFields) {
    const std::string bytes =
        "; profiles\r\n"
        "&\r\n"
        "<Class>=DVD\r\n"
        "<Name>=High Quality\r\n"
        "<Description>=Best\\nfor archives\r\n"
        "<OutputType>=2\r\n"
        "<VBitRate>=8000000\r\n"
        "<VQualityLevel>=-3\r\n"
        "<VPictureSize>=7\r\n"
        "<VPictureRate>=29.97\r\n"
        "<VBPicture>=2\r\n"
        "<VPPicture>=4\r\n"
        "<VPicturePattern>=IBBPBBPBBPBB\r\n"
        "<VPreProcessing>=1\r\n"
        "<VResize>=0\r\n"
        "<ALayer>=2\r\n"
        "<AMode>=3\r\n"
        "<ABitRate>=224\r\n"
        "<SpeedQualityIndicator>=+3\r\n";
    const auto records = ParseProfileFile(bytes, ProfileFileKind::Default);
    ASSERT_EQ(records.size(), 1u);
    const ProfileRecord& r = records[0];
    EXPECT_EQ(r.Class, "DVD");
    EXPECT_EQ(r.Name, "High Quality");
    // The parser leaves the backslash and the "n" as two characters; turning them into a line
    // break is not its job.
    EXPECT_EQ(r.Description, "Best\\nfor archives");
    EXPECT_EQ(r.OutputType, 2);
    EXPECT_EQ(r.VBitRate, 8000000);
    EXPECT_EQ(r.VQualityLevel, -3);
    EXPECT_EQ(r.VPictureSize, 7);
    // Compared exactly, so the parser must arrive at the same float the compiler gives for 29.97f.
    EXPECT_EQ(r.VPictureRate, 29.97f);
    EXPECT_EQ(r.VBPicture, 2);
    EXPECT_EQ(r.VPPicture, 4);
    EXPECT_EQ(r.VPicturePattern, "IBBPBBPBBPBB");
    EXPECT_EQ(r.VPreProcessing, 1);
    EXPECT_EQ(r.VResize, 0);
    EXPECT_EQ(r.ALayer, 2);
    EXPECT_EQ(r.AMode, 3);
    EXPECT_EQ(r.ABitRate, 224);
    EXPECT_EQ(r.SpeedQualityIndicator, 3);
}

// Which records of a file survive: markers, the failed line used up, the end of the file.
TEST(ProfileFile, AcceptsOnlyWholeRecordsBehindAnExactMarker) {
    // Record gives a complete record with its marker and a final line end, whereas Fields gives
    // just the seventeen lines, so rows that test the marker put their own in front.
    const std::string a = Record("C", "A"), b = Record("C", "B");
    Lines shortRecord = profile_text::Fields("C", "X");
    // Ten of seventeen fields remain, so the file ends while the parser still waits for the
    // eleventh.
    shortRecord.resize(10);
    Lines secondIsMarker = profile_text::Fields("C", "X");
    // The marker takes the place of the name line. It is used up as a failed name, and the fields
    // behind it are passed over as plain text until the next "&".
    secondIsMarker[1] = "&";
    struct Case {
        const char* what;
        std::string bytes;
        V names;
    } cases[] = {
        {"text before, between and after records", "junk\n" + a + "more\n\n" + b + "tail", V{"C|A", "C|B"}},
        {"marker with a trailing space", "& \n" + profile_text::Join(profile_text::Fields("C", "A")) + b,
         V{"C|B"}},
        {"two ampersands", "&&\n" + profile_text::Join(profile_text::Fields("C", "A")), V{}},
        {"marker with text before it", " &\n" + profile_text::Join(profile_text::Fields("C", "A")), V{}},
        {"second line is a marker: that record is lost too", "&\n" + profile_text::Join(secondIsMarker) + b,
         V{"C|B"}},
        {"failed line is used up even when it is a marker",
         "&\n<Class>=C\n&\n" + profile_text::Join(profile_text::Fields("C", "A")), V{}},
        {"file ends inside a record", a + "&\n" + profile_text::Join(shortRecord), V{"C|A"}},
        {"file ends right after the marker", a + "&", V{"C|A"}},
        {"last line without line end", a.substr(0, a.size() - 1), V{"C|A"}},
        {"a new marker right after a dropped record", "&\n<Name>=x\n" + a, V{"C|A"}},
        {"CR LF line ends", "&\r\n" + profile_text::Join(profile_text::Fields("C", "A"), "\r\n"), V{"C|A"}},
        {"NUL ends a line's text",
         std::string("&\0junk\n", 7) + profile_text::Join(profile_text::Fields("C", "A")), V{"C|A"}},
        {"empty file", "", V{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNames(c.bytes), c.names) << c.what;
}

// For the three text fields the tag may stand anywhere in the line, and the value begins behind
// its first occurrence with blanks kept. The first line thus yields " DVD <Class>=2 ", and a name
// with nothing behind its tag is valid and empty.
TEST(ProfileFile, TextLinesTakeEverythingAfterTheirTag) {
    Lines f = profile_text::Fields("x", "x");
    f[0] = "garbage <Class>= DVD <Class>=2 ";
    f[1] = "<Name>=";
    f[2] = "Desc: <Description>=a\tb\\n";
    const auto records = ParseProfileFile("&\n" + profile_text::Join(f), ProfileFileKind::Default);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Class, " DVD <Class>=2 ");
    EXPECT_EQ(records[0].Name, "");
    EXPECT_EQ(records[0].Description, "a\tb\\n");

    // The tag itself must match exactly: other case, a blank inside or missing brackets all lose
    // the record.
    for (const char* bad : {"<class>=DVD", "<Class >=DVD", "Class=DVD"}) {
        // Rebuilt on each pass so that the class line is the one thing wrong with the record.
        f = profile_text::Fields("x", "x");
        f[0] = bad;
        EXPECT_TRUE(ParseProfileFile("&\n" + profile_text::Join(f), ProfileFileKind::Default).empty()) << bad;
    }
}

// One value line in an otherwise valid record: whether it matches and what it yields.
struct ValueCase {
    int line;  // 4..17
    const char* text;
    bool matches;
};

// Puts one line into an otherwise valid record and parses it. The result has one record if the
// line was accepted and none if it was not.
std::vector<ProfileRecord> WithLine(int line, const std::string& text) {
    Lines f = profile_text::Fields("C", "N");
    f[line - 1] = text;
    return ParseProfileFile("&\n" + profile_text::Join(f), ProfileFileKind::Default);
}

// Blanks are removed before the tag is compared, so " < V Bit Rate > = 4 000 000 " matches, but
// case still counts and nothing may precede the tag. Tabs are not removed: they are skipped before
// a value, and a pattern of nothing but a tab has no value. A number needs at least one digit, and
// text behind it is ignored.
TEST(ProfileFile, ValueLinesMatchWithSpacesRemovedAndTheTagFirst) {
    const ValueCase cases[] = {
        {5, "<VBitRate>=4000000", true},
        {5, " < V Bit Rate > = 4 000 000 ", true},
        {5, "<vbitrate>=4000000", false},
        {5, "x<VBitRate>=4000000", false},
        {5, "<VBitRate>=", false},
        {5, "<VBitRate>=-", false},
        {5, "<VBitRate>=+-1", false},
        {5, "<VBitRate>=abc", false},
        {5, "<VBitRate>=\t\t-12", true},
        {5, "<VBitRate>=12kbps", true},
        {4, "<VBitRate>=1", false},  // a tag on the wrong line
        {8, "<VPictureRate>=25", true},
        {8, "<VPictureRate>=.5", true},
        {8, "<VPictureRate>=.", false},
        {8, "<VPictureRate>=inf", false},
        {8, "<VPictureRate>=nan", false},
        {11, "<VPicturePattern>=", false},
        {11, "<VPicturePattern>=   ", false},
        {11, "<VPicturePattern>=\t", false},
        {11, "<VPicturePattern>=\tIBP", true},
        {17, "<SpeedQualityIndicator>=2", true},
        {17, "<SpeedQualityIndicator>", false},
    };
    // The rejected rows rely on the rest of the record being valid, so a missing record can be
    // blamed on this line.
    for (const auto& c : cases)
        EXPECT_EQ(WithLine(c.line, c.text).size(), c.matches ? 1u : 0u) << c.text;
}

// Looks at the value an accepted line yields, for whole numbers, fractions and words in turn.
TEST(ProfileFile, ScansValuesLikeTheirFormats) {
    struct IntCase {
        const char* text;
        std::int32_t value;
    } ints[] = {
        {"< VBitRate >= 4 000 000", 4000000},
        {"<VBitRate>=\t-12", -12},
        {"<VBitRate>=+7", 7},
        {"<VBitRate>=12kbps", 12},
        {"<VBitRate>=2147483647", 2147483647},
        {"<VBitRate>=-2147483648", std::numeric_limits<std::int32_t>::min()},
        // Longer runs wrap modulo 2^32, as the recorder's run-time does.
        {"<VBitRate>=2147483648", std::numeric_limits<std::int32_t>::min()},
        {"<VBitRate>=4294967297", 1},
        {"<VBitRate>=-4294967295", 1},
    };
    // The wrapped rows can be checked by hand: 4294967297 is 2^32 + 1 and leaves 1, and
    // -4294967295 is 1 - 2^32 and leaves 1 too.
    for (const auto& c : ints) {
        const auto r = WithLine(5, c.text);
        ASSERT_EQ(r.size(), 1u) << c.text;
        EXPECT_EQ(r[0].VBitRate, c.value) << c.text;
    }
    // The tag takes 11 characters, so the line has 1011 and is still read in one piece.
    const auto huge = WithLine(5, "<VBitRate>=" + std::string(1000, '9'));
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(huge[0].VBitRate, -1);  // 10^1000 - 1 is -1 modulo 2^32

    // "2 5" is 25 because the blank is gone before scanning. An exponent without digits is
    // dropped, so "1e" is 1, and "0x10" stops at the x and gives 0. A number too large becomes
    // infinity, although the word "inf" is refused.
    struct FloatCase {
        const char* text;
        float value;
    } floats[] = {
        {"<VPictureRate>=29.97", 29.97f},
        {"<VPictureRate>=2 5", 25.0f},
        {"<VPictureRate>=-1.5e1fps", -15.0f},
        {"<VPictureRate>=1e", 1.0f},
        {"<VPictureRate>=3.", 3.0f},
        {"<VPictureRate>=1e999", std::numeric_limits<float>::infinity()},
        {"<VPictureRate>=0x10", 0.0f},
    };
    for (const auto& c : floats) {
        const auto r = WithLine(8, c.text);
        ASSERT_EQ(r.size(), 1u) << c.text;
        EXPECT_EQ(r[0].VPictureRate, c.value) << c.text;
    }

    // Blanks vanish first, leading tabs are skipped and the next tab ends the word, so "IBBP" is
    // left of the row with a trailing x.
    struct WordCase {
        const char* text;
        const char* value;
    } words[] = {
        {"<VPicturePattern>=I B B P", "IBBP"},
        {"<VPicturePattern>=\t\tIBBP\tx", "IBBP"},
        {"<VPicturePattern>=IP\vBB", "IP\vBB"},  // only a tab ends the word
    };
    for (const auto& c : words) {
        const auto r = WithLine(11, c.text);
        ASSERT_EQ(r.size(), 1u) << c.text;
        EXPECT_EQ(r[0].VPicturePattern, c.value) << c.text;
    }
}

TEST(ProfileFile, LongLinesComeInPiecesOf1024) {
    // A description of exactly 1024 characters is followed by an empty line, which is not the
    // OutputType line: the record is dropped.
    Lines f = profile_text::Fields("C", "N");
    // The tag has 14 characters, so 1010 more fill the piece exactly and the line end is left over
    // for the next read.
    f[2] = "<Description>=" + std::string(1024 - 14, 'd');
    EXPECT_TRUE(ParseProfileFile("&\n" + profile_text::Join(f), ProfileFileKind::Default).empty());
    // One character less lets the line end fit behind the text: 1023 characters minus the tag
    // leave a description of 1009.
    f[2].pop_back();
    const auto records = ParseProfileFile("&\n" + profile_text::Join(f), ProfileFileKind::Default);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Description.size(), 1009u);

    // The longest class and name a file can give: 1024-character lines whose remainders, with no
    // line end between, are the next field lines.
    const std::string cls(1016, 'c'), name(1017, 'n');
    // "<Class>=" has 8 characters and "<Name>=" has 7, so 1016 and 1017 more make exactly 1024
    // each.
    f = profile_text::Fields(cls, name);
    // Joined by hand because a line end after the class or the name would be read as an empty line
    // and fail the next field. From the fourth field on, the ordinary line ends are back.
    const std::string joined = "&\n<Class>=" + cls + "<Name>=" + name + f[2] + "\n" +
                               profile_text::Join(Lines(f.begin() + 3, f.end()));
    const auto longest = ParseProfileFile(joined, ProfileFileKind::Default);
    ASSERT_EQ(longest.size(), 1u);
    EXPECT_EQ(longest[0].Class, cls);
    EXPECT_EQ(longest[0].Name, name);
}

// The class must equal "User Define" to the letter: neither lower case nor a trailing blank
// passes.
TEST(ProfileFile, UserDefFileAcceptsOnlyTheUserDefineClass) {
    const std::string bytes = Record("User Define", "Mine") + Record("DVD", "Theirs") +
                              Record("user define", "lower") + Record("User Define ", "trailing") +
                              Record("User Define", "Second");
    EXPECT_EQ(ParseNames(bytes, ProfileFileKind::UserDefined), (V{"User Define|Mine", "User Define|Second"}));
    // The same bytes under the default kind keep all five records, so the rejections above come
    // from the kind and not from the text.
    EXPECT_EQ(ParseNames(bytes, ProfileFileKind::Default).size(), 5u);

    // A record of another class is rejected at its class line, so an "&" right behind that line
    // starts a record; in "Default.prf" the same "&" fails the name line and is used up.
    const std::string bytes2 = "&\n<Class>=DVD\n" + Record("User Define", "U");
    EXPECT_EQ(ParseNames(bytes2, ProfileFileKind::UserDefined), V{"User Define|U"});
    EXPECT_EQ(ParseNames(bytes2, ProfileFileKind::Default), V{});
}

}  // namespace
