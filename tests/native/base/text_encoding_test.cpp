// Charset names and their code pages, and the "key: value" lines and Content-type lines that
// guide files begin with.
#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "base/ascii_case.h"
#include "base/content_type.h"
#include "base/keyed_line.h"
#include "support/code_pages.h"

namespace {

namespace te = text_encoding;

TEST(TextEncoding, CharsetNamesAndTheirAliases) {
    const std::pair<const char*, unsigned> cases[] = {
        {"shift_jis", te::kShiftJis},
        {"Shift_JIS", te::kShiftJis},
        {"shift-jis", te::kShiftJis},
        {"x-sjis", te::kShiftJis},
        {"SJIS", te::kShiftJis},
        {"windows-31j", te::kShiftJis},
        {"CP932", te::kShiftJis},
        {"euc-jp", te::kEucJp},
        {"X-EUC-JP", te::kEucJp},
        {"utf-8", te::kUtf8},
        {"UTF-8", te::kUtf8},
        {"iso-2022-jp", te::kAsIs},
        {"", te::kAsIs},
        {"shift_jis2", te::kAsIs},
        {"utf-16", te::kAsIs},
    };
    for (const auto& [name, codePage] : cases)
        EXPECT_EQ(CodePageOfCharset(name), codePage) << name;
}

TEST(TextEncoding, KeyedLinesAndContentTypes) {
    const std::optional<KeyedLine> keyed = SplitKeyedLine(" \tStart Time \t:  20:30 \t");
    ASSERT_TRUE(keyed);
    EXPECT_EQ(keyed->key, "Start Time");
    EXPECT_EQ(keyed->value, "20:30");  // the first colon splits
    EXPECT_FALSE(SplitKeyedLine("no colon here"));
    EXPECT_TRUE(EqualsIgnoringAsciiCase("Program-Title", "program-TITLE"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("program-title", "program-titl"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC9", "\xE9"));  // only ASCII letters fold

    // In code page 932 a colon is found by whole characters.
    const code_pages::ScopedSystemCodePage cp932(code_pages::Cp932());
    const std::optional<KeyedLine> japanese = SplitKeyedLine("\x83\x5C\x83t\x83g: x");  // ソフト
    ASSERT_TRUE(japanese);
    EXPECT_EQ(japanese->key, "\x83\x5C\x83t\x83g");
    // Blanks at the end go; a tab that is the second byte of a pair stays with its lead byte.
    EXPECT_EQ(TrimBlanks(" \x83\x5C\x83t\x83g \t "), "\x83\x5C\x83t\x83g");
    EXPECT_EQ(TrimBlanks("a\x83\t\t"), "a\x83\t");

    const std::optional<ContentType> type =
        ParseContentTypeLine("Content-Type: application/x-tv-program-info");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->mediaType, "application/x-tv-program-info");
    EXPECT_FALSE(type->charset);
    EXPECT_FALSE(ParseContentTypeLine("Content-typo: a/b; charset=utf-8"));
}

}  // namespace
