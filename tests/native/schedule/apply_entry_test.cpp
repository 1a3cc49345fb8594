/*
 * Checks how a guide entry's text becomes a series of actions on the schedule form. ReadEntry
 * turns the text and an optional channel map into selections, and ApplyEntry plays them on an
 * EntryTarget. The target here only records each call as a short string, so a test compares the
 * whole sequence, order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/apply_entry.h"

namespace {

class RecordingTarget : public EntryTarget {
public:
    std::vector<std::string> calls;

    void Select(EntryList list, int index) override {
        // The array is indexed by the numeric value of EntryList, so the names must stand in the
        // order of that enum.
        static const char* const kNames[] = {"mode",         "channel",  "day",       "start hour",
                                             "start minute", "end hour", "end minute"};
        calls.push_back(std::string(kNames[static_cast<int>(list)]) + " " + std::to_string(index));
    }
    void ShowStation(const std::string& station) override { calls.push_back("station " + station); }
    void SetProgramName(const std::string& name) override { calls.push_back("name " + name); }
    void WriteValues() override { calls.push_back("write"); }
};

using Calls = std::vector<std::string>;

// Each run gets a fresh target, so the returned calls belong to this entry alone.
Calls Apply(const EntrySelections& e) {
    RecordingTarget t;
    ApplyEntry(e, t);
    return t.calls;
}

const char kEntry[] = "guide\n\nStation: TBS\n\n\nDate: 15\nStart: 20:30\nEnd: 21:45\nProgram Title: News\n";

TEST(ApplyEntry, ProgramNameComesAfterEveryList) {
    // List indices start at zero: day 15 becomes index 14, and the map line "TBS 006" gives
    // channel index 5. Hours and minutes are their own index.
    EXPECT_EQ(Apply(ReadEntry(kEntry, std::string_view("TBS 006\n"))),
              (Calls{"mode 0", "station TBS", "channel 5", "day 14", "start hour 20", "start minute 30",
                     "end hour 21", "end minute 45", "name News", "write"}));
}

TEST(ApplyEntry, ActsOnlyOnTheLinesThatWereRead) {
    const std::string entry(kEntry);
    // "Seven" counts lines of the entry text, blank ones included, not calls: cutting before
    // "End:" leaves seven lines, which give these six calls.
    const Calls firstSeven = {"mode 0", "station TBS",   "channel 5",
                              "day 14", "start hour 20", "start minute 30"};
    Calls firstEight = firstSeven;
    firstEight.insert(firstEight.end(), {"end hour 21", "end minute 45"});
    // Lines 1 to 7, and lines 1 to 8: no program name line, so the name is left alone.
    for (const auto& [end, calls] :
         {std::pair{entry.find("End:"), firstSeven}, std::pair{entry.find("Program Title:"), firstEight}}) {
        Calls expected = calls;
        // The write comes last for an entry that was opened, however few of its lines were read.
        expected.push_back("write");
        EXPECT_EQ(Apply(ReadEntry(entry.substr(0, end), std::string_view("TBS 006\n"))), expected);
    }
    // Without a channel map the channel list keeps what it has.
    EXPECT_EQ(Apply(ReadEntry(entry.substr(0, entry.find("Date:")), std::nullopt)),
              (Calls{"mode 0", "station TBS", "write"}));
    // Empty text still counts as an opened entry and so ends in a write; default selections do
    // not.
    EXPECT_EQ(Apply(ReadEntry("", std::nullopt)), (Calls{"mode 0", "write"}));
    // An entry file that could not be opened only selects the enabled mode.
    EXPECT_EQ(Apply(EntrySelections()), (Calls{"mode 0"}));
}

}  // namespace
