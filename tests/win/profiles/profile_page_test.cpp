// The profile page with real controls, in a modeless wizard sheet in this process. The tree-view
// messages come with the page's header (ui/controls_win.h includes commctrl.h after windows.h).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "profiles/profile_description_win.h"
#include "profiles/profile_library.h"
#include "profiles/profile_page_win.h"
#include "profiles/profile_summary.h"
#include "res/resource.h"
#include "registry/memory_registry.h"
#include "tests/support/fake_translator.h"
#include "tests/support/profile_text.h"
#include "ui/property_sheet_win.h"
#include "tests/support/window_test_win.h"

namespace {

using profile_text::Record;
using V = std::vector<std::string>;

// Key under the current user whose Class and Name values decide which profile the page opens with.
const char kCurrent[] = "Software\\Halvane\\Zorvix II\\CurrentProfile";

class ProfilePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The page holds a tree view, whose window class has to be registered before the dialog is
        // created.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
    }
    // Runs before the members are destroyed, so the window goes while the page and sheet objects
    // behind it still exist, also after a failed assertion.
    void TearDown() override {
        if (sheet_)
            ::DestroyWindow(sheet_);
    }

    void SetCurrent(const std::string& cls, const std::string& name) {
        registry_.PutValue(reg::kCurrentUser, kCurrent, "Class", reg::kTypeString, Sz(cls));
        registry_.PutValue(reg::kCurrentUser, kCurrent, "Name", reg::kTypeString, Sz(name));
    }
    // A string value as the registry stores it, text and terminating null: "DVD" gives 4 bytes.
    static std::vector<std::uint8_t> Sz(const std::string& s) {
        std::vector<std::uint8_t> b(s.begin(), s.end());
        b.push_back(0);
        return b;
    }

    // Loads the profiles, then shows the sheet. SetCurrent has to come before this call, because
    // the page picks its profile while opening. The handles are fetched last, as the page has no
    // window until the sheet is created. A failed ASSERT in here leaves this helper, not the test
    // that called it.
    void Open(const std::string& profiles) {
        library_.AddProfileFile(profiles, ProfileFileKind::Default);
        page_.SetJob(&job_);
        sheetObject_.AddPage(&page_);
        sheet_ = OpenWizardModeless(sheetObject_);
        ASSERT_NE(sheet_, nullptr);
        hwnd_ = page_.Handle();
        ASSERT_NE(hwnd_, nullptr);
        tree_ = ::GetDlgItem(hwnd_, IDC_PROFILE_TREE);
    }

    static void Pump() { PumpMessages(); }
    std::string Text(int id) const { return DialogItemText(hwnd_, id); }
    V ContentLines() const {
        V lines;
        const int n = static_cast<int>(::SendDlgItemMessageA(hwnd_, IDC_PROFILE_CONTENT, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[2048] = {};
            ::SendDlgItemMessageA(hwnd_, IDC_PROFILE_CONTENT, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            lines.push_back(text);
        }
        return lines;
    }

    // For TVGN_ROOT and TVGN_CARET there is no starting item and callers pass null. Null comes
    // back when there is no such item, which ends the loops in Shape and At.
    HTREEITEM Next(HTREEITEM item, UINT how) const {
        return reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree_, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
    }
    std::string ItemText(HTREEITEM item) const {
        char text[1024] = {};
        TVITEMA tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = sizeof text;
        ::SendMessageA(tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
        return text;
    }
    // The last argument is a mask, so the result holds just the two bits that Shape and Mark test.
    UINT State(HTREEITEM item) const {
        return static_cast<UINT>(::SendMessageA(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item),
                                                TVIS_EXPANDED | TVIS_DROPHILITED));
    }
    // The tree as text: "Class+" for an expanded class item, "*Name" for the drop-highlighted item,
    // children in braces.
    std::string Shape() const {
        std::string out;
        for (HTREEITEM c = Next(nullptr, TVGN_ROOT); c; c = Next(c, TVGN_NEXT)) {
            if (!out.empty())
                out += " ";
            out += Mark(c) + ItemText(c) + ((State(c) & TVIS_EXPANDED) ? "+" : "") + "{";
            for (HTREEITEM n = Next(c, TVGN_CHILD); n; n = Next(n, TVGN_NEXT)) {
                // The comma depends on a following sibling, so a class with one name reads
                // "VCD{Small}".
                out += Mark(n) + ItemText(n) + (Next(n, TVGN_NEXT) ? "," : "");
            }
            out += "}";
        }
        return out;
    }
    std::string Mark(HTREEITEM item) const { return (State(item) & TVIS_DROPHILITED) ? "*" : ""; }
    // The item at a path of positions: {class} or {class, name}.
    HTREEITEM At(int classPos, int namePos = -1) const {
        HTREEITEM item = Next(nullptr, TVGN_ROOT);
        for (int i = 0; i < classPos && item; ++i)
            item = Next(item, TVGN_NEXT);
        // Without a name position the class item is the answer. A position past the end gives
        // null, which Click reports as a failure.
        if (namePos < 0 || !item)
            return item;
        item = Next(item, TVGN_CHILD);
        for (int i = 0; i < namePos && item; ++i)
            item = Next(item, TVGN_NEXT);
        return item;
    }
    // As a click on an item: the caret selection moves and the tree notifies the page.
    void Click(HTREEITEM item) const {
        ASSERT_NE(item, nullptr);
        ::SendMessageA(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        Pump();
    }
    void Finish() {
        ::SendMessageA(sheet_, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
        Pump();
    }
    // Takes the expected lines from ProfileSummaryLines itself, so the tests check what the page
    // shows without repeating the summary's format. Class and name have to be in the library,
    // because the result of the lookup is dereferenced.
    V Summary(const std::string& cls, const std::string& name) const {
        return ProfileSummaryLines(*library_.FindProfile(cls, name), translator_);
    }

    FakeTranslator translator_;
    reg::MemoryRegistry registry_;
    CProfileLibrary library_{registry_};
    ScheduleJob job_;
    ui::PropertySheet sheetObject_{"ZRVXIPG Wizard", nullptr, 0};
    // Built from the translator and library, so it has to stay declared below them.
    CIPGWizardProfile page_{translator_, library_};
    HWND sheet_ = nullptr;
    HWND hwnd_ = nullptr;
    HWND tree_ = nullptr;
};

// The two DVD records are not neighbours, so a single DVD item in the tree shows that records are
// grouped by class. The \\n in a description is a backslash and an n in the record; on the page it
// appears as a line break.
const std::string kLibrary = Record("DVD", "High", "Sharp\\npicture") + Record("VCD", "Small") +
                             Record("DVD", "Low", "Long\\nplay %1") + Record("User Define", "Mine", "My own");

TEST_F(ProfilePageTest, OpensWithTheCurrentProfileMarkedAndSummarized) {
    translator_.texts = {{"ProfileList", "Profiles"}, {"Description", "About"}, {"VideoCompress", "Video: "}};
    SetCurrent("DVD", "Low");
    Open(kLibrary);

    EXPECT_EQ(Text(IDC_LABEL_TREE), "Profiles");
    EXPECT_EQ(Text(IDC_LABEL_CONTENT), "Content");  // no text: the key's own words
    EXPECT_EQ(Text(IDC_LABEL_DESCRIPTION), "About");

    EXPECT_EQ(Shape(), "DVD+{High,*Low} VCD{Small} User Define{Mine}");
    EXPECT_EQ(Next(nullptr, TVGN_CARET), nullptr);  // the mark is not the caret selection
    EXPECT_EQ(ContentLines(), Summary("DVD", "Low"));
    // The label has a translation and the value has none, so the line joins "Video: " with the
    // value's own key.
    EXPECT_EQ(ContentLines()[0], "Video: ConstantBitRate");
    EXPECT_EQ(Text(IDC_DESCRIPTION), "Long\r\nplay %1");
    EXPECT_EQ(page_.ShownClass(), "DVD");
    EXPECT_EQ(page_.ShownName(), "Low");

    // The sheet: Help hidden, Finish moved and shown, Back and Finish enabled.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet_, IDHELP)));
    RECT r{}, br{};
    ::GetWindowRect(sheet_, &r);
    HWND finish = ::GetDlgItem(sheet_, ID_WIZFINISH);
    ::GetWindowRect(finish, &br);
    // The button's position is in client coordinates, but the distances are taken from the outer
    // size of the window: in a sheet 500 wide, Finish starts at x = 300.
    POINT p{br.left, br.top};
    ::ScreenToClient(sheet_, &p);
    EXPECT_EQ(p.x, (r.right - r.left) - 200);
    EXPECT_EQ(p.y, (r.bottom - r.top) - 60);
    EXPECT_TRUE(::IsWindowVisible(finish));
    EXPECT_TRUE(::IsWindowEnabled(finish));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(sheet_, ID_WIZBACK)));

    // Without a click Finish stores the current profile.
    Finish();
    EXPECT_TRUE(sheetObject_.Finished());
    EXPECT_EQ(JobText(job_.ProfileClass), "DVD");
    EXPECT_EQ(JobText(job_.ProfileName), "Low");
}

TEST_F(ProfilePageTest, WithoutAStoredCurrentProfileTheFirstIsMarkedAndStored) {
    Open(kLibrary);
    EXPECT_EQ(Shape(), "DVD+{*High,Low} VCD{Small} User Define{Mine}");
    EXPECT_EQ(Text(IDC_DESCRIPTION), "Sharp\r\npicture");
    // The registry was empty before Open, so this value was written while the page opened.
    const auto stored = registry_.GetValue(reg::kCurrentUser, kCurrent, "Name");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->data, Sz("High"));
}

TEST_F(ProfilePageTest, SelectingClassAndNameItems) {
    SetCurrent("DVD", "High");
    Open(kLibrary);
    // Texts that match no profile, so any write by Finish would show.
    SetJobText(job_.ProfileClass, "Old class");
    SetJobText(job_.ProfileName, "Old name");

    // A class item empties the summary and moves the mark to itself.
    Click(At(1));
    EXPECT_EQ(Shape(), "DVD+{High,Low} *VCD{Small} User Define{Mine}");
    EXPECT_EQ(ContentLines(), V{});
    EXPECT_EQ(Text(IDC_DESCRIPTION), "");
    EXPECT_EQ(page_.ShownClass(), "");

    // A name item shows its profile; the user-defined description is shown untranslated.
    translator_.texts["My own"] = "WRONG";
    Click(At(2, 0));
    // Selecting a name opens its class item, hence the new "+" on User Define; DVD stays open
    // although the mark has left it.
    EXPECT_EQ(Shape(), "DVD+{High,Low} VCD{Small} User Define+{*Mine}");
    EXPECT_EQ(ContentLines(), Summary("User Define", "Mine"));
    EXPECT_EQ(Text(IDC_DESCRIPTION), "My own");

    Click(At(1));  // a class item again: Finish then leaves the job's fields alone
    EXPECT_EQ(Shape(), "DVD+{High,Low} *VCD{Small} User Define+{Mine}");
    Finish();
    EXPECT_EQ(JobText(job_.ProfileClass), "Old class");
    EXPECT_EQ(JobText(job_.ProfileName), "Old name");
}

TEST_F(ProfilePageTest, FinishStoresTheProfileLastClicked) {
    SetCurrent("DVD", "High");
    Open(kLibrary);
    Click(At(0, 1));
    EXPECT_EQ(Text(IDC_DESCRIPTION), "Long\r\nplay %1");
    Finish();
    EXPECT_EQ(JobText(job_.ProfileClass), "DVD");
    EXPECT_EQ(JobText(job_.ProfileName), "Low");
    // The registry's current profile is the page's starting point only.
    EXPECT_EQ(registry_.GetValue(reg::kCurrentUser, kCurrent, "Name")->data, Sz("High"));
}

TEST_F(ProfilePageTest, RepeatedKeysShowTheRecordLoadedLast) {
    SetCurrent("K", "2");  // loaded, but reachable by class and name only
    Open(Record("K", "1", "first") + Record("K", "1", "second") + Record("K", "2", "third"));
    // Three records give two items, both for K/1. K/2 has no item, so nothing is marked or
    // expanded even though its description is shown.
    EXPECT_EQ(Shape(), "K{1,1}");
    EXPECT_EQ(Text(IDC_DESCRIPTION), "third");

    // Both items stand for the same class and name, and looking up that pair finds the later
    // record, so either click shows "second".
    for (int i = 0; i < 2; ++i) {
        Click(At(0, i));
        EXPECT_EQ(Text(IDC_DESCRIPTION), "second") << i;
        EXPECT_EQ(page_.ShownName(), "1");
    }
}

TEST_F(ProfilePageTest, TranslatedTextsDoNotDecideWhichProfileAnItemIs) {
    // Two classes that translate alike share one class item; two names that translate alike stay
    // two items, each standing for its own profile.
    translator_.texts = {{"DVD", "Video"},
                         {"VCD", "Video"},
                         {"High", "Same"},
                         {"Low", "Same"},
                         {"Sharp\\npicture", "Crisp"},
                         {"Long\\nplay %1", "Lengthy"}};
    SetCurrent("DVD", "Low");
    Open(kLibrary);
    // Items follow the order of the records, High, Small, Low, so the VCD profile stands between
    // the two DVD ones under the shared class item.
    EXPECT_EQ(Shape(), "Video+{Same,Small,*Same} User Define{Mine}");
    EXPECT_EQ(Text(IDC_DESCRIPTION), "Lengthy");

    // Positions 0 and 2 both read "Same"; the description tells High (Crisp) from Low (Lengthy).
    Click(At(0, 0));
    EXPECT_EQ(Text(IDC_DESCRIPTION), "Crisp");
    Click(At(0, 1));
    EXPECT_EQ(page_.ShownClass(), "VCD");
    Click(At(0, 2));
    EXPECT_EQ(Text(IDC_DESCRIPTION), "Lengthy");
    Finish();
    // The job receives the profile's own keys, not the translated "Video" and "Same" shown in the
    // tree.
    EXPECT_EQ(JobText(job_.ProfileClass), "DVD");
    EXPECT_EQ(JobText(job_.ProfileName), "Low");
}

TEST_F(ProfilePageTest, AnEmptyLibraryGivesAnEmptyPage) {
    Open("no profiles here");
    EXPECT_EQ(Shape(), "");
    EXPECT_EQ(ContentLines(), V{});
    EXPECT_EQ(Text(IDC_DESCRIPTION), "");
    // With no first profile to fall back on, opening the page writes no current profile and does
    // not even create the key.
    EXPECT_FALSE(registry_.KeyExists(reg::kCurrentUser, kCurrent));
    Finish();
    EXPECT_TRUE(sheetObject_.Finished());
    // No profile is shown, so Finish leaves the job's fields as they were constructed.
    EXPECT_EQ(JobText(job_.ProfileClass), "");
    EXPECT_EQ(JobText(job_.ProfileName), "");
}

}  // namespace
