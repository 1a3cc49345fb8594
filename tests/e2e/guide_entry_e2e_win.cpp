// The guides' entry files as today's guides write them, on the real zrvxipg.exe: the form read by key
// fills the page and is stored, late-night hours move the day on across a month's end, and the first
// form with its Content-type and version lines is still read by its columns.
#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"
#include "res/resource.h"

namespace e2e {
namespace {

using wizard_driver::Wizard;

// A keyed entry with these values and the description after its header.
std::string KeyedEntry(const std::string& year, const std::string& month, const std::string& date,
                       const std::string& start) {
    return "Content-type: application/x-tv-program-digital-info; charset=shift_jis\r\n"
           "version: 2\r\n"
           "station: DFS00400\r\n"
           "station-name: Channel Nine\r\n"
           "year: " +
           year + "\r\nmonth: " + month + "\r\ndate: " + date + "\r\nstart: " + start +
           "\r\nend: 21:15\r\n"
           "program-title: The Evening News\r\n"
           "program-id: 4711\r\n"
           "genre: news\r\n"
           "\r\n"
           "The day's news. date: 3\r\n";
}

class GuideEntryTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        WriteInstallFile("conv.txt", "ARD 001\r\nChannel Nine 009\r\nDFS00400 011\r\n");
    }
    void Launch(const std::string& bytes, const std::string& fileName) {
        LaunchWizard(Quoted(WriteTempFile(fileName, bytes)));
    }
};

TEST_F(GuideEntryTest, AKeyedEntryFillsThePageAndIsStored) {
    Launch(KeyedEntry("2027", "01", "15", "20:30"), "evening-news.tvpid");
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_STATION), "Channel Nine");
    EXPECT_EQ(w.ComboText(IDC_CHANNEL), "CH: 010") << "the map's line of the station name, not of its code";
    EXPECT_EQ(w.ComboText(IDC_DAY), "15") << "date is the day of the month";
    EXPECT_EQ(w.ComboText(IDC_START_HOUR), "20");
    EXPECT_EQ(w.ComboText(IDC_START_MINUTE), "30");
    EXPECT_EQ(w.ComboText(IDC_END_HOUR), "21");
    EXPECT_EQ(w.ComboText(IDC_END_MINUTE), "15");
    EXPECT_EQ(w.ComboSelection(IDC_MODE), 0);
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), "The Evening News");
    const std::string outputPath = WorkDir() + "\\" + EveningNewsJob().outputPath;
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), outputPath);
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);

    JobValues want = EveningNewsJob();
    want.outputPath = outputPath;
    const std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(list.size(), 1u) << DumpUserKeys();
    EXPECT_TRUE(IsStoredRecord(list[0], want.Record()));
}

struct LateNightCase {
    const char* name;
    const char* year;
    const char* month;
    const char* date;
    const char* start;
    const char* dayItem;  // the day the broadcast starts on
    const char* hourItem;
    friend void PrintTo(const LateNightCase& c, std::ostream* os) { *os << c.name; }
};

class LateNightTest : public GuideEntryTest, public ::testing::WithParamInterface<LateNightCase> {};

TEST_P(LateNightTest, AnHourPastMidnightIsTheNextDaysHour) {
    const LateNightCase& c = GetParam();
    Launch(KeyedEntry(c.year, c.month, c.date, c.start), "late.tvpid");
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.ComboText(IDC_DAY), c.dayItem);
    EXPECT_EQ(w.ComboText(IDC_START_HOUR), c.hourItem);
    EXPECT_EQ(w.ComboText(IDC_START_MINUTE), "30");
    const std::string name = w.Text(IDC_OUTPUT_FILE);
    EXPECT_NE(name.find(std::string("_D") + c.dayItem + "_" + c.hourItem + "_30.mpg"), std::string::npos)
        << name;
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_TRUE(ReadJobList().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LateNightTest,
    ::testing::Values(
        LateNightCase{"AcrossTheEndOfJanuary", "2027", "01", "31", "25:30", "01", "01"},
        LateNightCase{"OnTheTwentyEighthOfAFebruaryOf28Days", "2027", "02", "28", "24:30", "01", "00"},
        LateNightCase{"OnTheTwentyEighthOfALeapFebruary", "2028", "2", "28", "24:30", "29", "00"}),
    [](const ::testing::TestParamInfo<LateNightCase>& info) { return std::string(info.param.name); });

// The first form as guides write it, with a Content-type and a version line: read by its columns, and
// its date, the broadcast's day of the month as every writer means it, selects that day.
TEST_F(GuideEntryTest, TheFirstFormAsGuidesWriteItIsReadByItsColumns) {
    Launch(
        "Content-type: application/x-tv-program-info; charset=shift_jis\r\n"
        "version: 1\r\n"
        "station: Channel Nine\r\n"
        "year: 2027\r\nmonth: 01\r\ndate: 15\r\nstart: 20:30\r\nend: 21:15\r\n"
        "program-title: The Evening News\r\n",
        "evening-news.tvpi");
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_STATION), "Channel Nine");
    EXPECT_EQ(w.ComboText(IDC_CHANNEL), "CH: 010");
    EXPECT_EQ(w.ComboText(IDC_DAY), "15");
    EXPECT_EQ(w.ComboText(IDC_START_HOUR), "20");
    EXPECT_EQ(w.ComboText(IDC_END_MINUTE), "15");
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), "The Evening News");
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
}

// The guide's own date beside the job's first recording, with dates around today: a program 3 days
// ahead is the job's first recording; one 40 days ahead or 3 days past is not, and the page says so.
TEST_F(GuideEntryTest, ThePageSaysWhenTheGuidesDateIsNotTheFirstRecording) {
    struct DateCase {
        int days;  // from today
        const char* says;
    };
    for (const DateCase& c : {DateCase{3, ""}, DateCase{40, "is more than a month ahead."}, DateCase{-3, "has passed."}}) {
        const std::time_t today = std::time(nullptr);
        std::tm day = *std::localtime(&today);
        day.tm_mday += c.days;
        day.tm_hour = 12;
        // Far ahead on a day that every month has, so that the nearer month records on it first.
        for (std::mktime(&day); c.days > 30 && day.tm_mday > 28; std::mktime(&day))
            ++day.tm_mday;
        Launch(KeyedEntry(std::to_string(day.tm_year + 1900), TwoDigits(day.tm_mon + 1), TwoDigits(day.tm_mday),
                          "12:00"),
               "entry.tvpid");
        Wizard w = WaitForWizard();
        const std::string line = w.Text(IDC_GUIDE_DATE);
        SCOPED_TRACE(std::to_string(c.days) + " days: " + line);
        if (std::string(c.says).empty()) {
            EXPECT_EQ(line, "");
        } else {
            EXPECT_EQ(line.rfind("The guide's date, ", 0), 0u);
            EXPECT_EQ(line.substr(line.size() - std::string(c.says).size()), c.says);
        }
        w.Cancel();
        EXPECT_EQ(WaitForWizardExit(), 0u);
    }
}

// A file the wizard cannot use is said on the page, which stays usable for a job typed by hand.
TEST_F(GuideEntryTest, AFileThatCannotBeUsedIsSaidOnThePage) {
    const std::string cannotOpen = "The guide file could not be opened: enter the recording by hand.";
    const std::string nothingRead = "Nothing could be read from the guide file: enter the recording by hand.";
    const std::string noParts = "Content-type: application/x-multi-tv-program-info\r\nboundary: XXB\r\n\r\nXXB--\r\n";
    const struct {
        const char* what;
        std::string arguments;
        std::string note;
    } cases[] = {
        {"a file that is not there", Quoted(temp_.File("missing.tvpi")), cannotOpen},
        {"an empty file", Quoted(WriteTempFile("empty.tvpi", "")), nothingRead},
        {"a list without a part", Quoted(WriteTempFile("none.tvpi", noParts)), nothingRead},
        {"no file at all", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchWizard(c.arguments);
        Wizard w = WaitForWizard();
        EXPECT_EQ(w.Title(), "Schedule Setting");
        EXPECT_EQ(w.Text(IDC_STATION_NOTE), c.note);
        EXPECT_EQ(w.Text(IDC_STATION), "");
        w.Cancel();
        EXPECT_EQ(WaitForWizardExit(), 0u);
    }
    LaunchWizard(cases[0].arguments);
    Wizard w = WaitForWizard();
    ChooseDayAndStart(w);
    w.SetText(IDC_PROGRAM_NAME, "By hand");
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    const std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(list.size(), 1u) << DumpUserKeys();
    EXPECT_EQ(JobText(list[0].Record().ProgramName), "By hand");
}

}  // namespace
}  // namespace e2e
