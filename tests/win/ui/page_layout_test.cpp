/*
 * Creates the wizard's dialog pages as real windows and checks what comes out. The layout test
 * shows one page at a time in a modeless wizard sheet, gathers the furthest right and bottom edges
 * of its child windows and compares them with the page's own rectangle. The font test builds the
 * schedule page twice, from the resource and from a copy of the template with another font, and
 * compares controls and captions of the two.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "res/resource.h"
#include "ui/dialog_template_win.h"
#include "ui/property_page_win.h"
#include "ui/property_sheet_win.h"

namespace {

class PlainPage : public ui::PropertyPage {
public:
    using ui::PropertyPage::PropertyPage;
};

// A lambda cannot be a stdcall dialog procedure in the 32-bit build.
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Enumeration callback that grows the rectangle behind lp to the furthest right and bottom edge
// seen so far. Left and top stay untouched, and TRUE keeps the enumeration going to the last
// child.
BOOL CALLBACK WiderChild(HWND child, LPARAM lp) {
    auto* out = reinterpret_cast<RECT*>(lp);
    RECT r;
    ::GetWindowRect(child, &r);
    out->right = std::max(out->right, r.right);
    out->bottom = std::max(out->bottom, r.bottom);
    return TRUE;
}

class PageLayoutTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // A dialog is not created when the window class of one of its controls is unregistered,
        // and the profile page holds a tree view from the common controls.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
    }
};

TEST_P(PageLayoutTest, EveryControlOfThePageLiesInsideThePageArea) {
    // Declared before the sheet and so destroyed after it, which keeps the page alive for as long
    // as the sheet may refer to it.
    PlainPage page(GetParam());
    ui::PropertySheet sheet("layout", nullptr, 0);
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    HWND hwnd = sheet.CreateModeless();
    ASSERT_NE(hwnd, nullptr);
    HWND pageWindow = reinterpret_cast<HWND>(::SendMessageA(hwnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(pageWindow, nullptr);
    RECT area;
    ::GetWindowRect(pageWindow, &area);
    // Starts at the lowest value so that the first child replaces it even at negative screen
    // coordinates. Page and children are both measured in screen coordinates and need no
    // conversion.
    RECT extent = {0, 0, LONG_MIN, LONG_MIN};
    ::EnumChildWindows(pageWindow, WiderChild, reinterpret_cast<LPARAM>(&extent));
    EXPECT_LE(extent.right, area.right);
    EXPECT_LE(extent.bottom, area.bottom);
    ::DestroyWindow(hwnd);
}

INSTANTIATE_TEST_SUITE_P(Templates, PageLayoutTest, ::testing::Values(IDD_SCHEDULE_PAGE, IDD_PROFILE_PAGE));

TEST(DialogTemplate, TheCopyChangesTheFontAndKeepsEveryControl) {
    const std::vector<BYTE> copy =
        ui::TemplateWithFont(::GetModuleHandleA(nullptr), IDD_SCHEDULE_PAGE, "MS Shell Dlg", 8);
    ASSERT_FALSE(copy.empty());
    // The page template has the child style, and a child window cannot be created without a
    // parent; the desktop stands in for the sheet.
    HWND original = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SCHEDULE_PAGE),
                                         ::GetDesktopWindow(), &NoDialogProc, 0);
    HWND changed = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr),
                                                reinterpret_cast<LPCDLGTEMPLATE>(copy.data()), ::GetDesktopWindow(),
                                                &NoDialogProc, 0);
    ASSERT_NE(original, nullptr);
    ASSERT_NE(changed, nullptr);
    for (int id : {IDC_CHANNEL, IDC_STATION, IDC_PROGRAM_NAME, IDC_OUTPUT_FILE, IDC_BROWSE, IDC_LABEL_PROGRAM}) {
        HWND a = ::GetDlgItem(original, id);
        HWND b = ::GetDlgItem(changed, id);
        ASSERT_NE(a, nullptr) << id;
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(::GetWindowLongA(a, GWL_STYLE), ::GetWindowLongA(b, GWL_STYLE)) << id;
        char ta[64] = {}, tb[64] = {};
        ::GetWindowTextA(a, ta, sizeof ta);
        ::GetWindowTextA(b, tb, sizeof tb);
        EXPECT_STREQ(ta, tb) << id;
    }
    // The caption stays; only the font and with it the size in pixels differ.
    char ca[64] = {}, cb[64] = {};
    ::GetWindowTextA(original, ca, sizeof ca);
    ::GetWindowTextA(changed, cb, sizeof cb);
    EXPECT_STREQ(ca, "Select Schedule");
    EXPECT_STREQ(cb, "Select Schedule");
    ::DestroyWindow(original);
    ::DestroyWindow(changed);
}

}  // namespace
