// The one door from a file's charset to the ANSI code page, in this lane's code page 1252.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/text_encoding.h"
#include "base/utf8_text_win.h"

namespace {

namespace te = text_encoding;

TEST(AnsiTextFrom, ConvertsFromTheFilesCodePageWithoutLookAlikes) {
    // The expected bytes hold for code page 1252, where é is the single byte E9; another ANSI code
    // page would give other results.
    ASSERT_EQ(GetACP(), 1252u);
    const struct {
        const char* what;
        std::string bytes;
        unsigned codePage;
        std::string ansi;
    } cases[] = {
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9",
         te::kUtf8, "Caf\xE9"},
        {"EUC-JP: kana 1252 cannot spell", "a\xA4\xA2 b", te::kEucJp, "a? b"},
        {"Shift_JIS: ASCII stays, kana does not", "News \x82\xA0", te::kShiftJis, "News ?"},
        {"UTF-8: no look-alike for a full-width A", "\xEF\xBC\xA1", te::kUtf8, "?"},
        {"as is", "Caf\xE9", te::kAsIs, "Caf\xE9"},
        {"the ANSI code page itself", "Caf\xE9", 1252, "Caf\xE9"},
        {"a code page this system lacks", "Caf\xE9", 59999, "Caf\xE9"},
        {"empty", "", te::kEucJp, ""},
    };
    // A character without a place in 1252 becomes one "?", however many bytes it had: two for the
    // kana, three for the full-width A. A code page number the system does not know gives the
    // bytes back as they came.
    for (const auto& c : cases)
        EXPECT_EQ(AnsiTextFrom(c.bytes, c.codePage), c.ansi) << c.what;
    // Without a declaration the UTF-8 rule decides.
    EXPECT_EQ(AnsiTextOf("Caf\xC3\xA9"), "Caf\xE9");
    // E9 with nothing after it is not valid UTF-8, so the text counts as ANSI already.
    EXPECT_EQ(AnsiTextOf("Caf\xE9"), "Caf\xE9");
}

TEST(ExactAnsiTextOf, GivesTheTextOnlyWhenEveryCharacterHasItsPlace) {
    ASSERT_EQ(GetACP(), 1252u);
    EXPECT_EQ(ExactAnsiTextOf("\xEF\xBB\xBF" "Caf\xC3\xA9"), "Caf\xE9");
    EXPECT_EQ(ExactAnsiTextOf("Caf\xE9"), "Caf\xE9") << "as is";
    // A lone byte-order mark is an empty text, which is still a result, unlike the nullopt below.
    EXPECT_EQ(ExactAnsiTextOf("\xEF\xBB\xBF"), "");
    EXPECT_EQ(ExactAnsiTextOf("Caf\xC3\xA9 \xE6\x9D\xB1"), std::nullopt) << "東 has no place in 1252";
    EXPECT_EQ(ExactAnsiTextOf("\xEF\xBC\xA1"), std::nullopt) << "no look-alike for a full-width A";
}

}  // namespace
