// The recording margins on the real zrvxipg.exe: set in the dialog of either page and kept in the
// user's margins.txt for the next run, the job of one entry and of several programs stored with them
// byte for byte (a start moved over midnight with its day, a job stored once over at its stored end),
// the schedule page's line, and the clash that only the margins make. Guide dates are days from today.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/once_jobs_fixture_win.h"
#include "support/locale_format_win.h"

namespace e2e {
namespace {

using wizard_driver::Wizard;

class MarginsTest : public OnceJobsTest {
protected:
    std::wstring MarginsFile() const { return appData_ + L"\\zrvxipg\\margins.txt"; }
    void WriteMargins(const std::string& text) const {
        CreateDirectoryW((appData_ + L"\\zrvxipg").c_str(), nullptr);
        WriteFileBytes(MarginsFile(), text);
    }

    // Presses the page's Margins button, types the two numbers into the dialog and presses OK; the
    // dialog must close.
    void SetInDialog(const Wizard& w, int button, const std::string& before, const std::string& after) {
        w.Click(button);
        const HWND dialog = wizard_driver::WaitForDialogWith(WizardProcess(), IDC_MARGIN_BEFORE);
        wizard_driver::SetWindowTextTo(GetDlgItem(dialog, IDC_MARGIN_BEFORE), before);
        wizard_driver::SetWindowTextTo(GetDlgItem(dialog, IDC_MARGIN_AFTER), after);
        wizard_driver::ClickButton(GetDlgItem(dialog, IDOK));
        ASSERT_TRUE(wizard_driver::WaitForWindowGone(dialog)) << "the dialog stayed open";
    }

    static std::string Line(int before, int after, int sh, int sm, int eh, int em) {
        return "Times include your margins: " + std::to_string(before) + " min before, " +
               std::to_string(after) + " min after (the guide: " + LocaleTime(sh, sm) + " to " +
               LocaleTime(eh, em) + ").";
    }
    static std::string Shown(const Wizard& w) {
        return w.ComboText(IDC_DAY) + " " + w.ComboText(IDC_START_HOUR) + ":" +
               w.ComboText(IDC_START_MINUTE) + "-" + w.ComboText(IDC_END_HOUR) + ":" +
               w.ComboText(IDC_END_MINUTE);
    }

    void ExpectOnceEntries(const std::vector<ScheduleJob>& jobs, const std::vector<OnceMoment>& over) const {
        const std::vector<OnceJob> entries = OnceJobsOnDisk();
        ASSERT_EQ(entries.size(), jobs.size());
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            bool found = false;
            for (const OnceJob& e : entries) {
                if (e.record == ToBytes(jobs[i])) {
                    found = true;
                    EXPECT_TRUE(e.over == over[i])
                        << JobText(jobs[i].ProgramName) << " over at " << e.over.day << " " << e.over.hour
                        << ":" << e.over.minute;
                }
            }
            EXPECT_TRUE(found) << JobText(jobs[i].ProgramName);
        }
    }
};

// Set in the dialog (which refuses 61 with a word and stays), the margins move the entry's times, the
// line says so, and the job is stored with them; the next run opens with them on an entry whose
// start they take over midnight.
TEST_F(MarginsTest, SetInTheDialogStoredWithTheJobAndKeptForTheNextRun) {
    const CalendarDay day = DaysFromToday(3);
    LaunchWizard(Quoted(WriteTempFile("news.tvpid", KeyedEntry(day, "20:30", "21:15", "The Evening News"))));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_MARGINS), "Margins...");
    EXPECT_EQ(w.Text(IDC_MARGINS_LINE), "");

    w.Click(IDC_MARGINS);
    const HWND dialog = wizard_driver::WaitForDialogWith(WizardProcess(), IDC_MARGIN_BEFORE);
    EXPECT_EQ(wizard_driver::WindowText(dialog), "Recording Margins");
    EXPECT_EQ(wizard_driver::WindowText(GetDlgItem(dialog, IDC_MARGIN_BEFORE)), "0");
    EXPECT_EQ(wizard_driver::WindowText(GetDlgItem(dialog, IDC_MARGIN_AFTER)), "0");
    wizard_driver::SetWindowTextTo(GetDlgItem(dialog, IDC_MARGIN_BEFORE), "61");
    wizard_driver::ClickButton(GetDlgItem(dialog, IDOK));
    const std::string refused = "Enter a whole number of minutes from 0 to 60.";
    for (int tries = 0;
         tries < 100 && wizard_driver::WindowText(GetDlgItem(dialog, IDC_MARGINS_ERROR)) != refused; ++tries)
        Sleep(50);
    EXPECT_EQ(wizard_driver::WindowText(GetDlgItem(dialog, IDC_MARGINS_ERROR)), refused);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "61 is refused: the dialog stays";
    wizard_driver::SetWindowTextTo(GetDlgItem(dialog, IDC_MARGIN_BEFORE), "2");
    wizard_driver::SetWindowTextTo(GetDlgItem(dialog, IDC_MARGIN_AFTER), "10");
    wizard_driver::ClickButton(GetDlgItem(dialog, IDOK));
    ASSERT_TRUE(wizard_driver::WaitForWindowGone(dialog));

    EXPECT_EQ(w.WaitForText(IDC_MARGINS_LINE, Line(2, 10, 20, 30, 21, 15)), Line(2, 10, 20, 30, 21, 15));
    EXPECT_EQ(Shown(w), TwoDigits(day.day) + " 20:28-21:25");
    w.Next();
    w.Finish();
    EXPECT_EQ(ExitWithoutMessage(), 0u);
    const ScheduleJob news = ProgramJob(10, "The Evening News", day, 20, 28, 21, 25).Record();
    ASSERT_NO_FATAL_FAILURE(ExpectListHolds({news}));
    ExpectOnceEntries({news}, {MomentOn(day, 21, 25)});
    EXPECT_EQ(ReadFileBytes(MarginsFile()), "zrvxipg margins 1\r\nbefore: 2\r\nafter: 10\r\n");

    // The next run: the guide's 24:01 of the 3rd day ahead, 00:01 of the 4th, starts at 23:59 of the
    // 3rd and ends at 01:00 of the 4th.
    const CalendarDay night = DaysFromToday(4);
    LaunchWizard(Quoted(WriteTempFile("night.tvpid", KeyedEntry(day, "24:01", "24:50", "Night Talk"))));
    Wizard next = WaitForWizard();
    EXPECT_EQ(Shown(next), TwoDigits(day.day) + " 23:59-01:00");
    EXPECT_EQ(next.Text(IDC_MARGINS_LINE), Line(2, 10, 0, 1, 0, 50));
    next.Next();
    next.Finish();
    EXPECT_EQ(ExitWithoutMessage(), 0u);
    const ScheduleJob talk = ProgramJob(10, "Night Talk", day, 23, 59, 1, 0).Record();
    ASSERT_NO_FATAL_FAILURE(ExpectListHolds({news, talk}));
    ExpectOnceEntries({news, talk}, {MomentOn(day, 21, 25), MomentOn(night, 1, 0)});
}

// Set on the program page, the margins go into every program of a several-program Finish; the one
// after midnight moves to the day before.
TEST_F(MarginsTest, SeveralProgramsAreStoredWithTheMarginsSetOnTheProgramPage) {
    const std::vector<Program> programs = {
        {"Channel Nine", 10, 3, 20, 0, 20, 30, "First"},
        {"Sports One", 24, 3, 20, 30, 21, 0, "Second"},
        {"ARD", 2, 5, 0, 2, 0, 45, "After Midnight"},
    };
    LaunchWizard(Quoted(WriteTempFile("list.tvpi", ListExport(programs))));
    Wizard w(wizard_driver::WaitForWizard(WizardProcess(), kStartTimeoutMs));
    EXPECT_EQ(w.Text(IDC_PROGRAM_MARGINS), "Margins...");
    ASSERT_NO_FATAL_FAILURE(SetInDialog(w, IDC_PROGRAM_MARGINS, "5", "10"));
    w.SelectListRows(IDC_PROGRAM_LIST, {0, 1, 2});
    EXPECT_EQ(w.WaitForText(IDC_PROGRAM_SELECTION, "3 programs will be stored."),
              "3 programs will be stored.");
    w.Next();
    w.Finish();
    EXPECT_EQ(ExitWithoutMessage(), 0u);

    const CalendarDay day3 = DaysFromToday(3), day4 = DaysFromToday(4), day5 = DaysFromToday(5);
    const std::vector<ScheduleJob> stored = {
        ProgramJob(10, "First", day3, 19, 55, 20, 40).Record(),
        ProgramJob(24, "Second", day3, 20, 25, 21, 10).Record(),
        ProgramJob(2, "After Midnight", day4, 23, 57, 0, 55).Record(),
    };
    ASSERT_NO_FATAL_FAILURE(ExpectListHolds(stored));
    ExpectOnceEntries(stored, {MomentOn(day3, 20, 40), MomentOn(day3, 21, 10), MomentOn(day5, 0, 55)});
    EXPECT_EQ(ReadFileBytes(MarginsFile()), "zrvxipg margins 1\r\nbefore: 5\r\nafter: 10\r\n");
}

// A program that starts on one channel as another's ends: its guide times clash with nothing, its
// margins do.
TEST_F(MarginsTest, TheClashLineNamesTheJobThatOnlyTheMarginsOverlap) {
    const CalendarDay day = DaysFromToday(3);
    // Channel 5, 19:30 to 20:30 on the day; this program starts at 20:30 on channel 10.
    ScheduleJob before = StoredJobAt("Before", 19, 30, day.day + 9);
    before.EndHour = 20;
    before.EndMinute = 30;
    ResetJobList({before});
    WriteMargins("zrvxipg margins 1\r\nbefore: 2\r\nafter: 0\r\n");
    LaunchWizard(Quoted(WriteTempFile("news.tvpid", KeyedEntry(day, "20:30", "21:15", "The Evening News"))));
    Wizard w = WaitForWizard();
    EXPECT_EQ(w.Text(IDC_CLASH), "Margins overlap \"Before\" on channel 5, " +
                                     LocaleDate(day.year, day.month, day.day, false) + " " +
                                     LocaleTime(19, 30) + " to " + LocaleTime(20, 30));
    ASSERT_NO_FATAL_FAILURE(SetInDialog(w, IDC_MARGINS, "0", "0"));
    EXPECT_EQ(w.WaitForText(IDC_CLASH, ""), "");
    EXPECT_EQ(w.Text(IDC_MARGINS_LINE), "");
    w.Cancel();
    EXPECT_EQ(WaitForWizardExit(), 0u);
    EXPECT_EQ(ReadFileBytes(MarginsFile()), "zrvxipg margins 1\r\nbefore: 0\r\nafter: 0\r\n")
        << "kept at OK, whatever the wizard does after";
}

}  // namespace
}  // namespace e2e
