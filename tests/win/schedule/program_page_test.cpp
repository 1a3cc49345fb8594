// The program page with real controls, in a modeless wizard sheet in this process: a Next that the
// page cannot store by itself is refused by the page, not only by the disabled button.
#include <windows.h>
#include <gtest/gtest.h>
// After windows.h.
#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "registry/memory_registry.h"
#include "res/resource.h"
#include "schedule/program_page_win.h"
#include "schedule/program_rows.h"
#include "tests/support/fake_translator.h"
#include "tests/support/job_list_registry.h"
#include "tests/support/local_time_at.h"
#include "tests/support/timed_job.h"
#include "tests/support/window_test_win.h"

namespace {

// The page after the program page, so that the sheet can go on.
class OtherPage : public ui::PropertyPage {
public:
    OtherPage() : ui::PropertyPage(IDD_PROFILE_PAGE) {}
};

// Wednesday 16 December 2026, 18:00:30.
LocalTime Now() {
    return At(2026, 12, 16, Wed, 18, 0, 30);
}

// A program of the list in December 2026 on channel index `channel` (-1: no map knows its station).
EntrySelections Program(const std::string& name, int day, int hour, int channel) {
    EntrySelections p;
    p.opened = true;
    p.hasStation = p.hasDay = p.hasStartTime = p.hasEndTime = p.hasProgramName = true;
    p.station = name;
    p.channelMapRead = true;
    p.channel = channel;
    p.day = day - 1;
    p.startHour = hour;
    p.startMinute = hour < 0 ? -1 : 30;
    p.endHour = 23;
    p.endMinute = 0;
    p.programName = name;
    p.guideDate = GuideDate{2026, 12, day};
    return p;
}

class ProgramPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        char temp[MAX_PATH] = {};
        ::GetTempPathA(sizeof temp, temp);
        dir_ = std::string(temp) + "zrv-program-page-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(dir_.c_str(), nullptr);
        // No list of jobs stored once but the test's (none).
        ::SetEnvironmentVariableA("APPDATA", dir_.c_str());

        choice_.file.opened = true;
        choice_.file.isList = true;
        choice_.file.programs = {Program("Nine", 17, 20, 8), Program("Sports", 18, 21, 22),
                                 Program("Nowhere", 19, 20, -1), Program("No start", 19, -1, 8)};
        page_.SetChoice(&choice_);
        page_.SetClock(&Now);
        sheetObject_.AddPage(&page_);
        sheetObject_.AddPage(&other_);
        sheet_ = OpenWizardModeless(sheetObject_);
        ASSERT_NE(sheet_, nullptr);
        list_ = ::GetDlgItem(page_.Handle(), IDC_PROGRAM_LIST);
        ASSERT_NE(list_, nullptr);
    }
    void TearDown() override {
        if (sheet_)
            ::DestroyWindow(sheet_);
        ::RemoveDirectoryA(dir_.c_str());
    }

    // As Ctrl+clicks: these rows selected, the others not, and the page's posted update handled.
    void Select(const std::vector<int>& rows) const {
        ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
        for (const int row : rows)
            ListView_SetItemState(list_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        PumpMessages();
    }
    // As the list's double click does it: a press of Next posted to the sheet.
    void PostNext() const {
        ::PostMessageA(sheet_, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        PumpMessages();
    }
    bool NextEnabled() const { return ::IsWindowEnabled(::GetDlgItem(sheet_, ID_WIZNEXT)) != FALSE; }
    HWND CurrentPage() const {
        return reinterpret_cast<HWND>(::SendMessageA(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    std::string Line() const { return DialogItemText(page_.Handle(), IDC_PROGRAM_SELECTION); }

    std::string dir_;
    FakeTranslator translator_;
    reg::MemoryRegistry registry_;
    ProgramChoice choice_;
    ui::PropertySheet sheetObject_{"ZRVXIPG Wizard", nullptr, 0};
    ProgramListPage page_{translator_, registry_};
    OtherPage other_;
    HWND sheet_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(ProgramPageTest, APostedNextThatTheChoiceRefusesStaysOnThePage) {
    const struct {
        std::vector<int> rows;
        int storedJobs;
        std::string line;
    } refused[] = {
        {{0, 2}, 0, "No channel for \"Nowhere\": choose it alone to pick its channel."},
        {{0, 3}, 0, "No day or start time: \"No start\"."},
        {{0, 1}, 29, "The schedule has room for one more job: choose fewer programs."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.line);
        for (int n = 1; n <= c.storedJobs; ++n)
            ASSERT_TRUE(job_list_test::PutJob(registry_, n, job_list_test::Job("Other", 3, n, 0)));
        Select(c.rows);
        ASSERT_EQ(Line(), c.line);
        ASSERT_FALSE(NextEnabled());
        PostNext();
        EXPECT_EQ(CurrentPage(), page_.Handle());
        EXPECT_FALSE(choice_.ChoseSeveral());
        EXPECT_EQ(Line(), c.line);
        // A press that went on anyway: back, so that the next case starts on the page.
        if (CurrentPage() != page_.Handle())
            ::SendMessageA(sheet_, PSM_PRESSBUTTON, PSBTN_BACK, 0);
    }

    // The same press with room for both goes on, with both to store.
    ASSERT_TRUE(job_list_test::Remove(registry_, "Job29"));
    Select({0, 1});
    EXPECT_EQ(Line(), "2 programs will be stored.");
    EXPECT_TRUE(NextEnabled());
    PostNext();
    EXPECT_EQ(CurrentPage(), other_.Handle());
    EXPECT_TRUE(choice_.ChoseSeveral());
    EXPECT_EQ(choice_.toStore, (std::vector<std::size_t>{0, 1}));
}

std::optional<Margins> TwoMinutesBefore(HWND, const Margins&, const Translator&) {
    return Margins{2, 0};
}

// Margins set on the page mark at once the program whose job was stored with them, and the plan of a
// choice leaves it out; they are kept for later runs and reach the schedule page through the choice.
TEST_F(ProgramPageTest, MarginsSetHereMarkTheProgramsStoredWithThem) {
    const auto mark = [this](int row) {
        char text[64] = {};
        ListView_GetItemText(list_, row, static_cast<int>(ProgramColumn::Mark), text, sizeof text);
        return std::string(text);
    };
    // "Nine" on the 17th from 20:30 on channel 10, stored from 20:28.
    ASSERT_TRUE(job_list_test::PutJob(registry_, 1, TimedJob(26, 20, 28, 23, 0, "Nine", 10)));
    std::vector<Margins> kept;
    page_.MarginsAction().SetRunner(&TwoMinutesBefore);
    page_.MarginsAction().SetKeeper([&kept](const Margins& m) {
        kept.push_back(m);
        return true;
    });
    Select({0, 1});
    EXPECT_EQ(Line(), "2 programs will be stored.");
    EXPECT_EQ(DialogItemText(page_.Handle(), IDC_PROGRAM_MARGINS), "Margins...");
    ::SendMessageA(page_.Handle(), WM_COMMAND, MAKEWPARAM(IDC_PROGRAM_MARGINS, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page_.Handle(), IDC_PROGRAM_MARGINS)));
    PumpMessages();
    EXPECT_EQ(mark(0), "Stored");
    EXPECT_EQ(mark(1), "");
    EXPECT_EQ(Line(), "One program will be stored. Left out: 1 stored already.");
    EXPECT_EQ(kept, (std::vector<Margins>{{2, 0}}));
    EXPECT_EQ(choice_.margins, (Margins{2, 0}));

    // Margins set on a later page count when the user comes back.
    Select({1});
    PostNext();
    ASSERT_EQ(CurrentPage(), other_.Handle());
    choice_.margins = Margins{0, 0};
    ::SendMessageA(sheet_, PSM_PRESSBUTTON, PSBTN_BACK, 0);
    PumpMessages();
    ASSERT_EQ(CurrentPage(), page_.Handle());
    EXPECT_EQ(mark(0), "");
}

}  // namespace
