// Which code page a guide file is read from: a byte-order mark, then a charset declared on a first
// "Content-type:" line (a list export's first part's when its own line declares none), then the
// UTF-8 rule.
#include "guide/entry_charset.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text_encoding.h"

namespace {

namespace te = text_encoding;

TEST(EntryCharset, SingleEntriesByMarkDeclarationAndContent) {
    const std::string sjisName = "\x95\x5C\x8E\xA6";  // 表示 in code page 932
    const std::string utf8Name = "\xE8\xA1\xA8\xE7\xA4\xBA";
    // Starts with the line end that closes whatever first line is put before it. The station in
    // code page 932 is not valid UTF-8, so the UTF-8 rule alone would give kAsIs.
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
    // In several rows content and declaration disagree, so the result shows which one was
    // followed. UTF-8 content declared as iso-2022-jp gives kAsIs: an unknown charset still counts
    // as a declaration and ends the search before the UTF-8 rule.
    for (const auto& c : cases)
        EXPECT_EQ(EntryTextCodePage(c.bytes), c.codePage) << c.what;
}

TEST(EntryCharset, ListExportsTakeOneCharsetForTheWholeFile) {
    const std::string utf8Name = "\xE8\xA1\xA8\xE7\xA4\xBA";
    const std::string sjisName = "\x95\x5C\x8E\xA6";
    // Builds a list export: its own first line, the boundary, a first part that opens with
    // partLine and holds the station, then a second part that declares utf-8. That last
    // declaration must not count.
    auto list = [](const std::string& firstLine, const std::string& partLine, const std::string& station) {
        return firstLine + "\r\nboundary: --b\r\n\r\n--b\r\n" + partLine +
               "\r\nversion: 1\r\nstation: " + station +
               "\r\n--b\r\nContent-type: application/x-tv-program-info; charset=utf-8\r\n--b--\r\n";
    };
    // This media type marks the file as a list. With the single-entry type the same layout is
    // taken as one entry, and the charset of the first part is ignored.
    const std::string multi = "Content-type: application/x-multi-tv-program-info";
    const struct {
        const char* what;
        std::string bytes;
        unsigned codePage;
    } cases[] = {
        {"the list's own declaration",
         list(multi + "; charset=euc-jp", "Content-type: a/b; charset=utf-8", sjisName), te::kEucJp},
        {"none on line 1: the first part's",
         list(multi, "Content-type: application/x-tv-program-info; charset=Shift_JIS", utf8Name),
         te::kShiftJis},
        {"the first part's, never a later part's", list(multi, "version: 1", sjisName), te::kAsIs},
        {"neither declares: the UTF-8 rule", list(multi, "version: 1", utf8Name), te::kUtf8},
        {"a byte-order mark outranks both", "\xEF\xBB\xBF" + list(multi + "; charset=euc-jp", "x", sjisName),
         te::kUtf8},
        {"a single entry never looks further than line 1",
         list("Content-type: application/x-tv-program-info", "Content-type: a/b; charset=euc-jp", sjisName),
         te::kAsIs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryTextCodePage(c.bytes), c.codePage) << c.what;
}

}  // namespace
