// Which code page an entry file is read from: a byte-order mark, then a charset declared on a first
// "Content-type:" line, then the UTF-8 rule; and the "key: value" lines that such a declaration is.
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

TEST(TextEncoding, EntryFilesByMarkDeclarationAndContent) {
    const std::string sjisName = "\x95\x5C\x8E\xA6";  // 表示 in code page 932
    const std::string utf8Name = "\xE8\xA1\xA8\xE7\xA4\xBA";
    const std::string rest = "\nversion: 2\nstation: " + sjisName + "\n";
    const struct {
        const char* what;
        std::string bytes;
        unsigned codePage;
    } cases[] = {
        {"declared Shift_JIS", "Content-type: application/x-tv-program-info; charset=shift_jis" + rest,
         te::kShiftJis},
        {"declared with CR LF",
         "Content-type: application/x-tv-program-info; charset=shift_jis\r\nversion: 1", te::kShiftJis},
        {"key and parameter in other cases, blanks, quotes",
         "CONTENT-TYPE :application/x-tv-program-digital-info ;  Charset = \"EUC-JP\" " + rest, te::kEucJp},
        {"a parameter before the charset", "Content-type: text/plain; format=flowed; charset=utf-8" + rest,
         te::kUtf8},
        {"declared UTF-8 with UTF-8 content", "Content-type: a/b; charset=utf-8\nstation: " + utf8Name,
         te::kUtf8},
        {"an unknown charset: as it is, though the content is UTF-8",
         "Content-type: a/b; charset=iso-2022-jp\nstation: " + utf8Name, te::kAsIs},
        {"declared Shift_JIS wins over content that is also valid UTF-8",
         "Content-type: a/b; charset=sjis\nstation: " + utf8Name, te::kShiftJis},
        {"a byte-order mark wins over the declaration",
         "\xEF\xBB\xBF"
         "Content-type: a/b; charset=shift_jis\n",
         te::kUtf8},
        {"no charset parameter: the UTF-8 rule",
         "Content-type: application/x-tv-program-info\nstation: " + utf8Name, te::kUtf8},
        {"no Content-type line: the UTF-8 rule", "version: 2\nstation: " + utf8Name, te::kUtf8},
        {"no Content-type line, 932 content", "version: 2\nstation: " + sjisName, te::kAsIs},
        {"a charset on line 2 does not count", "version: 2\nContent-type: a/b; charset=euc-jp\n", te::kAsIs},
        {"a charset outside a Content-type line does not count", "Station: x; charset=euc-jp\n", te::kAsIs},
        {"empty", "", te::kAsIs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryTextCodePage(c.bytes), c.codePage) << c.what;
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
