// The guides' entry form read by key: which files are of it, the header's keys and values, the
// station and its channel, the day of the month and late-night hours.
#include "guide/keyed_entry_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "guide/guide_entry.h"
#include "support/code_pages.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kEntry = {
    "Content-type: application/x-tv-program-digital-info; charset=shift_jis",
    "version: 2",
    "station: DFS00400",
    "station-name: Sakura TV",
    "year: 2027",
    "month: 01",
    "date: 15",
    "start: 20:30",
    "end: 21:15",
    "program-title: Evening News",
    "program-id: 4711",
    "",
    "date: 3",
    "A look at the day. start: 01:00",
};
const std::string kMap = "DFS00400 011\nSakura TV 009\nOther 004\n";

std::string Join(const Lines& lines, const std::string& eol = "\n") {
    std::string s;
    for (const auto& l : lines)
        s += l + eol;
    return s;
}

// kEntry with the line that starts with key replaced (or removed when text is empty).
std::string With(const std::string& key, const std::string& text) {
    Lines lines;
    for (const auto& l : kEntry) {
        if (l.rfind(key + ":", 0) == 0 && lines.size() < 11) {
            if (!text.empty())
                lines.push_back(text);
        } else {
            lines.push_back(l);
        }
    }
    return Join(lines);
}

std::string Without(const std::string& key) {
    return With(key, "");
}

EntrySelections Full() {
    EntrySelections e;
    e.opened = true;
    e.hasStation = e.hasDay = e.hasStartTime = e.hasEndTime = e.hasProgramName = true;
    e.station = "Sakura TV";
    e.channelMapRead = true;
    e.channel = 8;  // the map's 009 for the station name
    e.day = 14;     // the 15th selects "15"
    e.startHour = 20;
    e.startMinute = 30;
    e.endHour = 21;
    e.endMinute = 15;
    e.programName = "Evening News";
    return e;
}

std::string Describe(const EntrySelections& e) {
    std::ostringstream s;
    s << "given=" << e.hasStation << e.hasDay << e.hasStartTime << e.hasEndTime << e.hasProgramName
      << " station='" << e.station << "' map=" << e.channelMapRead << " channel=" << e.channel
      << " day=" << e.day << " start=" << e.startHour << ':' << e.startMinute << " end=" << e.endHour << ':'
      << e.endMinute << " name='" << e.programName << "' mode=" << e.mode;
    return s.str();
}

TEST(KeyedEntry, TellsTheFormByItsFirstTwoLines) {
    const struct {
        const char* what;
        std::string text;
        bool keyed;
    } cases[] = {
        {"the digital media type", "Content-type: application/x-tv-program-digital-info\nversion: 1\n", true},
        {"the media type in other case", "content-TYPE: Application/X-TV-Program-Digital-Info; charset=x\n",
         true},
        {"version 2 on line 2", "Content-type: application/x-tv-program-info\nversion: 2\n", true},
        {"version 2 on line 1, blanks and case", "VERSION \t:  2 \r\nstation: x\r\n", true},
        {"version 1 with the first form's type", "Content-type: application/x-tv-program-info\nversion: 1\n",
         false},
        {"version 2 on line 3", "a\nb\nversion: 2\n", false},
        {"version 20", "version: 20\n", false},
        {"version: 2.0", "version: 2.0\n", false},
        {"the media type with a suffix", "Content-type: application/x-tv-program-digital-info2\n", false},
        {"the first form without a header", "TV Program Guide\nEntry 1\nStation: NHK\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKeyedEntry(c.text), c.keyed) << c.what;
}

TEST(KeyedEntry, ReadsTheHeaderByKey) {
    struct Case {
        const char* what;
        std::string entry;
        std::optional<std::string> map;
        std::function<void(EntrySelections&)> change;  // applied to Full() to give the expectation
    };
    const auto same = [](EntrySelections&) {};
    const Case cases[] = {
        {"a complete entry; the description's keys are not read", Join(kEntry), kMap, same},
        {"CR LF line ends", Join(kEntry, "\r\n"), kMap, same},
        {"no Content-type line", Join(Lines(kEntry.begin() + 1, kEntry.end())), kMap, same},
        {"keys in other case and order, extra keys, blanks around the colon",
         "Version:2\nPROGRAM-TITLE\t:\tEvening News  \ngenre: news\nEnd :21:15\nStart: 20:30\nDATE: 15\n"
         "Station-Name: Sakura TV\nstation-id: 7\nstation: DFS00400\n",
         kMap, same},
        {"the first of two equal keys counts", With("date", "date: 15\ndate: 16"), kMap, same},
        {"a line without a colon is skipped", With("year", "year: 2027\njust words"), kMap, same},
        {"empty lines before the first key are no end",
         "\n\nversion: 2\n" + Join(Lines(kEntry.begin() + 2, kEntry.end())), kMap, same},
        {"an empty line ends the header", With("end", "\nend: 21:15"), kMap,
         [](EntrySelections& e) {
             e.hasEndTime = e.hasProgramName = false;
             e.endHour = e.endMinute = -1;
             e.programName.clear();
         }},
        {"no zero padding", With("start", "start: 9:05"), kMap,
         [](EntrySelections& e) {
             e.startHour = 9;
             e.startMinute = 5;
         }},
        {"blanks around hour and minute", With("end", "end: 7 : 5"), kMap,
         [](EntrySelections& e) {
             e.endHour = 7;
             e.endMinute = 5;
         }},
        {"the name in station only", Without("station-name"), std::string("DFS00400 011\n"),
         [](EntrySelections& e) {
             e.station = "DFS00400";
             e.channel = 10;
         }},
        {"an empty station-name shows the station", With("station-name", "station-name:"), kMap,
         [](EntrySelections& e) {
             e.station = "DFS00400";
             e.channel = 10;
         }},
        {"a station name the map lacks is looked up by the station code", Join(kEntry),
         std::string("DFS00400 011\n"), [](EntrySelections& e) { e.channel = 10; }},
        {"the name's line decides when both match, whatever their order", Join(kEntry),
         std::string("Sakura TV 009\nDFS00400 011\n"), same},
        {"the last matching line of the name decides", Join(kEntry),
         std::string("Sakura TV 009\nSakura TV 012\nDFS00400 011\n"),
         [](EntrySelections& e) { e.channel = 11; }},
        {"a matching line out of range clears the channel", Join(kEntry),
         std::string("Sakura TV 124\nDFS00400 011\n"), [](EntrySelections& e) { e.channel = -1; }},
        {"neither in the map", Join(kEntry), std::string("Other 004\n"),
         [](EntrySelections& e) { e.channel = -1; }},
        {"no map", Join(kEntry), std::nullopt,
         [](EntrySelections& e) {
             e.channelMapRead = false;
             e.channel = -1;
         }},
        {"only a program title: every other control is left alone",
         "version: 2\nprogram-title: Evening News\n", kMap,
         [](EntrySelections& e) {
             const std::string name = e.programName;
             e = EntrySelections();
             e.opened = e.hasProgramName = true;
             e.programName = name;
         }},
    };
    for (const Case& c : cases) {
        EntrySelections expected = Full();
        c.change(expected);
        const std::optional<std::string_view> map =
            c.map ? std::optional<std::string_view>(*c.map) : std::nullopt;
        EXPECT_EQ(Describe(ReadKeyedEntry(c.entry, map)), Describe(expected)) << c.what;
    }
}

// The day of the month and the times, each case a header of these four keys ("-" leaves a key out).
TEST(KeyedEntry, DayOfTheMonthAndLateNightHours) {
    const struct {
        const char* year;
        const char* month;
        const char* date;
        const char* start;
        int day;  // the day list's index, -1 for none
        int startHour;
        int startMinute;
        const char* guideDate;  // year-month-day after a late-night move; empty when none is real
    } cases[] = {
        {"2027", "01", "15", "20:30", 14, 20, 30, "2027-1-15"},
        {"2027", "1", "1", "0:00", 0, 0, 0, "2027-1-1"},
        {"2027", "01", "31", "23:59", 30, 23, 59, "2027-1-31"},
        // Late night: the evening's hour 24 to 47 is the next day's.
        {"2027", "01", "15", "25:30", 15, 1, 30, "2027-1-16"},
        {"2027", "01", "15", "24:00", 15, 0, 0, "2027-1-16"},
        {"2027", "01", "15", "47:59", 15, 23, 59, "2027-1-16"},
        {"2027", "01", "31", "25:30", 0, 1, 30, "2027-2-1"},  // past the month's end
        {"2027", "04", "30", "24:10", 0, 0, 10, "2027-5-1"},  // a month of 30 days
        {"2027", "04", "29", "24:10", 29, 0, 10, "2027-4-30"},
        {"2027", "02", "28", "25:00", 0, 1, 0, "2027-3-1"},   // not a leap year
        {"2028", "02", "28", "25:00", 28, 1, 0, "2028-2-29"},  // a leap year: the 29th
        {"2028", "02", "29", "25:00", 0, 1, 0, "2028-3-1"},
        {"2100", "02", "28", "25:00", 0, 1, 0, "2100-3-1"},   // no leap year
        {"2000", "02", "28", "25:00", 28, 1, 0, "2000-2-29"},  // a leap year
        {"-", "02", "28", "25:00", 28, 1, 0, ""},     // no year: day 1 only after the 31st
        {"2027", "13", "30", "25:00", 30, 1, 0, ""},  // no valid month
        {"2027", "-", "31", "25:00", 0, 1, 0, ""},
        {"2027", "01", "-", "25:30", -1, 1, 30, ""},  // no day to move on
        {"2027", "01", "15", "-", 14, -1, -1, "2027-1-15"},
        {"2026", "12", "31", "25:10", 0, 1, 10, "2027-1-1"},  // past the year's end
        {"2027", "04", "31", "20:00", 30, 20, 0, ""},        // a day, but no real date
        // What selects nothing.
        {"2027", "01", "0", "20:30", -1, 20, 30, ""},
        {"2027", "01", "32", "20:30", -1, 20, 30, ""},
        {"2027", "01", "15th", "20:30", -1, 20, 30, ""},
        {"2027", "01", "+15", "20:30", -1, 20, 30, ""},
        {"2027", "01", "", "20:30", -1, 20, 30, ""},
        {"2027", "01", "99999999999", "20:30", -1, 20, 30, ""},
        {"2027", "01", "15", "2030", 14, -1, -1, "2027-1-15"},   // no colon
        {"2027", "01", "15", "20:60", 14, 20, -1, "2027-1-15"},  // a bad minute keeps a good hour
        {"2027", "01", "15", "48:00", 14, -1, 0, "2027-1-15"},   // an hour above 47 neither selects nor moves the day
        {"2027", "01", "15", "020:30", 14, -1, 30, "2027-1-15"},
        {"2027", "01", "15", "8pm:30", 14, -1, 30, "2027-1-15"},
        {"2027", "01", "15", "-1:30", 14, -1, 30, "2027-1-15"},
        {"2027", "01", "15", ":", 14, -1, -1, "2027-1-15"},
    };
    for (const auto& c : cases) {
        std::string entry = "version: 2\n";
        const std::pair<const char*, const char*> fields[] = {
            {"year", c.year}, {"month", c.month}, {"date", c.date}, {"start", c.start}};
        for (const auto& [key, value] : fields) {
            if (std::string(value) != "-")
                entry += std::string(key) + ": " + value + "\n";
        }
        const EntrySelections e = ReadKeyedEntry(entry, std::nullopt);
        const std::string what = entry;
        EXPECT_EQ(e.day, c.day) << what;
        EXPECT_EQ(e.hasDay, std::string(c.date) != "-") << what;
        EXPECT_EQ(e.startHour, c.startHour) << what;
        EXPECT_EQ(e.startMinute, c.startMinute) << what;
        const std::string date = e.guideDate ? std::to_string(e.guideDate->year) + "-" +
                                                   std::to_string(e.guideDate->month) + "-" +
                                                   std::to_string(e.guideDate->day)
                                             : "";
        EXPECT_EQ(date, c.guideDate) << what;
    }
    // The end's late hour is the next day's too, and moves nothing.
    const EntrySelections e =
        ReadKeyedEntry("version: 2\ndate: 31\nstart: 23:30\nend: 25:15\n", std::nullopt);
    EXPECT_EQ(e.day, 30);
    EXPECT_EQ(e.endHour, 1);
    EXPECT_EQ(e.endMinute, 15);
}

// Code page 932: a station name and a title whose characters have "\\" or "|" as their second byte,
// looked up byte for byte; a value cut by the 1024-byte line buffer ends on a whole character.
TEST(KeyedEntry, KeepsDoubleByteCharactersWhole) {
    const code_pages::ScopedSystemCodePage cp932(code_pages::Cp932());
    const std::string station = "\x95\x5C\x8E\xA6\x83\x7C";  // 表示ポ
    const std::string title = "\x83\x5C\x83t\x83g";          // ソフト
    const EntrySelections e = ReadKeyedEntry(
        "version: 2\nstation: DFS00400\nstation-name: " + station + "\nprogram-title: " + title + "\n",
        station + " 011\n");
    EXPECT_EQ(e.station, station);
    EXPECT_EQ(e.channel, 10);
    EXPECT_EQ(e.programName, title);

    // "program-title: " is 15 bytes; 504 characters of two bytes fill the piece up to 1023 bytes, and
    // the 505th starts the next piece.
    std::string longTitle;
    for (int i = 0; i < 600; ++i)
        longTitle += title.substr(0, 2);
    const EntrySelections cut =
        ReadKeyedEntry("version: 2\nprogram-title: " + longTitle + "\n", std::nullopt);
    EXPECT_EQ(cut.programName, longTitle.substr(0, 1008));
}

// Either form through one door: the keyed form by its first lines, every other file by its columns.
TEST(GuideEntry, ReadsEachFormItsOwnWay) {
    // The first form as guides write it: its values sit in the columns that the reader takes.
    const std::string first =
        "Content-type: application/x-tv-program-info; charset=shift_jis\nversion: 1\nstation: Sakura TV\n"
        "year: 2027\nmonth: 01\ndate: 15\nstart: 20:30\nend: 21:15\nprogram-title: Evening News\n";
    const EntrySelections e1 = ReadSingleEntry(first, kMap);
    EXPECT_EQ(e1.station, "Sakura TV");
    EXPECT_EQ(e1.channel, 8);
    EXPECT_EQ(e1.day, 14);  // the first form's day 15 selects "15" too
    EXPECT_EQ(e1.startHour, 20);
    EXPECT_EQ(e1.endMinute, 15);
    EXPECT_EQ(e1.programName, "Evening News");
    EXPECT_EQ(Describe(ReadSingleEntry(Join(kEntry), kMap)), Describe(Full()));
}

}  // namespace
