// Guide list exports on the real zrvxipg.exe: a file of several programs opens on the program page,
// the chosen program fills the schedule page as a file of its own would, Finish stores it, the same
// file opened again moves on to its next program, Back and another choice refill the page, and a file
// of one program goes straight to the schedule page. The programs' dates are days from today, so that
// none of them passes or moves a month ahead as the calendar moves on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/e2e_scenario_win.h"
#include "res/resource.h"
#include "support/locale_format_win.h"

namespace e2e {
namespace {

using wizard_driver::ListViewRow;
using wizard_driver::Wizard;

struct Program {
    std::string station;  // first version: the station; second: the code, with the name below
    std::string stationName;
    int days;  // the broadcast's day, from today
    std::string start;
    std::string end;
    std::string title;

    CalendarDay Day() const { return DaysFromToday(days); }
};

const std::vector<Program> kPrograms = {
    {"SPTV606", "Sky Sports", 2, "00:50", "01:50", "Night Football"},
    {"SPTV602", "Drama One", 2, "20:00", "21:54", "The Drama"},
    {"DFS00400", "Channel Nine", 3, "20:30", "21:15", "The Evening News"},
    {"BSDT101", "Morning TV", 4, "07:00", "07:30", "Breakfast"},
    {"DFS00408", "Quiz Channel", 5, "19:00", "20:00", "The Quiz"},
};

// A part of the first version as a satellite guide's export writes it, read by its columns.
std::string FirstVersionPart(const Program& p) {
    return "Content-type: application/x-tv-program-info; charset=shift_jis\r\n"
           "version: 1\r\n"
           "station: " + p.station + "\r\n"
           "year: " + std::to_string(p.Day().year) + "\r\n"
           "month: " + TwoDigits(p.Day().month) + "\r\n"
           "date: " + TwoDigits(p.Day().day) + "\r\n"
           "start: " + p.start + "\r\n"
           "end: " + p.end + "\r\n"
           "program-title: " + p.title + "\r\n"
           "genre: 16\r\nsubgenre: 6\r\n"
           "\r\n"
           "Live.<BR>Then the highlights.\r\n"
           "\r\n";
}

// A part of the second version, read by key.
std::string SecondVersionPart(const Program& p) {
    return "Content-type: application/x-tv-program-digital-info; charset=shift_jis\r\n"
           "version: 2\r\n"
           "station: " + p.station + "\r\n"
           "station-name: " + p.stationName + "\r\n"
           "year: " + std::to_string(p.Day().year) + "\r\n"
           "month: " + std::to_string(p.Day().month) + "\r\n"
           "date: " + std::to_string(p.Day().day) + "\r\n"
           "start: " + p.start + "\r\n"
           "end: " + p.end + "\r\n"
           "program-title: " + p.title + "\r\n"
           "program-id: 4711\r\nservice-id: 101\r\n"
           "\r\n"
           "Live.<BR>Then the highlights.\r\n";
}

enum class Version { First, Second };

std::string ListExport(Version version, const std::vector<Program>& programs) {
    std::string s = version == Version::First
                        ? "Content-type: application/x-multi-tv-program-info; charset=shift_jis\r\nversion: 1\r\n"
                        : "Content-type: application/x-multi-tv-program-digital-info; charset=shift_jis\r\nversion: 2\r\n";
    s += "boundary: XXBOUNDARYXX\r\nmulti-program-title: My programs 2027-01-14\r\n\r\n";
    for (const Program& p : programs)
        s += "XXBOUNDARYXX\r\n" + (version == Version::First ? FirstVersionPart(p) : SecondVersionPart(p));
    return s + "XXBOUNDARYXX--\r\n";
}

class ProgramListTest : public ScenarioTest, public ::testing::WithParamInterface<Version> {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        // The first version shows the station codes, the second the names: the map knows both.
        WriteInstallFile("conv.txt", "DFS00400 009\r\nChannel Nine 009\r\nSPTV602 033\r\nDrama One 033\r\n"
                                     "BSDT101 040\r\nMorning TV 040\r\n");
    }
    std::string Launch(const std::vector<Program>& programs = kPrograms) {
        const std::string path = Quoted(WriteTempFile(
            GetParam() == Version::First ? "my-programs.tvpi" : "my-programs.tvpid", ListExport(GetParam(), programs)));
        LaunchWizard(path);
        return path;
    }
    std::string StationShown(const Program& p) const {
        return GetParam() == Version::First ? p.station : p.stationName;
    }
    // The job that a program gives when the user changes nothing.
    JobValues JobOf(const Program& p, int channel) const {
        JobValues v;
        v.channel = channel;
        v.programName = p.title;
        v.startHour = std::stoi(p.start.substr(0, 2));
        v.startMinute = std::stoi(p.start.substr(3, 2));
        v.endHour = std::stoi(p.end.substr(0, 2));
        v.endMinute = std::stoi(p.end.substr(3, 2));
        v.dateCode = p.Day().day + 9;
        char name[64];
        std::snprintf(name, sizeof name, "_CH_%03d_D%02d_%s_%s.mpg", channel, p.Day().day,
                      p.start.substr(0, 2).c_str(), p.start.substr(3, 2).c_str());
        v.outputPath = WorkDir() + "\\" + p.title + name;
        return v;
    }
};

std::string Describe(const std::vector<ListViewRow>& rows) {
    std::string s;
    for (const ListViewRow& r : rows) {
        s += "\n ";
        for (const std::string& c : r.cells)
            s += " | " + c;
        if (r.selected)
            s += " [selected]";
    }
    return s;
}

TEST_P(ProgramListTest, TheChosenProgramIsStoredAndTheFileOpensOnItsNextProgramAgain) {
    const std::string path = Launch();
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Title(), "Choose Program");
    EXPECT_EQ(w.Text(IDC_PROGRAM_HEADING), "My programs 2027-01-14");
    EXPECT_TRUE(w.WaitButtonState(wizard_driver::WizardButton::Back, false));
    std::vector<ListViewRow> rows = w.ListView(IDC_PROGRAM_LIST);
    ASSERT_EQ(rows.size(), 5u);
    const CalendarDay first = kPrograms[0].Day();
    const std::vector<std::string> firstRow = {LocaleDate(first.year, first.month, first.day, false), "00:50",
                                               "01:50", StationShown(kPrograms[0]), "Night Football", ""};
    EXPECT_EQ(rows[0].cells, firstRow) << Describe(rows);
    EXPECT_TRUE(rows[0].selected) << Describe(rows);
    const CalendarDay third = kPrograms[2].Day();
    EXPECT_EQ(rows[2].cells[0], LocaleDate(third.year, third.month, third.day, false));

    w.SelectListRow(IDC_PROGRAM_LIST, 2);
    w.Next();
    EXPECT_EQ(w.Title(), "Schedule Setting");
    EXPECT_TRUE(w.WaitButtonState(wizard_driver::WizardButton::Back, true));
    EXPECT_EQ(w.Text(IDC_STATION), StationShown(kPrograms[2]));
    EXPECT_EQ(w.ComboText(IDC_CHANNEL), "CH: 010");
    EXPECT_EQ(w.ComboText(IDC_DAY), TwoDigits(third.day));
    EXPECT_EQ(w.ComboText(IDC_START_HOUR), "20");
    EXPECT_EQ(w.ComboText(IDC_START_MINUTE), "30");
    EXPECT_EQ(w.ComboText(IDC_END_HOUR), "21");
    EXPECT_EQ(w.ComboText(IDC_END_MINUTE), "15");
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), "The Evening News");
    const JobValues want = JobOf(kPrograms[2], 10);
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), want.outputPath);
    w.Next();
    w.Finish();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    std::vector<StoredJob> list = ReadJobList();
    ASSERT_EQ(list.size(), 1u) << DumpUserKeys();
    EXPECT_TRUE(IsStoredRecord(list[0], want.Record()));

    // Opened again: the third is marked, and the first that is not stored is chosen.
    LaunchWizard(path);
    Wizard again = WaitForWizard();
    rows = again.ListView(IDC_PROGRAM_LIST);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].cells.back(), "Stored") << Describe(rows);
    EXPECT_EQ(rows[0].cells.back(), "") << Describe(rows);
    EXPECT_EQ(again.ListViewSelection(IDC_PROGRAM_LIST), 0);
    again.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_EQ(ReadJobList().size(), 1u) << "Cancel stores nothing";
}

TEST_P(ProgramListTest, BackAndAnotherProgramRefillTheScheduleSetting) {
    Launch();
    Wizard w = WaitForWizard();
    w.SelectListRow(IDC_PROGRAM_LIST, 2);
    w.Next();
    w.SetText(IDC_PROGRAM_NAME, "My own name");
    w.SelectCombo(IDC_MODE, 1);
    w.Back();
    EXPECT_EQ(w.Title(), "Choose Program");
    EXPECT_EQ(w.ListViewSelection(IDC_PROGRAM_LIST), 2) << "the choice is kept";

    // Another program: the page anew, the earlier edits gone.
    w.SelectListRow(IDC_PROGRAM_LIST, 3);
    w.Next();
    EXPECT_EQ(w.Text(IDC_STATION), StationShown(kPrograms[3]));
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), "Breakfast");
    EXPECT_EQ(w.ComboText(IDC_CHANNEL), "CH: 041");
    EXPECT_EQ(w.ComboText(IDC_DAY), TwoDigits(kPrograms[3].Day().day));
    EXPECT_EQ(w.ComboText(IDC_START_HOUR), "07");
    EXPECT_EQ(w.ComboSelection(IDC_MODE), 0);
    EXPECT_EQ(w.Text(IDC_OUTPUT_FILE), JobOf(kPrograms[3], 41).outputPath);

    // The same program again: the edits stay.
    w.SetText(IDC_PROGRAM_NAME, "Breakfast, edited");
    w.Back();
    w.Next();
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), "Breakfast, edited");

    // A program the maps do not know: its channel list waits for the user.
    w.Back();
    w.SelectListRow(IDC_PROGRAM_LIST, 0);
    w.Next();
    EXPECT_EQ(w.ComboSelection(IDC_CHANNEL), -1);
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), "Night Football");
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_TRUE(ReadJobList().empty()) << DumpUserKeys();
}

// The keyboard alone: the list has the focus, an arrow key moves the choice, Enter presses Next.
TEST_P(ProgramListTest, TheKeyboardChoosesAndGoesOn) {
    Launch();
    Wizard w = WaitForWizard();
    const HWND list = w.Control(IDC_PROGRAM_LIST);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(w.Sheet(), nullptr), &info));
    EXPECT_EQ(info.hwndFocus, list);
    wizard_driver::PressKey(list, VK_DOWN);
    wizard_driver::PressKey(list, VK_DOWN);
    wizard_driver::PressKey(list, VK_RETURN);
    w.WaitForTitle("Schedule Setting");
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), "The Evening News");
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
}

TEST_P(ProgramListTest, AFileOfOneProgramGoesStraightToTheScheduleSetting) {
    Launch({kPrograms[2]});
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Title(), "Schedule Setting");
    EXPECT_EQ(w.PageIndex(), 0);
    EXPECT_TRUE(w.WaitButtonState(wizard_driver::WizardButton::Back, false));
    EXPECT_EQ(w.Text(IDC_PROGRAM_NAME), "The Evening News");
    EXPECT_EQ(w.ComboText(IDC_DAY), TwoDigits(kPrograms[2].Day().day));
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
}

// More programs than a file lists: the first 200, and a line that says how many more there are.
TEST_P(ProgramListTest, AFileOfMoreThan200ProgramsListsTheFirst) {
    const struct {
        int programs;
        const char* line;
    } cases[] = {
        {205, "5 more programs of the file are not listed."},
        {201, "One more program of the file is not listed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programs);
        std::vector<Program> many;
        for (int i = 0; i < c.programs; ++i)
            many.push_back(
                {"DFS00400", "Channel Nine", 1 + i % 28, "20:30", "21:15", "Part " + std::to_string(i + 1)});
        Launch(many);
        Wizard w = WaitForWizard();
        EXPECT_EQ(w.Text(IDC_PROGRAM_LEFT_OUT), c.line);
        if (c.programs == 205) {
            const std::vector<ListViewRow> rows = w.ListView(IDC_PROGRAM_LIST);
            ASSERT_EQ(rows.size(), 200u);
            EXPECT_EQ(rows.back().cells[4], "Part 200");
        }
        w.Cancel();
        EXPECT_EQ(WaitForWizardExit(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, ProgramListTest, ::testing::Values(Version::First, Version::Second),
                         [](const ::testing::TestParamInfo<Version>& info) {
                             return std::string(info.param == Version::First ? "FirstVersion" : "SecondVersion");
                         });

}  // namespace
}  // namespace e2e
