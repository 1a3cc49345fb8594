// Characters of one or two bytes: where each ends, whether a text ends in "\", cuts that split no
// character, and replacements that touch single-byte characters only.
#include "base/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/code_pages.h"

namespace {

using namespace code_pages;

// Takes unsigned values so that bytes from 0x80 up need no cast, and keeps a 0 byte, since the
// length comes from the list.
std::string Bytes(std::initializer_list<unsigned char> b) {
    return std::string(b.begin(), b.end());
}

TEST(AnsiText, CharSizeKnowsTheLeadBytesOfEachCodePage) {
    struct Case {
        const char* what;
        AnsiCodePage cp;
        unsigned char first;
        std::size_t size;
    } cases[] = {
        {"932 first lead byte", Cp932(), 0x81, 2},      {"932 last of the first range", Cp932(), 0x9F, 2},
        {"932 first of the second range", Cp932(), 0xE0, 2}, {"932 last lead byte", Cp932(), 0xFC, 2},
        {"932 below the leads", Cp932(), 0x80, 1},      {"932 half-width kana", Cp932(), 0xA0, 1},
        {"932 half-width kana, last", Cp932(), 0xDF, 1}, {"932 above the leads", Cp932(), 0xFD, 1},
        {"936 first", Cp936(), 0x81, 2},                {"936 last", Cp936(), 0xFE, 2},
        {"949 last", Cp949(), 0xFE, 2},                 {"950 first", Cp950(), 0x81, 2},
        {"950 0xFF", Cp950(), 0xFF, 1},                 {"1252 0x95", Cp1252(), 0x95, 1},
        {"ASCII", Cp932(), 'A', 1},
    };
    for (const Case& c : cases) {
        // 0x5C and 0x7C are "\" and "|" when they stand alone; after a lead byte they belong to
        // the pair, and after the other first bytes here they must not stretch the character to
        // two.
        for (unsigned char second : {0x40, 0x5C, 0x7C, 0xFC}) {
            EXPECT_EQ(c.cp.CharSize(Bytes({c.first, second}), 0), c.size) << c.what << ", second byte " << int(second);
        }
        // With no second byte a lead byte counts as one, so a walk by CharSize cannot step past
        // the end of the text.
        EXPECT_EQ(c.cp.CharSize(Bytes({c.first}), 0), 1u) << c.what << ", alone at the end";
        // A 0 byte is no second byte, or the walk would pass over the terminator.
        EXPECT_EQ(c.cp.CharSize(Bytes({c.first, 0}), 0), 1u) << c.what << ", before a NUL";
    }
}

TEST(AnsiText, EndsWithLooksAtTheLastWholeCharacter) {
    const std::string hyo = "\x95\x5C";  // a character whose second byte is "\"
    struct Case {
        const char* what;
        AnsiCodePage cp;
        std::string text;
        bool endsInBackslash;
    } cases[] = {
        {"932, ends in a character with 0x5C", Cp932(), "C:\\" + hyo, false},
        {"932, a separator after it", Cp932(), "C:\\" + hyo + "\\", true},
        {"932, two such characters", Cp932(), hyo + hyo, false},
        {"932, a lone 0x5C after a pair", Cp932(), "\x95\x95\\", true},
        {"932, a trail byte in the lead range", Cp932(), "\x95\x95\x95\x5C", false},
        {"936", Cp936(), "\xB3\x5C", false},
        {"949", Cp949(), "\xB3\x5C", false},
        {"950", Cp950(), "\xB3\x5C", false},
        {"1252, the same bytes", Cp1252(), "C:\\" + hyo, true},
        {"empty", Cp932(), "", false},
        {"just a separator", Cp932(), "\\", true},
    };
    // The pairs have to be found from the front: 95 95 5C is the pair 95 95 and a separator, while
    // 95 95 95 5C is two pairs, yet both end in the bytes 95 5C.
    for (const Case& c : cases)
        EXPECT_EQ(c.cp.EndsWith(c.text, '\\'), c.endsInBackslash) << c.what;
}

TEST(AnsiText, CutSplitsNoCharacterAndDropsALoneLeadByte) {
    // The literal is split because \x5Cc would be read as one hex escape.
    const std::string text = "ab\x95\x5C" "c";  // a, b, a pair at bytes 2 and 3, c
    struct Case {
        std::size_t n;
        std::string cut932;
        std::string cut1252;
    } cases[] = {
        {0, "", ""},
        {2, "ab", "ab"},
        {3, "ab", "ab\x95"},  // N-1 of the pair's end
        {4, "ab\x95\x5C", "ab\x95\x5C"},
        {5, text, text},
        {6, text, text},
    };
    // For n = 3 the cut falls between 95 and 5C: 932 gives up the whole pair and returns 2 bytes,
    // 1252 knows no pairs and keeps 3. An n past the 5 bytes returns the whole text.
    for (const Case& c : cases) {
        EXPECT_EQ(Cp932().Cut(text, c.n), c.cut932) << c.n;
        EXPECT_EQ(Cp1252().Cut(text, c.n), c.cut1252) << c.n;
    }
    EXPECT_EQ(Cp932().Cut("ab\x95", 10), "ab") << "a lead byte alone at the end";
    // The length 5 is given because the string would otherwise end at the NUL.
    EXPECT_EQ(Cp932().Cut(std::string("ab\x95\0c", 5), 10), "ab") << "a lead byte before a NUL";
    EXPECT_EQ(Cp932().Cut("\x95\x95\x95", 10), "\x95\x95") << "a pair, then a lead byte alone";
}

TEST(AnsiText, ReplaceTouchesSingleByteCharactersOnly) {
    const std::string name = "\x83\x5C\x83t\x83g\x95\x5C\x8E\xA6: \x94\x5C\x97\xCD/\x83" "e|\x83\x7C\t";
    // The 5C in 83 5C, 95 5C and 94 5C and the 7C in 83 7C are second bytes and stay. The tab at
    // the end is not among the listed characters, yet with true it is replaced as well.
    EXPECT_EQ(Cp932().Replace(name, "\\/:|", true, '_'),
              "\x83\x5C\x83t\x83g\x95\x5C\x8E\xA6_ \x94\x5C\x97\xCD_\x83" "e_\x83\x7C_");
    // In 1252 the byte 95 is a character of its own, so the 5C after it is a real backslash and is
    // replaced.
    EXPECT_EQ(Cp1252().Replace("a\\b|\x95\x5C", "\\|", false, '_'), "a_b_\x95_");
}

}  // namespace
