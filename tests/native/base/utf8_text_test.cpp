// Which files are taken for UTF-8: a byte-order mark, or valid UTF-8 with a multi-byte sequence; text
// in code page 932 or 1252 is not.
#include "base/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Text, TellsUtf8FromTheAnsiCodePages) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"a byte-order mark, then ASCII", "\xEF\xBB\xBFStation: ARD", true},
        {"a byte-order mark alone", "\xEF\xBB\xBF", true},
        {"Japanese in UTF-8", "Station: \xE8\xA1\xA8\xE7\xA4\xBA", true},  // 表示
        {"a four-byte sequence", "\xF0\x9F\x93\xBA tv", true},
        {"ASCII only: the code page's own", "Station: ARD\r\n", false},
        {"empty", "", false},
        {"Japanese in code page 932", "Station: \x95\x5C\x8E\xA6", false},
        {"Latin in code page 1252", "Caf\xE9 Cr\xE8me", false},
        {"932 that starts like UTF-8 but breaks off", "\xE3\x81", false},
        {"an overlong slash", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a lone continuation byte", "ab\x80", false},
        {"valid UTF-8, then one byte that is not", "\xE8\xA1\xA8\xFF", false},
    };
    // A sequence must be whole and in its shortest form: E3 81 lacks its third byte, C0 AF and E0
    // 80 AF are long forms of 2F, ED A0 80 is U+D800 and F4 90 80 80 would be U+110000. One bad
    // byte is enough, even after a valid character. Plain ASCII counts as not UTF-8, since nothing
    // in it tells the encodings apart.
    for (const Case& c : cases)
        EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8) << c.what;
}

TEST(Utf8Text, OnlyALeadingByteOrderMarkIsRemoved) {
    EXPECT_EQ(WithoutUtf8Bom("\xEF\xBB\xBFStation"), "Station");
    EXPECT_EQ(WithoutUtf8Bom("Station\xEF\xBB\xBF"), "Station\xEF\xBB\xBF");
    // Two of the mark's three bytes are no mark and stay.
    EXPECT_EQ(WithoutUtf8Bom("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
