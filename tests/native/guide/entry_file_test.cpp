#include "guide/entry_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/code_pages.h"

namespace {

using Lines = std::vector<std::string>;

// A complete entry: station "NHK General", day value 15, 20:30 to 21:45, "News at Nine".
const Lines kEntry = {
    "TV Program Guide", "Entry 1",    "Station: NHK General",        "Genre: news",      "", "Date: 15",
    "Start: 20:30",     "End: 21:45", "Program Title: News at Nine", "Comment: ignored",
};
// A map line is a name, one separator byte and a three-digit number; number 9 becomes position 8.
const std::string kMap = "NHK Educational 003\nNHK General 009\nTBS 006\n";

std::string Join(const Lines& lines, const std::string& eol = "\n") {
    std::string s;
    for (const auto& l : lines)
        s += l + eol;
    return s;
}

// lineNumber counts from 1 and must lie within kEntry, as the index is not checked.
std::string With(int lineNumber, const std::string& text) {
    Lines lines = kEntry;
    lines[lineNumber - 1] = text;
    return Join(lines);
}

// n may be at most kEntry.size().
std::string FirstLines(std::size_t n) {
    return Join(Lines(kEntry.begin(), kEntry.begin() + n));
}

EntrySelections Full() {
    EntrySelections e;
    e.opened = true;
    e.linesRead = 9;
    e.station = "NHK General";
    e.channelMapRead = true;
    e.channel = 8;  // number 9 selects the item of channel 10
    e.day = 14;     // the 15th selects the item "15"
    e.startHour = 20;
    e.startMinute = 30;
    e.endHour = 21;
    e.endMinute = 45;
    e.programName = "News at Nine";
    return e;
}

// One text for all compared fields, so a failure shows them side by side. A field left out here
// goes unchecked in the table that uses it, so a new one has to be added. The guide date is
// written when there is one, so a date against none differs too.
std::string Describe(const EntrySelections& e) {
    std::ostringstream s;
    s << "opened=" << e.opened << " lines=" << e.linesRead << " station='" << e.station
      << "' map=" << e.channelMapRead << " mode=" << e.mode << " channel=" << e.channel << " day=" << e.day
      << " start=" << e.startHour << ':' << e.startMinute << " end=" << e.endHour << ':' << e.endMinute
      << " name='" << e.programName << "'";
    if (e.guideDate)
        s << " guide date " << e.guideDate->year << '-' << e.guideDate->month << '-' << e.guideDate->day;
    return s.str();
}

struct Case {
    const char* what;
    std::string entry;
    // nullopt is a map that is missing, an empty string one without lines; channelMapRead tells
    // them apart.
    std::optional<std::string> map;
    std::function<void(EntrySelections&)> change;  // applied to Full() to give the expectation
};

void NoChange(EntrySelections&) {}

// Code page 932: stations and names of characters whose second byte is "\\" or "|", a station looked up
// byte for byte, and a column that falls inside a character of a malformed label.
TEST(ReadEntry, KeepsDoubleByteCharactersWhole) {
    // ReadEntry takes no code page, so the system one is set for the whole test.
    const code_pages::ScopedSystemCodePage cp932(code_pages::Cp932());
    const std::string station = "\x95\x5C\x8E\xA6\x83\x7C";  // 表示ポ
    const std::string name = "\x83\x5C\x83t\x83g";            // ソフト
    Lines lines = kEntry;
    lines[2] = "Station: " + station;
    lines[8] = "Program Title: " + name;
    EntrySelections e = ReadEntry(Join(lines), "NHK General 009\n" + station + " 011\n");
    EXPECT_EQ(e.station, station);
    EXPECT_EQ(e.channel, 10);  // the map's 011
    EXPECT_EQ(e.programName, name);

    lines[2] = "Station:\x95\x5C" + station;  // column 10 is the second byte of a character
    lines[8] = "Program Title:\x95\x5C" + name;
    // "Station:" fills columns 1 to 8, so the pair 95 5C lies on 9 and 10; after "Program Title:"
    // it lies on 15 and 16. Starting at the 5C would split the pair, so the text starts one byte
    // later, at the next whole character.
    e = ReadEntry(Join(lines), std::nullopt);
    EXPECT_EQ(e.station, station);
    EXPECT_EQ(e.programName, name);
}

TEST(ReadEntry, ReadsLinesColumnsAndTheChannelMap) {
    const std::string long2(1500, 'L');  // lines 2 and 3 of 1024 and 476 bytes
    const std::string name600(600, 'n');
    // Some changes below capture long2 and name600 by reference, so both must outlive the table.
    const Case cases[] = {
        {"a complete entry", Join(kEntry), kMap, NoChange},
        {"CR LF line ends", Join(kEntry, "\r\n"), kMap, NoChange},
        {"CR LF map", Join(kEntry), std::string("NHK General 009\r\nTBS 006\r\n"), NoChange},
        {"no line end after line 9", Join(Lines(kEntry.begin(), kEntry.begin() + 8)) + kEntry[8], kMap,
         NoChange},
        {"empty file", "", kMap,
         [](EntrySelections& e) {
             e = EntrySelections();
             e.opened = true;
         }},
        {"two lines", FirstLines(2), kMap,
         [](EntrySelections& e) {
             e = EntrySelections();
             e.opened = true;
             e.linesRead = 2;
         }},
        {"eight lines", FirstLines(8), kMap,
         [](EntrySelections& e) {
             e.linesRead = 8;
             e.programName.clear();
         }},
        {"day 01 is the first", With(6, "Date: 01"), kMap, [](EntrySelections& e) { e.day = 0; }},
        {"day 1", With(6, "Date: 1"), kMap, [](EntrySelections& e) { e.day = 0; }},
        {"day 00", With(6, "Date: 00"), kMap, [](EntrySelections& e) { e.day = -1; }},
        {"day 02", With(6, "Date: 02"), kMap, [](EntrySelections& e) { e.day = 1; }},
        {"day 31 is the last", With(6, "Date: 31"), kMap, [](EntrySelections& e) { e.day = 30; }},
        {"day 32", With(6, "Date: 32"), kMap, [](EntrySelections& e) { e.day = -1; }},
        {"day 99", With(6, "Date: 99"), kMap, [](EntrySelections& e) { e.day = -1; }},
        {"day -1", With(6, "Date: -1"), kMap, [](EntrySelections& e) { e.day = -1; }},
        {"day blank 7", With(6, "Date:  7"), kMap, [](EntrySelections& e) { e.day = 6; }},
        {"day letters", With(6, "Date: xx"), kMap, [](EntrySelections& e) { e.day = -1; }},
        {"day only columns 7 and 8", With(6, "999999159"), kMap, NoChange},
        {"times by column whatever else the lines hold", With(7, "12345672093099"), kMap, NoChange},
        {"end time by column", With(8, "99999219458"), kMap, NoChange},
        {"start hour 24 and minute 60", With(7, "Start: 24:60"), kMap,
         [](EntrySelections& e) {
             // Columns 8 and 9 hold the start hour, 11 and 12 the minute. 24 and 60 are the first
             // values past their ranges, and both become -1.
             e.startHour = -1;
             e.startMinute = -1;
         }},
        {"end hour 23, minute -5", With(8, "End: 23:-5"), kMap,
         [](EntrySelections& e) {
             // Hour and minute are judged apart: the bad minute leaves the hour 23 in place.
             e.endHour = 23;
             e.endMinute = -1;
         }},
        {"start line ends inside the hour: minute field empty gives 0", With(7, "Start: 7"), kMap,
         [](EntrySelections& e) {
             // Column 8 has the 7 and the line ends there. The empty minute field reads as 0,
             // which is a valid minute, so it does not become -1.
             e.startHour = 7;
             e.startMinute = 0;
         }},
        {"station line shorter than ten bytes", With(3, "Station:"), kMap,
         [](EntrySelections& e) {
             // Eight bytes end before column 10, so the station is empty. An empty station can
             // match very short map lines, but kMap has none.
             e.station.clear();
             e.channel = -1;
         }},
        {"a station line one byte longer than its label", With(3, "Station: X"), std::string("X 004\n"),
         [](EntrySelections& e) {
             e.station = "X";
             e.channel = 3;
         }},
        {"station taken unchanged from column 10", With(3, "Channel: TBS"), kMap,
         [](EntrySelections& e) {
             // The label is not looked at: "Channel: " takes the same nine columns as "Station: ".
             e.station = "TBS";
             e.channel = 5;
         }},
        {"trailing blanks are part of the station", With(3, "Station: TBS  "),
         std::string("TBS 001\nTBS  #004\n"),
         [](EntrySelections& e) {
             // The map key is the line without its last four bytes: "TBS  #004" gives "TBS" with
             // two blanks and matches, while "TBS 001" gives "TBS" alone and does not.
             e.station = "TBS  ";
             e.channel = 3;
         }},
        {"trailing blanks not in the map key", With(3, "Station: TBS  "), kMap,
         [](EntrySelections& e) {
             // The blanks are not trimmed for the lookup, so this is not the TBS of kMap.
             e.station = "TBS  ";
             e.channel = -1;
         }},
        {"station match is case-sensitive", Join(kEntry), std::string("nhk general 009\n"),
         [](EntrySelections& e) { e.channel = -1; }},
        {"the last matching map line wins", Join(kEntry),
         std::string("NHK General 009\nNHK General 012\nTBS 006\n"),
         [](EntrySelections& e) { e.channel = 11; }},
        {"a later match out of range clears", Join(kEntry), std::string("NHK General 009\nNHK General 124\n"),
         [](EntrySelections& e) { e.channel = -1; }},
        {"numbers 1 and 123 are the list's ends", Join(kEntry), std::string("NHK General 001\n"),
         [](EntrySelections& e) { e.channel = 0; }},
        {"number 123", Join(kEntry), std::string("NHK General 123\n"),
         [](EntrySelections& e) { e.channel = 122; }},
        {"number 0", Join(kEntry), std::string("NHK General 000\n"),
         [](EntrySelections& e) { e.channel = -1; }},
        {"any separator byte, blank-led number", Join(kEntry), std::string("NHK General: 42\n"),
         [](EntrySelections& e) { e.channel = 41; }},
        {"key is all but the last four bytes", Join(kEntry), std::string("NHK General 0099\n"),
         [](EntrySelections& e) { e.channel = -1; }},
        {"empty station matches short lines; an empty one last gives 0", With(3, "Station:"),
         std::string("NHK General 009\nx012\n\n"),
         [](EntrySelections& e) {
             // x012 has an empty key and would give 11, but the empty line after it matches too,
             // its number reads as 0, and the last match wins.
             e.station.clear();
             e.channel = -1;
         }},
        {"empty station reads after the first byte of a short line", With(3, "Station:"),
         std::string("\nNHK General 009\nx012\n"),
         [](EntrySelections& e) {
             // With the empty line first, x012 is the last match, and its 12 gives position 11.
             e.station.clear();
             e.channel = 11;
         }},
        {"missing channel map", Join(kEntry), std::nullopt,
         [](EntrySelections& e) {
             // Without a map the station text is still kept; what is lost is the channel.
             e.channelMapRead = false;
             e.channel = -1;
         }},
        {"empty channel map", Join(kEntry), std::string(), [](EntrySelections& e) { e.channel = -1; }},
        {"a long line 2 shifts the lines",
         Join(
             {kEntry[0], long2, kEntry[2], kEntry[3], kEntry[4], kEntry[5], kEntry[6], kEntry[7], kEntry[8]}),
         kMap,
         [&long2](EntrySelections& e) {
             // Line 3 is the rest of line 2; every later line is read one number further on.
             e.station = long2.substr(1024 + 9);
             // The 467 L's left from column 10 on are no name in kMap.
             e.channel = -1;
             // An empty field reads as 0. That is no day, so it gives -1 here, while for the
             // minute below 0 is valid and stays.
             e.day = -1;                   // line 6: the empty line
             e.startHour = 5;              // line 7: "Date: 15", column 8 is "5"
             e.startMinute = 0;            // and columns 11 and 12 are past its end
             e.endHour = e.endMinute = 0;  // line 8: "Start: 20:30", columns ": " and "0:"
             e.programName.clear();        // line 9: "End: 21:45"
         }},
        {"a line of exactly 1024 bytes is followed by an empty line",
         Join({std::string(1024, 'x'), kEntry[0], kEntry[1], kEntry[2]}), kMap,
         [](EntrySelections& e) {
             e = EntrySelections();
             e.opened = true;
             e.linesRead = 5;
             e.station = "m Guide";  // line 3 is "TV Program Guide"
             e.channelMapRead = true;
         }},
        {"a program name of several hundred bytes", With(9, "Program Title: " + name600), kMap,
         [&name600](EntrySelections& e) { e.programName = name600; }},
        {"a program name line one byte longer than its label", With(9, "Program Title: A"), kMap,
         [](EntrySelections& e) { e.programName = "A"; }},
        {"program name line shorter than 16 bytes", With(9, "Program Title:"), kMap,
         [](EntrySelections& e) { e.programName.clear(); }},
        {"program name kept unchanged", With(9, "Program Title:  ..\\x: \"y\"? \t"), kMap,
         [](EntrySelections& e) { e.programName = " ..\\x: \"y\"? \t"; }},
        {"lines after line 9 are not read", Join(kEntry) + std::string("\0\xff junk", 7) + "\n", kMap,
         NoChange},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so no change carries over to the next.
        EntrySelections expected = Full();
        c.change(expected);
        // The view points into c.map, which lives as long as the table, and a missing map stays
        // distinct from an empty one.
        const std::optional<std::string_view> map =
            c.map ? std::optional<std::string_view>(*c.map) : std::nullopt;
        EXPECT_EQ(Describe(ReadEntry(c.entry, map)), Describe(expected)) << c.what;
    }
}

// The first version as a viewer's "save entry" and a satellite guide's export write it: a
// Content-type and a version line first, the year and month on lines 4 and 5, CR LF, a description.
std::string WriterEntry(const std::string& year, const std::string& month, const std::string& date) {
    // The labels differ from those of kEntry, but the fields lie on the same lines and columns:
    // "program-title: " has 15 bytes like "Program Title: ", and "date: " has 6 like "Date: ". One
    // set of positions therefore serves both layouts.
    return "Content-type: application/x-tv-program-info; charset=shift_jis\r\n"
           "version: 1\r\n"
           "station: SPTV606\r\n"
           "year: " + year + "\r\n"
           "month: " + month + "\r\n"
           "date: " + date + "\r\n"
           "start: 00:50\r\n"
           "end: 01:50\r\n"
           "program-title: Night Football\r\n"
           "genre: 16\r\n"
           "\r\n"
           "Highlights of the day.<BR>Repeat.\r\n";
}

// Day and date are separate results. 29 February 2027 still gives day position 28, as 29 lies
// within 1 to 31, but no guideDate, since there is no such date; in 2028 it gives both.
TEST(ReadEntry, TheWritersDayAndTheGuideDate) {
    const struct {
        const char* what;
        std::string entry;
        int day;
        std::optional<GuideDate> date;
    } cases[] = {
        {"a program at 00:50 on 3 May: date 03", WriterEntry("2027", "05", "03"), 2, GuideDate{2027, 5, 3}},
        {"the 1st of a month", WriterEntry("2027", "01", "01"), 0, GuideDate{2027, 1, 1}},
        {"the 31st", WriterEntry("2027", "01", "31"), 30, GuideDate{2027, 1, 31}},
        {"an unpadded month", WriterEntry("2027", "3", "16"), 15, GuideDate{2027, 3, 16}},
        {"29 February of a leap year", WriterEntry("2028", "02", "29"), 28, GuideDate{2028, 2, 29}},
        {"29 February of another year: a day, no date", WriterEntry("2027", "02", "29"), 28, std::nullopt},
        {"31 April", WriterEntry("2027", "04", "31"), 30, std::nullopt},
        {"month 13", WriterEntry("2027", "13", "01"), 0, std::nullopt},
        {"an empty year", WriterEntry("", "01", "16"), 15, std::nullopt},
        {"day 0", WriterEntry("2027", "01", "00"), -1, std::nullopt},
        {"day 32", WriterEntry("2027", "01", "32"), -1, std::nullopt},
    };
    for (const auto& c : cases) {
        const EntrySelections e = ReadEntry(c.entry, std::nullopt);
        EXPECT_EQ(e.day, c.day) << c.what;
        EXPECT_EQ(e.guideDate.has_value(), c.date.has_value()) << c.what;
        // EXPECT_EQ lets the test go on after a failure, so both optionals are checked before they
        // are read.
        if (e.guideDate && c.date) {
            EXPECT_TRUE(*e.guideDate == *c.date) << c.what;
        }
        // These values are the same in all rows: a bad date must not disturb the other fields.
        // Start hour 0 is midnight, a valid hour and not a missing one.
        EXPECT_EQ(e.station, "SPTV606") << c.what;
        EXPECT_EQ(e.startHour, 0) << c.what;
        EXPECT_EQ(e.startMinute, 50) << c.what;
        EXPECT_EQ(e.programName, "Night Football") << c.what;
    }
}

}  // namespace
