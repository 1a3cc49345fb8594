/*
 * Drives the two-page wizard sheet from loading a job to handing it back. A test builds the sheet
 * on the fixture's translator, registry and library and passes LoadJob the address of its own job.
 * From there it either opens the sheet modeless and presses its buttons, or opens no window and
 * calls AfterRun with a result code. Edits go to the working copy that WorkJob returns, and the
 * job given to LoadJob changes when AfterRun receives ID_WIZFINISH.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>

#include "app/wizard_sheet_win.h"
#include "profiles/profile_library.h"
#include "registry/memory_registry.h"
#include "tests/support/fake_translator.h"
#include "tests/support/window_test_win.h"

namespace {

class WizardSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
    }
    static void Pump() { PumpMessages(); }
    static std::string Title(HWND sheet) { return WindowTitle(sheet); }

    FakeTranslator translator;
    reg::MemoryRegistry registry;
    // Built on the registry, so it has to stay declared below it: members are constructed in
    // declaration order.
    CProfileLibrary library{registry};
};

TEST_F(WizardSheetTest, PageTitlesAreTranslatedAndTheWizardOpensOnTheSchedulePage) {
    translator.texts = {{"Schedule Setting", "Zeitplan"}, {"Profile Setting", "Profil"}};
    // Declared before the sheet so that it outlives it: LoadJob takes its address, and AfterRun
    // writes through it later.
    ScheduleJob stored;
    CIPGWizard sheet("ZRVXIPG Wizard", nullptr, 0, translator, registry, library);
    sheet.SetCommandLine("");
    sheet.LoadJob(&stored);
    HWND hwnd = OpenWizardModeless(sheet);
    ASSERT_NE(hwnd, nullptr);
    // In wizard mode the frame shows the current page's title.
    EXPECT_EQ(Title(hwnd), "Zeitplan");
    ::SendMessageA(hwnd, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    Pump();
    EXPECT_EQ(Title(hwnd), "Profil");
    ::DestroyWindow(hwnd);
}

TEST_F(WizardSheetTest, UntranslatedTitlesAreTheKeysOwnWords) {
    ScheduleJob stored;
    CIPGWizard sheet("ZRVXIPG Wizard", nullptr, 0, translator, registry, library);
    sheet.LoadJob(&stored);
    HWND hwnd = OpenWizardModeless(sheet);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(Title(hwnd), "Schedule Setting");
    ::DestroyWindow(hwnd);
}

TEST_F(WizardSheetTest, LoadJobCopiesTheStoredJobAndHandsOverTheEntryPathWithoutQuotes) {
    ScheduleJob stored;
    stored.Channel = 12;
    stored.DateCode = 23;  // copied in unchanged
    // The longest text this field keeps, so a copy that stopped early would show in the byte
    // comparison.
    SetJobText(stored.ProgramName, std::string(1023, 'p'));
    SetJobText(stored.ProfileClass, "DVD");
    CIPGWizard sheet("ZRVXIPG Wizard", nullptr, 0, translator, registry, library);
    // The text holds four quotes, two around the path and two inside it; EntryPath has to lose the
    // inner pair as well.
    sheet.SetCommandLine("\"C:\\Guide\\my \"entry\".txt\"");
    sheet.LoadJob(&stored);
    EXPECT_EQ(ToBytes(sheet.WorkJob()), ToBytes(stored));
    EXPECT_EQ(sheet.SchedulePage().EntryPath(), "C:\\Guide\\my entry.txt");
}

TEST_F(WizardSheetTest, FinishStoresTheDayOfMonthPlusNineAndEveryOtherFieldUnchanged) {
    // The nine is plainly added, with no range check: day 31 becomes 40, day 0 (no day chosen)
    // becomes 9 and -5 becomes 4.
    struct Case {
        int day;
        int stored;
    } cases[] = {{1, 10}, {31, 40}, {0, 9}, {-5, 4}};
    for (const auto& c : cases) {
        ScheduleJob stored;
        CIPGWizard sheet("ZRVXIPG Wizard", nullptr, 0, translator, registry, library);
        sheet.LoadJob(&stored);
        ScheduleJob& work = sheet.WorkJob();
        work.Channel = 9;
        work.StartHour = 20;
        work.StartMinute = 30;
        work.EndHour = 21;
        work.EndMinute = 15;
        work.EnableMode = 1;
        work.DateCode = c.day;
        SetJobText(work.ProgramName, std::string(1023, 'n'));
        SetJobText(work.OutputPath, "C:\\Rec\\News.mpg");
        SetJobText(work.ProfileName, "High");
        SetJobText(work.ProfileClass, "DVD");
        EXPECT_EQ(sheet.AfterRun(ID_WIZFINISH), ID_WIZFINISH);

        // Only DateCode is replaced in this copy, so comparing the bytes shows that no other field
        // was altered on the way.
        ScheduleJob expected = work;
        expected.DateCode = c.stored;
        EXPECT_EQ(ToBytes(stored), ToBytes(expected)) << "day " << c.day;
    }
}

TEST_F(WizardSheetTest, AnyOtherResultLeavesTheStoredJobUntouched) {
    // -1 is what the Win32 PropertySheet call returns when it fails.
    for (INT_PTR result : {static_cast<INT_PTR>(IDCANCEL), static_cast<INT_PTR>(-1)}) {
        ScheduleJob stored;
        CIPGWizard sheet("ZRVXIPG Wizard", nullptr, 0, translator, registry, library);
        sheet.LoadJob(&stored);
        sheet.WorkJob().Channel = 77;  // pages may have written parts of the working copy
        SetJobText(sheet.WorkJob().ProgramName, "News");
        EXPECT_EQ(sheet.AfterRun(result), result);
        EXPECT_EQ(ToBytes(stored), ToBytes(ScheduleJob{})) << result;
    }
}

TEST_F(WizardSheetTest, OnlyFinishOnTheLastPageCountsAsFinished) {
    for (const auto& [button, finished] : {std::pair{PSBTN_CANCEL, false}, std::pair{PSBTN_FINISH, true}}) {
        ScheduleJob stored;
        CIPGWizard sheet("ZRVXIPG Wizard", nullptr, 0, translator, registry, library);
        sheet.LoadJob(&stored);
        HWND hwnd = OpenWizardModeless(sheet);
        ASSERT_NE(hwnd, nullptr);
        ::SendMessageA(hwnd, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        // The second page has to be up before the button under test is pressed, since Finish
        // belongs to the last page.
        Pump();
        ::SendMessageA(hwnd, PSM_PRESSBUTTON, button, 0);
        Pump();
        EXPECT_EQ(sheet.Finished(), finished) << button;
        ::DestroyWindow(hwnd);
    }
}

}  // namespace
