// The schedule page with real controls, in a modeless wizard sheet in this process.
#include <windows.h>
#include <gtest/gtest.h>
// After windows.h.
#include <commctrl.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "registry/memory_registry.h"
#include "res/resource.h"
#include "schedule/margins_dialog_win.h"
#include "schedule/schedule_page_win.h"
#include "store/schedule_job.h"
#include "tests/support/fake_translator.h"
#include "tests/support/job_list_registry.h"
#include "tests/support/locale_format_win.h"
#include "tests/support/timed_job.h"
#include "tests/support/window_test_win.h"
#include "ui/property_sheet_win.h"

namespace {

// The second page, so that the sheet can go on and come back.
class OtherPage : public ui::PropertyPage {
public:
    // A page needs a dialog template to be created; this borrows the profile page's template
    // without that page's code.
    OtherPage() : ui::PropertyPage(IDD_PROFILE_PAGE) {}

protected:
    BOOL OnSetActive() override {
        // Posted, so it is handled after the activation has returned. Back has to be enabled here,
        // or the tests could not return to the schedule page with PSBTN_BACK.
        Sheet().Post(PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_FINISH);
        return ui::PropertyPage::OnSetActive();
    }
};

const char kProductKey[] = "Software\\Halvane\\Zorvix II";

// Day and Program Name have two spaces after the colon; neither may reach the page, where the
// tests expect day 15 and "The Evening News".
const char kEntry[] =
    "[Program Guide Entry]\r\n"
    "Source=Online TV Guide\r\n"
    "Station: Channel Nine\r\n"
    "Country: DE\r\n"
    "Region: Berlin\r\n"
    "Day:  15\r\n"
    "Start: 20:30\r\n"
    "End: 21:15\r\n"
    "Program Name:  The Evening News\r\n"
    "Genre: News\r\n";
// Station names with their numbers. Channel Nine's 009 selects list index 8, whose label is "CH:
// 010", and Next stores channel 10: the map's number is one above the index, the stored channel
// two above it.
const char kMap[] = "ARD 001\r\nChannel Nine 009\r\nCity TV 011\r\n";

class SchedulePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
        char temp[MAX_PATH] = {};
        ::GetTempPathA(sizeof temp, temp);
        // Static, because each test gets a new fixture object; the count keeps the tests' folders
        // apart and the process id keeps parallel runs apart.
        static int counter = 0;
        dir_ = std::string(temp) + "zrv-schedule-" + std::to_string(::GetCurrentProcessId()) + "-" +
               std::to_string(++counter) + "\\";
        ::CreateDirectoryA(dir_.c_str(), nullptr);
        // The product key's default value names the folder in which the page finds conv.txt.
        Put(reg::kLocalMachine, kProductKey, dir_);
        // No station map of the wizard's own but the test's.
        ::SetEnvironmentVariableA("APPDATA", dir_.c_str());
    }
    // The window goes first, then the files, then the folder: RemoveDirectory fails on a folder
    // that is not empty. A file made by other means than Write would therefore leave the folder
    // behind.
    void TearDown() override {
        if (sheet_)
            ::DestroyWindow(sheet_);
        for (const auto& f : files_)
            ::DeleteFileA(f.c_str());
        ::RemoveDirectoryA(dir_.c_str());
    }

    // The empty value name means the key's default value, and the pushed zero is the terminating
    // null that a registry string carries.
    void Put(reg::Key root, const std::string& path, const std::string& text) {
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        bytes.push_back(0);
        registry_.PutValue(root, path, "", reg::kTypeString, bytes);
    }
    // Sets the recording folder from which the page composes its output path; the tests call it
    // before Open.
    void SetWorkDir(const std::string& dir) {
        Put(reg::kCurrentUser, std::string(kProductKey) + "\\WorkDir", dir);
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ + name;
        // Binary mode writes the bytes as given; text mode would turn each \r\n into \r\r\n.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        files_.push_back(path);
        return path;
    }

    // Entry path and job are set before the sheet exists, because creating the page already reads
    // the entry file. The schedule page is added first, which makes it the page the wizard opens
    // on.
    void Open(const std::string& entryPath) {
        page_.SetEntryPath(entryPath);
        page_.SetJob(&job_);
        sheetObject_.AddPage(&page_);
        sheetObject_.AddPage(&other_);
        sheet_ = OpenWizardModeless(sheetObject_);
        ASSERT_NE(sheet_, nullptr);
        hwnd_ = page_.Handle();
        ASSERT_NE(hwnd_, nullptr);
    }

    static void Pump() { PumpMessages(); }
    std::string Text(int id) const { return DialogItemText(hwnd_, id); }
    // With nothing selected the list answers CB_ERR, which is the -1 the tests compare with.
    int Sel(int id) const { return static_cast<int>(::SendDlgItemMessageA(hwnd_, id, CB_GETCURSEL, 0, 0)); }
    int Count(int id) const { return static_cast<int>(::SendDlgItemMessageA(hwnd_, id, CB_GETCOUNT, 0, 0)); }
    std::string Item(int id, int index) const {
        char text[256] = {};
        ::SendDlgItemMessageA(hwnd_, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // As a user's choice in a drop-down list: the selection, then its notification.
    void Choose(int id, int index) const {
        // CB_SETCURSEL raises no CBN_SELCHANGE of its own, so without the second message the page
        // would not learn of the choice. An index of -1 clears the selection.
        HWND list = ::GetDlgItem(hwnd_, id);
        ::SendMessageA(list, CB_SETCURSEL, index, 0);
        ::SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    // The cast keeps a character above 127 from being sign-extended into the message parameter.
    void TypeChar(int id, char c) const {
        ::SendDlgItemMessageA(hwnd_, id, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    void Click(int id) const {
        ::SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hwnd_, id)));
    }
    void Press(int button) {
        ::SendMessageA(sheet_, PSM_PRESSBUTTON, button, 0);
        Pump();
    }
    HWND CurrentPage() const {
        return reinterpret_cast<HWND>(::SendMessageA(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    }

    std::string dir_;
    std::vector<std::string> files_;
    FakeTranslator translator_;
    reg::MemoryRegistry registry_;
    ScheduleJob job_;
    ui::PropertySheet sheetObject_{"ZRVXIPG Wizard", nullptr, 0};
    // Built from the translator and registry, so it has to stay declared below them.
    CIPGWizardSchd page_{translator_, registry_};
    OtherPage other_;
    HWND sheet_ = nullptr;
    HWND hwnd_ = nullptr;
};

TEST_F(SchedulePageTest, AnEntryAndTheChannelMapPrefillThePage) {
    Write("conv.txt", kMap);
    SetWorkDir("C:\\Rec");
    const std::string entry = Write("evening news.txt", kEntry);
    Open("\"" + entry.substr(0, 5) + "\"" + entry.substr(5) + "\"");  // quotes anywhere are removed

    EXPECT_EQ(Text(IDC_STATION), "Channel Nine");
    EXPECT_EQ(Sel(IDC_CHANNEL), 8);
    EXPECT_EQ(Item(IDC_CHANNEL, 8), "CH: 010");
    // Days are listed from 1, so day 15 is index 14. Hours and minutes are listed from 0, so there
    // the index is the value itself.
    EXPECT_EQ(Sel(IDC_DAY), 14);
    EXPECT_EQ(Item(IDC_DAY, 14), "15");
    EXPECT_EQ(Sel(IDC_START_HOUR), 20);
    EXPECT_EQ(Sel(IDC_START_MINUTE), 30);
    EXPECT_EQ(Sel(IDC_END_HOUR), 21);
    EXPECT_EQ(Sel(IDC_END_MINUTE), 15);
    EXPECT_EQ(Sel(IDC_MODE), 0);
    EXPECT_EQ(Text(IDC_PROGRAM_NAME), "The Evening News");
    // The path joins the recording folder, program name, channel, day and start time; the
    // backslash that "C:\\Rec" lacks is put in.
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "C:\\Rec\\The Evening News_CH_010_D15_20_30.mpg");
}

TEST_F(SchedulePageTest, InitialisationTranslatesFillsTheListsAndRearrangesTheSheet) {
    translator_.texts = {{"ChannelAndProgramSetting", "Sender"},
                         {"Date", "Tag"},
                         {"Min", "Minute"},
                         {"Browse", "Suchen"},
                         {"Enable", "Ein"},
                         {"Disable", "Aus"},
                         {"Program Name", "Sendung"}};
    Open(dir_ + "missing.txt");

    EXPECT_EQ(Text(IDC_GROUP_CHANNEL), "Sender");
    EXPECT_EQ(Text(IDC_LABEL_DATE), "Tag");
    EXPECT_EQ(Text(IDC_LABEL_START_MINUTE), "Minute");
    EXPECT_EQ(Text(IDC_LABEL_END_MINUTE), "Minute");
    EXPECT_EQ(Text(IDC_LABEL_PROGRAM), "Sendung");
    EXPECT_EQ(Text(IDC_BROWSE), "Suchen");
    EXPECT_EQ(Text(IDC_GROUP_DATE_MODE), "SchedulingDateMode");  // no text: the key's own words
    EXPECT_EQ(Text(IDC_LABEL_START_HOUR), "Hour");

    ASSERT_EQ(Count(IDC_MODE), 2);
    EXPECT_EQ(Item(IDC_MODE, 0), "Ein");
    EXPECT_EQ(Item(IDC_MODE, 1), "Aus");
    EXPECT_EQ(Sel(IDC_MODE), 0);  // even without an entry file
    ASSERT_EQ(Count(IDC_CHANNEL), 123);
    EXPECT_EQ(Item(IDC_CHANNEL, 0), "CH: 002");
    EXPECT_EQ(Item(IDC_CHANNEL, 122), "CH: 124");
    EXPECT_EQ(Count(IDC_DAY), 31);
    EXPECT_EQ(Count(IDC_START_MINUTE), 60);
    EXPECT_EQ(Item(IDC_END_MINUTE, 59), "59");
    // The lists are filled in batches with redrawing held; once filled, each drop-down list scrolls
    // over all of its items.
    for (const int id :
         {IDC_CHANNEL, IDC_DAY, IDC_START_HOUR, IDC_START_MINUTE, IDC_END_HOUR, IDC_END_MINUTE}) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(::GetDlgItem(hwnd_, id), &info)) << id;
        SCROLLINFO scroll{};
        scroll.cbSize = sizeof scroll;
        scroll.fMask = SIF_RANGE;
        ASSERT_TRUE(::GetScrollInfo(info.hwndList, SB_VERT, &scroll)) << id;
        EXPECT_EQ(scroll.nMax, Count(id) - 1) << id;
    }

    // The application's icon, small and big each from an image of its own size (the layout check
    // measures them at every DPI).
    EXPECT_NE(::SendMessageA(hwnd_, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_NE(::SendMessageA(hwnd_, WM_GETICON, ICON_BIG, 0), 0);

    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet_, IDHELP)));
    RECT r{};
    ::GetWindowRect(sheet_, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const struct {
        int id, x;
    } buttons[] = {{IDCANCEL, width - 100}, {ID_WIZNEXT, width - 200}, {ID_WIZBACK, width - 300}};
    for (const auto& b : buttons) {
        RECT br{};
        ::GetWindowRect(::GetDlgItem(sheet_, b.id), &br);
        POINT p{br.left, br.top};
        ::ScreenToClient(sheet_, &p);
        EXPECT_EQ(p.x, b.x) << b.id;
        EXPECT_EQ(p.y, height - 60) << b.id;
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(sheet_, b.id))) << b.id;
    }
    // Only Next is allowed on this page.
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(sheet_, ID_WIZNEXT)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet_, ID_WIZBACK)));
}

TEST_F(SchedulePageTest, WithoutEntryFileNextStoresTheUnselectedValues) {
    Open(dir_ + "missing.txt");  // and no WorkDir
    EXPECT_EQ(Text(IDC_STATION), "");
    EXPECT_EQ(Sel(IDC_CHANNEL), -1);
    EXPECT_EQ(Sel(IDC_DAY), -1);
    // With no folder and no program name the path starts with a bare backslash. The unselected
    // index -1 gives channel -1 + 2 = 001 and day -1 + 1 = 00, while hour and minute appear as -1.
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "\\_CH_001_D00_-1_-1.mpg");

    Press(PSBTN_NEXT);
    // Next goes on although no channel, day or time has been chosen, and the job receives the same
    // numbers that the path shows.
    EXPECT_NE(CurrentPage(), hwnd_);
    EXPECT_EQ(job_.Channel, 1);
    EXPECT_EQ(job_.DateCode, 0);
    EXPECT_EQ(job_.StartHour, -1);
    EXPECT_EQ(job_.StartMinute, -1);
    EXPECT_EQ(job_.EndHour, -1);
    EXPECT_EQ(job_.EndMinute, -1);
    EXPECT_EQ(job_.EnableMode, 0);
    EXPECT_EQ(JobText(job_.ProgramName), "");
    EXPECT_EQ(JobText(job_.OutputPath), "\\_CH_001_D00_-1_-1.mpg");
}

TEST_F(SchedulePageTest, ADirectoryAsEntryPathOpensThePageWithNothingRead) {
    Write("conv.txt", kMap);
    Open(dir_);  // a directory
    EXPECT_EQ(Text(IDC_STATION), "");
    EXPECT_EQ(Sel(IDC_MODE), 0);
    EXPECT_EQ(Sel(IDC_START_HOUR), -1);
}

TEST_F(SchedulePageTest, MissingChannelMapLeavesTheChannelUnselected) {
    SetWorkDir("C:\\Rec\\");
    Open(Write("e.txt", kEntry));
    EXPECT_EQ(Text(IDC_STATION), "Channel Nine");
    EXPECT_EQ(Sel(IDC_CHANNEL), -1);
    EXPECT_EQ(Sel(IDC_DAY), 14);
    // This folder already ends in a backslash and gets no second one. The unselected channel
    // appears as 001.
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "C:\\Rec\\The Evening News_CH_001_D15_20_30.mpg");
}

TEST_F(SchedulePageTest, TypingRecomposesTheNameAfterEveryKeystroke) {
    SetWorkDir("C:\\Rec");
    Open(dir_ + "missing.txt");
    std::string typed;
    for (char c : std::string("Law: X")) {
        TypeChar(IDC_PROGRAM_NAME, c);
        typed += c;
        ASSERT_EQ(Text(IDC_PROGRAM_NAME), typed);
        // A colon may stand in a program name but not in a file name, so the field keeps "Law: X"
        // while the path reads "Law_ X".
        std::string safe = typed;
        for (char& s : safe)
            s = s == ':' ? '_' : s;
        EXPECT_EQ(Text(IDC_OUTPUT_FILE), "C:\\Rec\\" + safe + "_CH_001_D00_-1_-1.mpg") << typed;
    }
}

TEST_F(SchedulePageTest, ChannelDayAndStartTimeRecomposeButEndTimeAndModeDoNot) {
    SetWorkDir("C:\\Rec");
    Open(dir_ + "missing.txt");
    // The rows build on each other: every choice stays selected, so the last name carries all
    // four. Index 7 is channel 9.
    const struct {
        int id, index;
        const char* name;
    } recomposing[] = {
        {IDC_CHANNEL, 7, "C:\\Rec\\_CH_009_D00_-1_-1.mpg"},
        {IDC_DAY, 14, "C:\\Rec\\_CH_009_D15_-1_-1.mpg"},
        {IDC_START_HOUR, 20, "C:\\Rec\\_CH_009_D15_20_-1.mpg"},
        {IDC_START_MINUTE, 30, "C:\\Rec\\_CH_009_D15_20_30.mpg"},
    };
    // A typed path is put in before each choice, which shows that recomposing replaces whatever
    // stood in the field.
    for (const auto& r : recomposing) {
        ::SetDlgItemTextA(hwnd_, IDC_OUTPUT_FILE, "D:\\typed.mpg");
        Choose(r.id, r.index);
        EXPECT_EQ(Text(IDC_OUTPUT_FILE), r.name) << r.id;
    }
    ::SetDlgItemTextA(hwnd_, IDC_OUTPUT_FILE, "D:\\typed.mpg");
    // End time and mode are not part of the file name, so changing them leaves the typed path
    // alone.
    Choose(IDC_END_HOUR, 5);
    Choose(IDC_END_MINUTE, 6);
    Choose(IDC_MODE, 1);
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "D:\\typed.mpg");
}

struct BrowseCall {
    int calls = 0;
    HWND owner = nullptr;
    ui::SaveFileDialogOptions options;
    std::vector<std::wstring> answers;  // one a call; once they are used up, the user cancels
    std::vector<std::string> notices;
};
// Global because the two functions below receive no test object. It outlives the test, so a test
// assigns a new BrowseCall before using it.
BrowseCall g_browse;

std::optional<std::wstring> FakeSaveDialog(HWND owner, const ui::SaveFileDialogOptions& options) {
    ++g_browse.calls;
    g_browse.owner = owner;
    g_browse.options = options;
    // Running out of answers has to mean cancel: the page asks again after a refused path and
    // would otherwise not come to an end.
    if (g_browse.answers.empty())
        return std::nullopt;
    const std::wstring answer = g_browse.answers.front();
    g_browse.answers.erase(g_browse.answers.begin());
    return answer;
}

void FakeNotice(HWND, const std::string& text) {
    g_browse.notices.push_back(text);
}

TEST_F(SchedulePageTest, BrowseAsksWithTheRecordingDirectoryAndKeepsThePathUntilTheNextRecompose) {
    SetWorkDir("E:\\Videos");
    g_browse = BrowseCall();
    page_.SetSaveDialogRunner(&FakeSaveDialog);
    Open(dir_ + "missing.txt");
    const std::string composed = Text(IDC_OUTPUT_FILE);

    Click(IDC_BROWSE);  // cancelled
    ASSERT_EQ(g_browse.calls, 1);
    EXPECT_EQ(g_browse.owner, hwnd_);
    EXPECT_EQ(g_browse.options.defaultExtension, "mpg");
    // The filter holds a null between label and pattern, so its length is given: 18 + 1 + 5 = 24.
    // Without it the string would stop after the label.
    EXPECT_EQ(g_browse.options.filter, std::string("Mpeg Files (*.mpg)\0*.mpg", 24));
    EXPECT_EQ(g_browse.options.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    // The same two flags as a number: 4 for hiding the read-only box plus 2 for the overwrite
    // prompt.
    EXPECT_EQ(g_browse.options.flags, 6u);
    EXPECT_EQ(g_browse.options.initialDirectory, "E:\\Videos");
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), composed);

    g_browse.answers = {L"F:\\chosen.mpg"};
    Click(IDC_BROWSE);
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "F:\\chosen.mpg");
    Choose(IDC_END_MINUTE, 10);
    Choose(IDC_MODE, 1);
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "F:\\chosen.mpg");
    // The start minute is part of the file name, so this choice composes the path anew and the
    // browsed one is lost, folder included.
    Choose(IDC_START_MINUTE, 10);
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "E:\\Videos\\_CH_001_D00_-1_10.mpg");
}

// The record holds 8-bit text: a path that the code page (1252 here) cannot spell is refused with a
// notice and the dialog comes again; one it can spell is taken as it is.
TEST_F(SchedulePageTest, BrowseRefusesAPathTheCodePageCannotSpellAndAsksAgain) {
    g_browse = BrowseCall();
    g_browse.answers = {L"F:\\\xD55C\xAD6D\\news.mpg", L"F:\\Caf\xE9\\news.mpg"};
    page_.SetSaveDialogRunner(&FakeSaveDialog);
    page_.SetNotice(&FakeNotice);
    Open(dir_ + "missing.txt");
    Click(IDC_BROWSE);
    EXPECT_EQ(g_browse.calls, 2);
    ASSERT_EQ(g_browse.notices.size(), 1u);
    EXPECT_EQ(g_browse.notices[0],
              "The recorder cannot use this folder or file name: it holds characters outside "
              "the system's code page. Please choose another.");
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "F:\\Caf\xE9\\news.mpg");

    // Refused, then cancelled: the path stays as it was.
    g_browse = BrowseCall();
    g_browse.answers = {L"G:\\\xD55C.mpg"};
    Click(IDC_BROWSE);
    EXPECT_EQ(g_browse.calls, 2);
    EXPECT_EQ(g_browse.notices.size(), 1u);
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "F:\\Caf\xE9\\news.mpg");
}

TEST_F(SchedulePageTest, NextWritesTheNineFieldsAndATypedPathSurvivesBack) {
    Write("conv.txt", kMap);
    SetWorkDir("C:\\Rec");
    Open(Write("e.txt", kEntry));
    Choose(IDC_MODE, 1);
    ::SetDlgItemTextA(hwnd_, IDC_OUTPUT_FILE, "D:\\My Recording.mpg");

    Press(PSBTN_NEXT);
    ASSERT_NE(CurrentPage(), hwnd_);
    EXPECT_EQ(job_.Channel, 10);
    EXPECT_EQ(JobText(job_.ProgramName), "The Evening News");
    EXPECT_EQ(job_.StartHour, 20);
    EXPECT_EQ(job_.StartMinute, 30);
    EXPECT_EQ(job_.EndHour, 21);
    EXPECT_EQ(job_.EndMinute, 15);
    EXPECT_EQ(job_.EnableMode, 1);
    // The nine that a stored job carries on top of the day is added later, by the wizard sheet's
    // AfterRun.
    EXPECT_EQ(job_.DateCode, 15);  // the plain day of the month
    EXPECT_EQ(JobText(job_.OutputPath), "D:\\My Recording.mpg");

    Press(PSBTN_BACK);
    ASSERT_EQ(CurrentPage(), hwnd_);
    // Coming back neither composes the path again nor resets the mode; otherwise the typed path
    // would give way to one in C:\Rec.
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "D:\\My Recording.mpg");
    EXPECT_EQ(Sel(IDC_MODE), 1);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet_, ID_WIZBACK)));

    // Each Next writes every field again.
    ::SetDlgItemTextA(hwnd_, IDC_OUTPUT_FILE, "D:\\second.mpg");
    Choose(IDC_END_HOUR, 22);
    Press(PSBTN_NEXT);
    EXPECT_EQ(JobText(job_.OutputPath), "D:\\second.mpg");
    EXPECT_EQ(job_.EndHour, 22);
}

TEST_F(SchedulePageTest, LongTextsAreStoredAsTheirFirst1023Bytes) {
    Open(dir_ + "missing.txt");
    const std::string name(2000, 'n');
    ::SetDlgItemTextA(hwnd_, IDC_PROGRAM_NAME, name.c_str());
    // Setting the program name from code has already recomposed the path, as typing does.
    const std::string output = Text(IDC_OUTPUT_FILE);
    // Without a folder the path begins with a backslash, so 1 + 1022 letters fill the 1023 bytes
    // and the channel, day, time and extension are cut off.
    EXPECT_EQ(output, ("\\" + name).substr(0, 1023));
    Press(PSBTN_NEXT);
    EXPECT_EQ(JobText(job_.ProgramName), name.substr(0, 1023));
    EXPECT_EQ(JobText(job_.OutputPath), output);
}

// The real Save-As dialog: found among this thread's windows while it runs, given a name, and OK'd.
struct RealDialog {
    std::string name;
    bool answered = false;
};
RealDialog g_real;

// Called for each top-level window of the thread: TRUE moves on to the next one, FALSE ends the
// search. A visible, owned dialog with a file name field is taken for the Save-As dialog. OK is
// posted rather than sent, so this callback returns before the dialog starts to close.
BOOL CALLBACK AnswerSaveDialog(HWND hwnd, LPARAM page) {
    char cls[32] = {};
    ::GetClassNameA(hwnd, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !::IsWindowVisible(hwnd) || ::GetWindow(hwnd, GW_OWNER) == nullptr)
        return TRUE;
    // The wizard sheet can pass the checks above too; it is known by being the root window of the
    // page, and is left alone.
    if (::GetAncestor(reinterpret_cast<HWND>(page), GA_ROOT) == hwnd)
        return TRUE;
    HWND name = ::GetDlgItem(hwnd, 0x47c);  // cmb13, the file name of the Explorer-style dialog
    if (!name)
        name = ::GetDlgItem(hwnd, 0x480);  // edt1
    if (!name)
        return TRUE;
    ::SetWindowTextA(name, g_real.name.c_str());
    ::PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDOK)));
    g_real.answered = true;
    return FALSE;
}

HWND g_realPage = nullptr;

// Runs at every tick until the dialog has appeared and been answered. The first check covers a
// tick that was already queued when the timer was killed, so the dialog is not answered twice.
void CALLBACK OnDialogTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_real.answered)
        return;
    ::EnumThreadWindows(::GetCurrentThreadId(), &AnswerSaveDialog, reinterpret_cast<LPARAM>(g_realPage));
    if (g_real.answered)
        ::KillTimer(nullptr, id);
}

TEST_F(SchedulePageTest, TheRealSaveAsDialogStartsInTheRecordingDirectoryAndAddsTheExtension) {
    // Passed without its last backslash; the expected path below has it again.
    SetWorkDir(dir_.substr(0, dir_.size() - 1));
    Open(dir_ + "missing.txt");
    g_real = RealDialog{"my show", false};
    g_realPage = hwnd_;
    // Started before the click, which does not return while the dialog is open. A timer without a
    // window calls its function from whichever message loop is running, here the dialog's own.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, &OnDialogTimer);
    Click(IDC_BROWSE);  // returns when the dialog has ended
    ::KillTimer(nullptr, timer);
    ASSERT_TRUE(g_real.answered);
    // The name given was just "my show": the folder comes from the dialog's initial directory and
    // ".mpg" from its default extension.
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), dir_ + "my show.mpg");
}

// ---- the next-recording and clash lines ----------------------------------------------------------

// Wednesday 16 December 2026, 18:00.
LocalTime FixedNow() {
    LocalTime t;
    t.Year = 2026;
    // Months count from 0, so 11 is December; weekdays count from Sunday as 0, so 3 is Wednesday.
    t.Month = 11;
    t.Day = 16;
    t.Weekday = 3;
    t.Hour = 18;
    return t;
}

class ScheduleLinesTest : public SchedulePageTest {
protected:
    void OpenEntry() {
        Write("conv.txt", kMap);
        page_.SetClock(&FixedNow);
        Open(Write("evening news.txt", kEntry));  // channel 10, day 15, 20:30 to 21:15
    }
    void Store(int number, std::int32_t channel, const std::string& name, std::int32_t dateCode,
               int startHour, int startMinute, int endHour, int endMinute) {
        ASSERT_TRUE(job_list_test::PutJob(
            registry_, number,
            TimedJob(dateCode, startHour, startMinute, endHour, endMinute, name, channel)));
    }
};

TEST_F(ScheduleLinesTest, TheLineFollowsDayTimesAndMode) {
    OpenEntry();
    // Day 15 has passed this month: January.
    const std::string jan15 = LocaleDate(2027, 1, 15, true);
    EXPECT_EQ(Text(IDC_NEXT_RECORDING), "Next recording: " + jan15 + ", " + LocaleTime(20, 30) + " to " +
                                            LocaleTime(21, 15) + ", then monthly on day 15");
    EXPECT_EQ(Text(IDC_CLASH), "");
    // Looking for clashes must not create the job list's key when there is none.
    EXPECT_FALSE(registry_.KeyExists(reg::kCurrentUser, std::string(kProductKey) + "\\ScheduleJobList"));

    Choose(IDC_DAY, 22);  // day 23: still this month
    EXPECT_EQ(Text(IDC_NEXT_RECORDING), "Next recording: " + LocaleDate(2026, 12, 23, true) + ", " +
                                            LocaleTime(20, 30) + " to " + LocaleTime(21, 15) +
                                            ", then monthly on day 23");
    Choose(IDC_END_HOUR, 1);  // ends at 01:15
    EXPECT_EQ(Text(IDC_NEXT_RECORDING), "Next recording: " + LocaleDate(2026, 12, 23, true) + ", " +
                                            LocaleTime(20, 30) + " to " + LocaleTime(1, 15) +
                                            " the next day, then monthly on day 23");
    Choose(IDC_MODE, 1);
    EXPECT_EQ(Text(IDC_NEXT_RECORDING), "Disabled: this recording is kept but does not record.");
    Choose(IDC_MODE, 0);
    Choose(IDC_START_HOUR, -1);
    // Searching backwards from position 0 can match at the start alone, so this checks how the
    // line begins.
    EXPECT_EQ(Text(IDC_NEXT_RECORDING).rfind("No start time chosen", 0), 0u) << Text(IDC_NEXT_RECORDING);
}

TEST_F(ScheduleLinesTest, TheClashLineNamesAStoredJobAtTheSameTime) {
    Store(1, 9, "The News", 24, 20, 0, 21, 0);      // day 15, 20:00 to 21:00
    Store(2, 4, "Late & Night", 24, 21, 0, 22, 0);  // day 15, 21:00 to 22:00
    Store(3, 7, "Next Day", 25, 17, 0, 18, 0);      // day 16: passed today, so on 16 January
    OpenEntry();
    const std::string jan15 = LocaleDate(2027, 1, 15, false);
    EXPECT_EQ(Text(IDC_CLASH), "Overlaps \"The News\" on channel 9, " + jan15 + " " + LocaleTime(20, 0) +
                                   " to " + LocaleTime(21, 0) + " and 1 more");
    Choose(IDC_START_HOUR, 21);  // 21:30 to 21:15 the next day: the late job and the one of the 16th
    EXPECT_EQ(Text(IDC_CLASH), "Overlaps \"Late & Night\" on channel 4, " + jan15 + " " + LocaleTime(21, 0) +
                                   " to " + LocaleTime(22, 0) + " and 1 more");
    Choose(IDC_END_HOUR, 21);
    Choose(IDC_END_MINUTE, 59);  // 21:30 to 21:59
    EXPECT_EQ(Text(IDC_CLASH), "Overlaps \"Late & Night\" on channel 4, " + jan15 + " " + LocaleTime(21, 0) +
                                   " to " + LocaleTime(22, 0));
    Choose(IDC_DAY, 0);
    EXPECT_EQ(Text(IDC_CLASH), "");
}

// ---- the margins ---------------------------------------------------------------------------------

// The dialog's stand-in: the margins that the user "types", and what the page asked with.
struct MarginsAnswer {
    std::optional<Margins> typed;
    Margins shown;
    int asked = 0;
};
MarginsAnswer g_margins;
std::optional<Margins> AnswerMargins(HWND, const Margins& current, const Translator&) {
    g_margins.shown = current;
    ++g_margins.asked;
    return g_margins.typed;
}
std::vector<std::string> g_notices;
void RecordNotice(HWND, const std::string& text) {
    g_notices.push_back(text);
}

class MarginsPageTest : public ScheduleLinesTest {
protected:
    void SetUp() override {
        ScheduleLinesTest::SetUp();
        g_margins = MarginsAnswer{};
        g_notices.clear();
        page_.MarginsAction().SetRunner(&AnswerMargins);
        page_.MarginsAction().SetNotice(&RecordNotice);
        page_.MarginsAction().SetKeeper([this](const Margins& m) {
            kept_.push_back(m);
            return keeps_;
        });
        SetWorkDir("C:\\Rec");
    }
    void TearDown() override {
        ::DeleteFileA((dir_ + "zrvxipg\\margins.txt").c_str());
        ::RemoveDirectoryA((dir_ + "zrvxipg").c_str());
        ScheduleLinesTest::TearDown();
    }
    void SetMargins(Margins m) {
        g_margins.typed = m;
        Click(IDC_MARGINS);
    }
    // The start and end shown, as "DD HH:MM-HH:MM" (the day as the list's index + 1).
    std::string Times() const {
        char text[32];
        std::snprintf(text, sizeof text, "%02d %02d:%02d-%02d:%02d", Sel(IDC_DAY) + 1, Sel(IDC_START_HOUR),
                      Sel(IDC_START_MINUTE), Sel(IDC_END_HOUR), Sel(IDC_END_MINUTE));
        return text;
    }
    std::string Line(int before, int after) const {
        return "Times include your margins: " + std::to_string(before) + " min before, " +
               std::to_string(after) + " min after (the guide: " + LocaleTime(20, 30) + " to " +
               LocaleTime(21, 15) + ").";
    }

    std::vector<Margins> kept_;
    bool keeps_ = true;
};

TEST_F(MarginsPageTest, OkMovesTheGuidesTimesKeepsTheMarginsAndTheLineSaysSo) {
    OpenEntry();  // day 15, 20:30 to 21:15
    EXPECT_EQ(Text(IDC_MARGINS), "Margins...");
    EXPECT_EQ(Text(IDC_MARGINS_LINE), "");
    SetMargins({2, 10});
    EXPECT_EQ(g_margins.shown, (Margins{0, 0}));
    EXPECT_EQ(Times(), "15 20:28-21:25");
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "C:\\Rec\\The Evening News_CH_010_D15_20_28.mpg");
    EXPECT_EQ(Text(IDC_MARGINS_LINE), Line(2, 10));
    ASSERT_EQ(kept_.size(), 1u);
    EXPECT_EQ(kept_[0], (Margins{2, 10}));

    // Other margins move from the guide's times, not from the moved ones; 0 and 0 is the guide again.
    SetMargins({5, 0});
    EXPECT_EQ(g_margins.shown, (Margins{2, 10}));
    EXPECT_EQ(Times(), "15 20:25-21:15");
    SetMargins({0, 0});
    EXPECT_EQ(Times(), "15 20:30-21:15");
    EXPECT_EQ(Text(IDC_MARGINS_LINE), "");
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "C:\\Rec\\The Evening News_CH_010_D15_20_30.mpg");

    // Cancel, or OK on the same margins, changes and keeps nothing.
    g_margins.typed.reset();
    Click(IDC_MARGINS);
    g_margins.typed = Margins{0, 0};
    Click(IDC_MARGINS);
    EXPECT_EQ(kept_.size(), 3u);
    EXPECT_EQ(Times(), "15 20:30-21:15");

    SetMargins({3, 7});
    Press(PSBTN_NEXT);
    EXPECT_EQ(job_.StartHour, 20);
    EXPECT_EQ(job_.StartMinute, 27);
    EXPECT_EQ(job_.EndHour, 21);
    EXPECT_EQ(job_.EndMinute, 22);
    EXPECT_EQ(job_.DateCode, 15);
}

TEST_F(MarginsPageTest, ATimeChangedByHandStaysAsTheUserSetIt) {
    OpenEntry();
    Choose(IDC_END_HOUR, 22);  // 22:15
    SetMargins({5, 5});
    EXPECT_EQ(Times(), "15 20:25-22:15");
    EXPECT_EQ(Text(IDC_MARGINS_LINE), Line(5, 0));
    Choose(IDC_START_MINUTE, 0);  // 20:00 by hand
    SetMargins({10, 10});
    EXPECT_EQ(Times(), "15 20:00-22:15");
    EXPECT_EQ(Text(IDC_MARGINS_LINE), "");
    // A day changed by hand stays too, while the start moves.
    Choose(IDC_START_MINUTE, 25);  // the start that the margins gave again: 20:25
    Choose(IDC_DAY, 19);
    SetMargins({40, 0});
    EXPECT_EQ(Times(), "20 19:50-22:15");
}

TEST_F(MarginsPageTest, TheFilesMarginsApplyAtOnceAndMoveTheDayOverMidnight) {
    ::CreateDirectoryA((dir_ + "zrvxipg").c_str(), nullptr);
    Write("zrvxipg\\margins.txt", "zrvxipg margins 1\r\nbefore: 15\r\nafter: 20\r\n");
    Write("conv.txt", kMap);
    page_.SetClock(&FixedNow);
    std::string entry = kEntry;
    entry.replace(entry.find("Day:  15"), 8, "Day:  16");
    entry.replace(entry.find("Start: 20:30"), 12, "Start: 00:10");
    entry.replace(entry.find("End: 21:15"), 10, "End: 23:50");
    Open(Write("after midnight.txt", entry));
    EXPECT_EQ(Times(), "15 23:55-00:10");
    EXPECT_EQ(Text(IDC_OUTPUT_FILE), "C:\\Rec\\The Evening News_CH_010_D15_23_55.mpg");
    EXPECT_EQ(Text(IDC_MARGINS_LINE), "Times include your margins: 15 min before, 20 min after (the guide: " +
                                          LocaleTime(0, 10) + " to " + LocaleTime(23, 50) + ").");
    EXPECT_EQ(g_margins.asked, 0);
}

TEST_F(MarginsPageTest, WithoutTheGuidesTimesTheDialogStillShowsTheKeptMargins) {
    ::CreateDirectoryA((dir_ + "zrvxipg").c_str(), nullptr);
    Write("zrvxipg\\margins.txt", "zrvxipg margins 1\r\nbefore: 4\r\nafter: 6\r\n");
    Open(dir_ + "missing.txt");
    SetMargins({5, 5});
    EXPECT_EQ(g_margins.shown, (Margins{4, 6}));
    EXPECT_EQ(Text(IDC_MARGINS_LINE), "");
    ASSERT_EQ(kept_.size(), 1u);
}

TEST_F(MarginsPageTest, TheClashLineSaysWhenOnlyTheMarginsOverlap) {
    Store(1, 4, "Before", 24, 20, 0, 20, 30);  // day 15, ends as the entry's program starts
    Store(2, 5, "After", 24, 21, 15, 22, 0);   // starts as it ends
    OpenEntry();
    EXPECT_EQ(Text(IDC_CLASH), "");
    SetMargins({0, 1});
    const std::string jan15 = LocaleDate(2027, 1, 15, false);
    EXPECT_EQ(Text(IDC_CLASH), "Margins overlap \"After\" on channel 5, " + jan15 + " " + LocaleTime(21, 15) +
                                   " to " + LocaleTime(22, 0));
    SetMargins({2, 1});
    EXPECT_EQ(Text(IDC_CLASH), "Margins overlap \"Before\" on channel 4, " + jan15 + " " + LocaleTime(20, 0) +
                                   " to " + LocaleTime(20, 30) + " and 1 more");
    // An overlap that the guide's times have too is named as before, first.
    Choose(IDC_END_HOUR, 22);  // 22:16 by hand: the later job overlaps without margins
    EXPECT_EQ(Text(IDC_CLASH), "Overlaps \"After\" on channel 5, " + jan15 + " " + LocaleTime(21, 15) +
                                   " to " + LocaleTime(22, 0) + " and 1 more");
}

TEST_F(MarginsPageTest, MarginsThatCannotBeKeptAreUsedForThisRunAndTheUserIsTold) {
    keeps_ = false;
    OpenEntry();
    SetMargins({2, 10});
    EXPECT_EQ(Times(), "15 20:28-21:25");
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0], "The margins could not be saved: they are used for this run only.");
}

// The real dialog, found among this thread's windows while it runs and answered field by field.
struct DialogRun {
    std::vector<std::pair<std::string, std::string>> typed;  // before and after, OK after each pair
    std::vector<std::string> refusals;                       // the error line after each OK
    int lower = -1, upper = -1;
    std::string beforeShown, afterShown, caption;
    bool cancel = false;
    bool done = false;
};
DialogRun g_dialog;

BOOL CALLBACK AnswerMarginsDialog(HWND hwnd, LPARAM) {
    if (!::IsWindowVisible(hwnd) || !::GetDlgItem(hwnd, IDC_MARGIN_BEFORE))
        return TRUE;
    g_dialog.done = true;
    g_dialog.caption = WindowTitle(hwnd);
    g_dialog.beforeShown = DialogItemText(hwnd, IDC_MARGIN_BEFORE);
    g_dialog.afterShown = DialogItemText(hwnd, IDC_MARGIN_AFTER);
    ::SendDlgItemMessageA(hwnd, IDC_MARGIN_BEFORE_SPIN, UDM_GETRANGE32,
                          reinterpret_cast<WPARAM>(&g_dialog.lower),
                          reinterpret_cast<LPARAM>(&g_dialog.upper));
    for (const auto& [before, after] : g_dialog.typed) {
        ::SetDlgItemTextA(hwnd, IDC_MARGIN_BEFORE, before.c_str());
        ::SetDlgItemTextA(hwnd, IDC_MARGIN_AFTER, after.c_str());
        ::SendMessageA(::GetDlgItem(hwnd, IDOK), BM_CLICK, 0, 0);
        if (!::IsWindow(hwnd) || !::IsWindowVisible(hwnd))
            return FALSE;
        g_dialog.refusals.push_back(DialogItemText(hwnd, IDC_MARGINS_ERROR));
    }
    if (g_dialog.cancel)
        ::SendMessageA(::GetDlgItem(hwnd, IDCANCEL), BM_CLICK, 0, 0);
    return FALSE;
}

void CALLBACK OnMarginsDialogTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (!g_dialog.done)
        ::EnumThreadWindows(::GetCurrentThreadId(), &AnswerMarginsDialog, 0);
    if (g_dialog.done)
        ::KillTimer(nullptr, id);
}

std::optional<Margins> RunRealDialog(const Margins& current) {
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &OnMarginsDialogTimer);
    const FakeTranslator english;
    const std::optional<Margins> result = RunMarginsDialog(nullptr, current, english);
    ::KillTimer(nullptr, timer);
    return result;
}

TEST(MarginsDialog, RefusesWhatIsNoNumberFrom0To60AndTakesTheRest) {
    g_dialog = DialogRun{};
    const std::string refused = "Enter a whole number of minutes from 0 to 60.";
    g_dialog.typed = {{"61", "5"}, {"-1", "5"}, {"5", "ten"}, {"", "5"}, {"2.5", "5"}, {" 3 ", "060"}};
    const std::optional<Margins> result = RunRealDialog({2, 10});
    ASSERT_TRUE(g_dialog.done);
    EXPECT_EQ(g_dialog.caption, "Recording Margins");
    EXPECT_EQ(g_dialog.beforeShown, "2");
    EXPECT_EQ(g_dialog.afterShown, "10");
    EXPECT_EQ(g_dialog.lower, 0);
    EXPECT_EQ(g_dialog.upper, 60);
    EXPECT_EQ(g_dialog.refusals, std::vector<std::string>(5, refused));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (Margins{3, 60}));
}

TEST(MarginsDialog, CancelGivesNothing) {
    g_dialog = DialogRun{};
    g_dialog.typed = {{"61", "0"}};
    g_dialog.cancel = true;
    EXPECT_FALSE(RunRealDialog({0, 0}));
    ASSERT_TRUE(g_dialog.done);
    EXPECT_EQ(g_dialog.refusals.size(), 1u);
}

}  // namespace
