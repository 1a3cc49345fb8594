// Guide list exports: which files are lists, where their parts lie, each part read as an entry of its
// own, and the bounds of hostile files.
#include "guide/multi_program_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guide/guide_entry.h"
#include "support/code_pages.h"

namespace {

const std::string kCrLf = "\r\n";

// A first-version part as a satellite guide's "my programs" export writes it.
std::string FirstVersionPart(const std::string& station, const std::string& date, const std::string& start,
                             const std::string& end, const std::string& title) {
    // This version is read by position, so the order of these lines and the exact text before each
    // value matter; a key added or moved here would shift what the reader picks up.
    return "Content-type: application/x-tv-program-info; charset=shift_jis\r\n"
           "version: 1\r\n"
           "station: " + station + "\r\n"
           "year: 2027\r\n"
           "month: 01\r\n"
           "date: " + date + "\r\n"
           "start: " + start + "\r\n"
           "end: " + end + "\r\n"
           "program-title: " + title + "\r\n"
           "genre: 16\r\n"
           "subgenre: 6\r\n"
           "\r\n"
           "A description.<BR>With a second line.\r\n"
           "\r\n";
}

// A second-version part as a TV viewer's "save entry" writes it.
std::string SecondVersionPart(const std::string& code, const std::string& name, const std::string& start,
                              const std::string& title) {
    // The date is fixed at 31 January, so the start alone decides the day: 19:00 stays on the
    // 31st, while 25:10 moves on to 1 February.
    return "Content-type: application/x-tv-program-digital-info; charset=shift_jis\r\n"
           "version: 2\r\n"
           "station: " + code + "\r\n"
           "station-name: " + name + "\r\n"
           "year: 2027\r\n"
           "month: 1\r\n"
           "date: 31\r\n"
           "start: " + start + "\r\n"
           "end: 27:05\r\n"
           "program-title: " + title + "\r\n"
           "program-id: 20714\r\n"
           "service-id: 101\r\n"
           "\r\n"
           "Restored.<BR>date: 03\r\n";
}

// The type goes in front of "; charset", so it can bring parameters of its own, such as a
// boundary. boundaryLine is a whole line with its line end; an empty string drops the line instead
// of leaving a blank one, which would end the header early.
std::string Header(const std::string& type = "application/x-multi-tv-program-info",
                   const std::string& boundaryLine = "boundary: XXBOUNDARYXX\r\n") {
    return "Content-type: " + type + "; charset=shift_jis\r\n" + "version: 1\r\n" + boundaryLine +
           "multi-program-title: My programs 2027-01-14\r\n"
           "\r\n";
}

// The boundary given here is only the one written between the parts. The header names its own, so
// a case that changes one without the other gets a list whose boundary lines don't match.
std::string List(const std::vector<std::string>& parts, const std::string& header = Header(),
                 const std::string& boundary = "XXBOUNDARYXX", bool closing = true) {
    std::string s = header;
    // A part has to end with its own line end, since the next boundary is appended directly and
    // counts only at the start of a line.
    for (const auto& part : parts)
        s += boundary + kCrLf + part;
    if (closing)
        s += boundary + "--" + kCrLf;
    return s;
}

// Reduces a list to its station names in order, so that one comparison checks the number of parts,
// their order and where each was split.
std::vector<std::string> Stations(const MultiProgramList& list) {
    std::vector<std::string> stations;
    for (const auto& p : list.programs)
        stations.push_back(p.station);
    return stations;
}

// Reads without a channel map. cutShort tells the reader that the text is only the beginning of a
// longer file, which decides what becomes of a last part without an end.
MultiProgramList Read(const std::string& text, bool cutShort = false) {
    return ReadMultiProgramFile(text, std::nullopt, std::nullopt, cutShort);
}

// The type has to match as a whole, in any case: "-info-x" is refused, while a semicolon straight
// after the type ends it and is accepted.
TEST(MultiProgramFile, IsRecognisedByItsFirstLineOnly) {
    const struct {
        const char* what;
        std::string text;
        bool multi;
    } cases[] = {
        {"first version", "Content-type: application/x-multi-tv-program-info\r\n", true},
        {"second version", "Content-type: application/x-multi-tv-program-digital-info; charset=euc-jp\n", true},
        {"any case", "CONTENT-TYPE: Application/X-Multi-TV-Program-Info;boundary=b\n", true},
        {"a single entry", "Content-type: application/x-tv-program-info\r\n", false},
        {"a keyed entry", "Content-type: application/x-tv-program-digital-info\r\n", false},
        {"on line 2", "version: 1\r\nContent-type: application/x-multi-tv-program-info\r\n", false},
        {"a longer type", "Content-type: application/x-multi-tv-program-info-x\r\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMultiProgramFile(c.text), c.multi) << c.what;
}

// Five programs of both versions, as the exports lay them out: each part is read exactly as a file of
// its own with those lines, the first version by its columns (with the day it names), the second by
// key (with its late-night move).
TEST(MultiProgramFile, ReadsEachPartAsAnEntryOfItsOwn) {
    // Both versions alternate in one list, so the form has to be chosen anew for each part. The
    // last part has an empty station-name to exercise the fallback to the code.
    const std::vector<std::string> parts = {
        FirstVersionPart("SPTV606", "16", "00:50", "01:50", "Night Football"),
        FirstVersionPart("SPTV602", "17", "20:00", "21:54", "Drama"),
        SecondVersionPart("DFS00410", "Film Classics", "25:10", "The Late Movie"),
        FirstVersionPart("BSDT101", "18", "07:00", "07:30", "Morning News"),
        SecondVersionPart("DFS00408", "", "19:00", "Quiz"),
    };
    const std::string text = List(parts);
    // Channels are indexes from 0: the map's 033 for SPTV602 becomes 32 and its 041 for Film
    // Classics becomes 40.
    const MultiProgramList list =
        ReadMultiProgramFile(text, std::string_view("SPTV602 033\r\nFilm Classics 041\r\n"), std::nullopt);
    EXPECT_EQ(list.title, "My programs 2027-01-14");
    EXPECT_EQ(list.leftOut, 0u);
    // Stops the test on a wrong count, because the loop and the checks below index programs
    // directly.
    ASSERT_EQ(list.programs.size(), 5u);
    EXPECT_EQ(Stations(list), (std::vector<std::string>{"SPTV606", "SPTV602", "Film Classics", "BSDT101", "DFS00408"}));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The same part and the same map go through the single-entry reader, so a difference can
        // only come from how the list was split or handed on.
        const EntrySelections alone = ReadSingleEntry(parts[i], std::string_view("SPTV602 033\r\nFilm Classics 041\r\n"));
        const EntrySelections& inList = list.programs[i];
        EXPECT_EQ(inList.day, alone.day) << i;
        EXPECT_EQ(inList.channel, alone.channel) << i;
        EXPECT_EQ(inList.startHour, alone.startHour) << i;
        EXPECT_EQ(inList.startMinute, alone.startMinute) << i;
        EXPECT_EQ(inList.programName, alone.programName) << i;
    }
    // Fixed values from here on, since the comparison above would also pass if both readers were
    // wrong in the same way.
    EXPECT_EQ(list.programs[0].day, 15) << "date: 16 selects \"16\"";
    EXPECT_EQ(list.programs[0].programName, "Night Football");
    EXPECT_EQ(list.programs[1].channel, 32);
    EXPECT_EQ(list.programs[2].day, 0) << "31 January at 25:10 is 1 February";
    EXPECT_EQ(list.programs[2].startHour, 1);
    // Found by the station name; the part's code DFS00410 is not in the map.
    EXPECT_EQ(list.programs[2].channel, 40);
    ASSERT_TRUE(list.programs[2].guideDate);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_TRUE((*list.programs[2].guideDate == GuideDate{2027, 2, 1}));
    EXPECT_EQ(list.programs[4].station, "DFS00408") << "an empty station-name shows the code";
}

// A boundary line is the boundary from the first column, followed by nothing but blanks, or by
// "--" to close the list. A leading space or a single trailing "-" makes it ordinary text of the
// part.
TEST(MultiProgramFile, BoundariesPartsAndTheirEnds) {
    const std::string a = FirstVersionPart("A", "01", "10:00", "11:00", "a");
    const std::string b = FirstVersionPart("B", "02", "10:00", "11:00", "b");
    const struct {
        const char* what;
        std::string text;
        // Expected stations in file order; an empty list means that no part was found, which is
        // the result for a missing, empty or unmatched boundary.
        std::vector<std::string> stations;
    } cases[] = {
        {"the boundary key", List({a, b}), {"A", "B"}},
        {"the Content-type's boundary parameter",
         List({a, b}, Header("application/x-multi-tv-program-info; boundary=XXBOUNDARYXX", "")), {"A", "B"}},
        {"a quoted parameter",
         List({a, b}, Header("application/x-multi-tv-program-info; boundary=\"XXBOUNDARYXX\"", "")), {"A", "B"}},
        {"the key before the parameter",
         List({a, b}, Header("application/x-multi-tv-program-info; boundary=other", "boundary: XXBOUNDARYXX\r\n")),
         {"A", "B"}},
        {"LF line ends", "Content-type: application/x-multi-tv-program-info\nboundary: --b\n\n--b\nv\nv\nstation: A\n--b\nv\nv\nstation: B\n--b--\n",
         {"A", "B"}},
        {"blanks after a boundary line", "Content-type: application/x-multi-tv-program-info\nboundary: b\n\nb \t\nv\nv\nstation: A\nb  \nv\nv\nstation: B\nb-- \n",
         {"A", "B"}},
        {"empty lines before a part", List({"\r\n\r\n" + a, b}), {"A", "B"}},
        {"an empty part is no program", List({a, "\r\n", b}), {"A", "B"}},
        {"no closing line", List({a, b}, Header(), "XXBOUNDARYXX", false), {"A", "B"}},
        {"text after the closing line", List({a}) + "XXBOUNDARYXX\r\n" + b, {"A"}},
        {"the boundary inside a description is no boundary line",
         List({a + "See XXBOUNDARYXX and\r\n XXBOUNDARYXX\r\nXXBOUNDARYXX-\r\n", b}), {"A", "B"}},
        {"a boundary that never appears", List({a, b}, Header(), "YY"), {}},
        {"an empty boundary", List({a, b}, Header("application/x-multi-tv-program-info", "boundary: \r\n"), ""), {}},
        {"no boundary at all", List({a, b}, Header("application/x-multi-tv-program-info", ""), "XXBOUNDARYXX"), {}},
        {"a nested list header is read as a single entry, never as parts",
         List({"Content-type: application/x-multi-tv-program-info\r\nversion: 1\r\nstation: N\r\n"
               "boundary: INNER\r\n\r\nINNER\r\n" + a + "INNER--\r\n",
               b}),
         {"N", "B"}},
        {"NUL bytes", List({std::string("v\r\nv\r\nstation: A") + '\0' + "B\r\n", b}), {"A", "B"}},
    };
    // Read is called with cutShort false, so the case without a closing line still lists its last
    // part: the end of the text ends it.
    for (const auto& c : cases)
        EXPECT_EQ(Stations(Read(c.text)), c.stations) << c.what;
}

TEST(MultiProgramFile, BoundsOfHostileFiles) {
    // The two "v" lines stand in for Content-type and version, which keeps station on the third
    // line as in a full first-version part.
    const std::string part = "v\r\nv\r\nstation: S\r\nyear: 2027\r\nmonth: 1\r\ndate: 16\r\nstart: 10:00\r\n";
    // 10,000 parts: the first 200 are listed, the rest counted.
    std::string many = Header();
    // No closing line is written, yet the last part counts too: 200 listed and 9,800 left out make
    // 10,000.
    for (int i = 0; i < 10000; ++i)
        many += "XXBOUNDARYXX\r\n" + part;
    MultiProgramList list = Read(many);
    EXPECT_EQ(list.programs.size(), kMaxListedPrograms);
    EXPECT_EQ(list.leftOut, 10000u - kMaxListedPrograms);

    // One part of 1 MiB: its first lines are read, as a file of its own would be.
    const std::string big = List({part + std::string(kMultiProgramReadLimit, 'x') + "\r\n"});
    list = Read(big);
    ASSERT_EQ(list.programs.size(), 1u);
    // The date stands before the long run of x, so it is still read: 16 gives index 15.
    EXPECT_EQ(list.programs[0].day, 15);

    // A part of 2,000 lines of 1,023 bytes, cut by the read limit: the part without its end is left
    // out when the file went on, and listed when the text is the whole file.
    std::string lines = part;
    // 2,000 lines of 1,025 bytes with their line ends are about 2 MB, so the 1 MiB cut below falls
    // inside the second part and removes the closing line as well.
    for (int i = 0; i < 2000; ++i)
        lines += std::string(1023, 'l') + "\r\n";
    const std::string cut = List({part, lines}).substr(0, kMultiProgramReadLimit);
    // The same bytes are read twice and only the flag differs: cut short, the unfinished part
    // moves to leftOut; as a whole file, it is listed.
    list = Read(cut, true);
    EXPECT_EQ(list.programs.size(), 1u);
    EXPECT_EQ(list.leftOut, 1u);
    EXPECT_EQ(Read(cut, false).programs.size(), 2u);
}

// Code page 932: a lead byte alone at a line's end neither hides a boundary line nor joins the next.
TEST(MultiProgramFile, LeadBytesAtLineEnds) {
    // A named object, so it lasts until the end of the test and covers the Read call below.
    const code_pages::ScopedSystemCodePage cp932(code_pages::Cp932());
    const std::string station = "\x95\x5C\x83\x65\x83\x8C\x83\x72";  // 表テレビ
    // The byte 82 is a lead byte in this code page. Paired with the CR after it, it would swallow
    // part of the line end; the one after "desc" stands right before the next boundary line.
    const std::string a = "v\r\nv\r\nstation: " + station + "\r\nprogram-title: x\x82\r\n\r\ndesc\x82\r\n";
    const MultiProgramList list = Read(List({a, a}));
    ASSERT_EQ(list.programs.size(), 2u);
    // The second part is the one to check: its station is reached only if the stray lead bytes of
    // the first part left the boundary line intact.
    EXPECT_EQ(list.programs[1].station, station);
}

TEST(GuideFile, SingleEntriesAndListsThroughOneDoor) {
    const std::string a = FirstVersionPart("A", "01", "10:00", "11:00", "a");
    GuideFile file = ReadGuideFile(a, std::nullopt);
    EXPECT_FALSE(file.isList);
    ASSERT_EQ(file.programs.size(), 1u);
    EXPECT_EQ(file.programs[0].station, "A");
    EXPECT_TRUE(file.HasAnyField());

    // Three identical parts stay three programs; equal entries are not merged.
    file = ReadGuideFile(List({a, a, a}), std::nullopt);
    EXPECT_TRUE(file.isList);
    EXPECT_EQ(file.programs.size(), 3u);
    EXPECT_EQ(file.title, "My programs 2027-01-14");

    // Nothing to show: an empty file, a list without a part.
    EXPECT_FALSE(ReadGuideFile("", std::nullopt).HasAnyField());
    // The header and closing line alone still make a list. Its title is present, but a title does
    // not count as a field.
    file = ReadGuideFile(List({}), std::nullopt);
    EXPECT_TRUE(file.isList);
    EXPECT_FALSE(file.HasAnyField());
}

}  // namespace
