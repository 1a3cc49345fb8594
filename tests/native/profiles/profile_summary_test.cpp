/*
 * Checks the texts shown for a profile. ProfileSummaryLines gives nine lines in fixed order, each
 * a translated label directly followed by its value, and the tests address them by index.
 * ProfileDescriptionText translates the description unless the class is "User Define" and then
 * turns each backslash followed by "n" into a line break. EscapeMessageInserts prepares text for a
 * message formatter by doubling the percent sign of a numbered insert. A fake translator with
 * chosen entries shows which texts are looked up at all.
 */
#include "profiles/profile_summary.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/support/fake_translator.h"
#include "support/code_pages.h"

namespace {

using V = std::vector<std::string>;

// The starting point for the tests, which change one or a few fields of a copy. The quality level
// is set as well, although a positive bit rate hides it, so that a switch to constant quality has
// a value to show.
ProfileRecord Profile() {
    ProfileRecord p;
    p.Class = "DVD";
    p.Name = "High";
    p.VBitRate = 4000000;
    p.VQualityLevel = 77;
    p.VPictureSize = 7;
    p.VPictureRate = 29.97f;
    p.VPicturePattern = "IBBP";
    p.ALayer = 2;
    p.AMode = 3;
    p.ABitRate = 224;
    p.SpeedQualityIndicator = 2;
    return p;
}

// A translator without entries gives each text back unchanged. The labels carry no separator of
// their own, so any colon or blank before a value has to come from the translation.
TEST(ProfileSummary, UntranslatedLabelsRunIntoTheirValues) {
    const FakeTranslator none;
    EXPECT_EQ(ProfileSummaryLines(Profile(), none), (V{
                                                        "VideoCompressConstantBitRate",
                                                        "VideoBitRate4000 kbps",
                                                        "FrameSize720x480",
                                                        "FrameRate29.970 fps",
                                                        "GOPPatternIBBP",
                                                        "AudioCompressLayer II",
                                                        "AudioModeJointStereo",
                                                        "AudioBitRate224 kbps",
                                                        "SpeedQualityIndi2",
                                                    }));
}

TEST(ProfileSummary, TranslatesLabelsAndWordsButNotCodesTexts) {
    // The entries marked WRONG are traps: frame sizes, layer names and the speed digit must reach
    // the screen without being looked up. Words such as ConstantQuality and Mono do go through the
    // translator.
    const FakeTranslator t({{"VideoCompress", "Video: "},
                            {"ConstantQuality", "CQ"},
                            {"VideoQuality", "Quality: "},
                            {"FrameSize", "Size: "},
                            {"As Source", "WRONG"},
                            {"AudioCompress", "Audio: "},
                            {"Layer I", "WRONG"},
                            {"AudioMode", "Mode: "},
                            {"Mono", "Mono (1 ch)"},
                            {"SpeedQualityIndi", "SQ: "},
                            {"1", "WRONG"}});
    ProfileRecord p = Profile();
    // Zero selects constant quality, which changes both the first line and the second.
    p.VBitRate = 0;
    p.VPictureSize = 0;
    p.ALayer = 1;
    p.AMode = 0;
    p.SpeedQualityIndicator = 1;
    const V lines = ProfileSummaryLines(p, t);
    EXPECT_EQ(lines[0], "Video: CQ");
    EXPECT_EQ(lines[1], "Quality: 77");
    EXPECT_EQ(lines[2], "Size: As Source");
    EXPECT_EQ(lines[5], "Audio: Layer I");
    EXPECT_EQ(lines[6], "Mode: Mono (1 ch)");
    EXPECT_EQ(lines[8], "SQ: 1");
}

// One field changed from Profile(): the line it shows.
TEST(ProfileSummary, ValueTexts) {
    const FakeTranslator none;
    // A constant known at compile time, so the lambda below can use it without capturing it. A
    // lambda with a capture would not convert to the plain function pointer in the table.
    const int kMin = std::numeric_limits<int>::min();
    struct Case {
        void (*change)(ProfileRecord&);
        // Counted from 0, in the order of the summary: 1 is bit rate or quality, 5 the audio layer
        // and 8 the speed indicator.
        std::size_t line;
        const char* text;
    } cases[] = {
        {[](ProfileRecord& p) { p.VBitRate = 999; }, 1, "VideoBitRate0 kbps"},
        {[](ProfileRecord& p) { p.VBitRate = 1; }, 0, "VideoCompressConstantBitRate"},
        {[](ProfileRecord& p) { p.VBitRate = 0; }, 0, "VideoCompressConstantQuality"},
        {[](ProfileRecord& p) { p.VBitRate = 0; }, 1, "VideoQuality77"},
        {[](ProfileRecord& p) { p.VBitRate = -5; }, 1, "VideoQuality77"},
        {[](ProfileRecord& p) { p.VBitRate = std::numeric_limits<int>::max(); }, 1,
         "VideoBitRate2147483 kbps"},
        {[](ProfileRecord& p) { p.VBitRate = std::numeric_limits<int>::min(); }, 1, "VideoQuality77"},
        {[](ProfileRecord& p) { p.VPictureRate = 25.0f; }, 3, "FrameRate25.000 fps"},
        {[](ProfileRecord& p) { p.VPictureRate = 5.0f; }, 3, "FrameRate5.000 fps"},
        {[](ProfileRecord& p) { p.VPictureRate = -0.5f; }, 3, "FrameRate-0.500 fps"},
        {[](ProfileRecord& p) { p.VPictureSize = 1; }, 2, "FrameSize176x144(QCIF)"},
        {[](ProfileRecord& p) { p.VPictureSize = 8; }, 2, "FrameSize"},
        {[](ProfileRecord& p) { p.VPictureSize = -1; }, 2, "FrameSize"},
        {[](ProfileRecord& p) { p.ALayer = 1; }, 5, "AudioCompressLayer I"},
        {[](ProfileRecord& p) { p.ALayer = 0; }, 5, "AudioCompressLayer II"},
        {[](ProfileRecord& p) { p.AMode = 2; }, 6, "AudioModeDual"},
        {[](ProfileRecord& p) { p.AMode = 4; }, 6, "AudioMode"},
        {[](ProfileRecord& p) { p.AMode = -1; }, 6, "AudioMode"},
        {[](ProfileRecord& p) { p.ABitRate = kMin; }, 7, "AudioBitRate-2147483648 kbps"},
        {[](ProfileRecord& p) { p.SpeedQualityIndicator = 0; }, 8, "SpeedQualityIndi0"},
        {[](ProfileRecord& p) { p.SpeedQualityIndicator = 4; }, 8, "SpeedQualityIndi"},
        {[](ProfileRecord& p) { p.VPicturePattern = "I"; }, 4, "GOPPatternI"},
    };
    // Bit rates are divided by 1000 without rounding, so 999 shows as 0 kbps and yet counts as
    // constant bit rate, as does 1. Zero and negative rates show the quality instead. A frame
    // size, audio mode or speed code outside its table leaves the bare label, but layer 0 shows as
    // Layer II.
    for (const auto& c : cases) {
        ProfileRecord p = Profile();
        c.change(p);
        const V lines = ProfileSummaryLines(p, none);
        // Stops before the index below if a line is missing, since a short result would be read
        // out of range.
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[c.line], c.text) << "expected " << c.text;
    }
    ProfileRecord big = Profile();
    big.VPictureRate = std::numeric_limits<float>::max();
    // The largest float has 39 digits before the point; ".000" and " fps" add four characters
    // each. The line must hold them all without being cut.
    EXPECT_EQ(ProfileSummaryLines(big, none)[3].size(), std::string("FrameRate").size() + 39 + 4 + 4);
}

TEST(ProfileSummary, DescriptionText) {
    // The key contains the backslash and "n" as stored, which shows that translation comes first.
    // The break in the translated text is converted afterwards.
    const FakeTranslator t({{"Key\\nof DVD", "Line one\\nline two"}, {"Plain", "Translated"}});
    struct Case {
        const char* cls;
        const char* description;
        const char* text;
    } cases[] = {
        {"DVD", "first\\nsecond", "first\nsecond"},
        {"DVD", "ends\\n", "ends\n"},
        {"DVD", "\\n\\n", "\n\n"},
        {"DVD", "tab\\tstays", "tab\\tstays"},
        {"DVD", "upper\\N", "upper\\N"},
        {"DVD", "\\\\n", "\\\n"},
        {"DVD", "trailing\\", "trailing\\"},
        {"DVD", "100%1 sure %n", "100%1 sure %n"},
        {"DVD", "", ""},
        {"DVD", "Key\\nof DVD", "Line one\nline two"},
        {"DVD", "Plain", "Translated"},
        {"User Define", "Plain", "Plain"},
        {"User Define", "mine\\nonly", "mine\nonly"},
        {"User Define ", "Plain", "Translated"},
        {"user define", "Plain", "Translated"},
    };
    // Two backslashes before an "n" leave one backslash and a line break, because the second one
    // pairs with the "n". Percent signs pass through unchanged. The class comparison is exact, so
    // "User Define " with a trailing blank is translated like any other class.
    for (const auto& c : cases) {
        ProfileRecord p = Profile();
        p.Class = c.cls;
        p.Description = c.description;
        EXPECT_EQ(ProfileDescriptionText(p, t), c.text) << c.cls << ": " << c.description;
    }
}

// Code page 932: a character's second byte 0x5C followed by "n" is no line-break escape.
TEST(ProfileSummary, DescriptionTextKeepsDoubleByteCharactersWhole) {
    // Has to be set before the descriptions are converted, because the code page decides which
    // bytes begin a two-byte character.
    const code_pages::ScopedSystemCodePage cp932(code_pages::Cp932());
    const FakeTranslator none;
    // The first literal is split before "F" because a hex escape takes in all hex digits that
    // follow. In the third row the first 0x5C belongs to a character and the second one starts a
    // real escape. A lead byte with nothing behind it is dropped from the result.
    struct Case {
        const char* description;
        const char* text;
    } cases[] = {
        {"\x95\x5Cn\x8Am\x94" "F\\n\x93\xF1\x8Ds\x96\xDA", "\x95\x5Cn\x8Am\x94" "F\n\x93\xF1\x8Ds\x96\xDA"},
        {"\x94\x5Cn", "\x94\x5Cn"},
        {"\x94\x5C\\n", "\x94\x5C\n"},
        {"ends in a lead byte\x95", "ends in a lead byte"},
    };
    for (const auto& c : cases) {
        ProfileRecord p = Profile();
        p.Class = "User Define";
        p.Description = c.description;
        EXPECT_EQ(ProfileDescriptionText(p, none), c.text) << c.description;
    }
}

// Only a percent sign before a digit is doubled; "%n" and the like stay, as does one at the end.
// Pairs are taken from the left: in "%%%1" the first two are already an escape, and the third is
// doubled to give "%%%%1".
TEST(ProfileSummary, EscapesInsertsButNotTheFormattersEscapes) {
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"100%1 sure", "100%%1 sure"},
        {"%9%0", "%%9%%0"},
        {"%1!d!", "%%1!d!"},
        {"%%1", "%%1"},  // "%%" is the formatter's own escape; the 1 is plain text
        {"%%%1", "%%%%1"},
        {"a%nb%r%t%.%!% ", "a%nb%r%t%.%!% "},
        {"ends in %", "ends in %"},
        {"no percent", "no percent"},
    };
    // The comparison is on the escaped text itself; no formatter runs here.
    for (const auto& c : cases)
        EXPECT_EQ(EscapeMessageInserts(c.text), c.escaped) << c.text;
}

}  // namespace
