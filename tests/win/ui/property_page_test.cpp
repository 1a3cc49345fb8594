#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "res/resource.h"
#include "support/window_test_win.h"
#include "ui/dpi_win.h"
#include "ui/property_page_win.h"
#include "ui/property_sheet_win.h"

namespace {

class CountingPage : public ui::PropertyPage {
public:
    using ui::PropertyPage::PropertyPage;
    int nextCalls = 0;

protected:
    LRESULT OnWizardNext() override {
        ++nextCalls;
        return -1;  // stay
    }
};

// A wizard of one page, open modeless for the test.
class PropertyPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&controls);
    }
    void TearDown() override {
        if (hwnd) ::DestroyWindow(hwnd);
    }
    // The page lives as long as the fixture, so that it outlives its window.
    template <typename Page>
    Page& Open(int templateId) {
        auto* page = new Page(templateId);
        page_.reset(page);
        sheet_.AddPage(page);
        hwnd = OpenWizardModeless(sheet_);
        return *page;
    }

    HWND hwnd = nullptr;

private:
    std::unique_ptr<ui::PropertyPage> page_;
    ui::PropertySheet sheet_{"page", nullptr, 0};
};

// The PSN_* codes mean something only when the sheet sends them; a control may use the same codes.
TEST_F(PropertyPageTest, AnswersPageNotificationsOfItsSheetOnly) {
    CountingPage& page = Open<CountingPage>(IDD_SCHEDULE_PAGE);
    ASSERT_NE(hwnd, nullptr);
    HWND pageWindow = reinterpret_cast<HWND>(::SendMessageA(hwnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(pageWindow, nullptr);

    struct Case {
        HWND from;
        bool answered;
    };
    const Case cases[] = {
        {::GetDlgItem(pageWindow, IDC_CHANNEL), false},
        {pageWindow, false},
        {hwnd, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answered);
        page.nextCalls = 0;
        NMHDR header{c.from, 0, static_cast<UINT>(PSN_WIZNEXT)};
        const LRESULT handled = ::SendMessageA(pageWindow, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
        EXPECT_EQ(handled != 0, c.answered);
        EXPECT_EQ(page.nextCalls, c.answered ? 1 : 0);
        if (c.answered) {
            EXPECT_EQ(::GetWindowLongPtrA(pageWindow, DWLP_MSGRESULT), -1);  // stay on the page
        }
    }
}

class ButtonPlacingPage : public ui::PropertyPage {
public:
    using ui::PropertyPage::PropertyPage;

protected:
    BOOL OnInitDialog() override {
        ui::PropertyPage::OnInitDialog();
        PlaceSheetButtons({{IDCANCEL, 1}, {ID_WIZNEXT, 2}});
        return TRUE;
    }
};

// The frame's buttons sit at distances that scale with the sheet's DPI, and go back to them when the
// sheet has moved to a screen of another DPI (after the system has scaled the sheet).
TEST_F(PropertyPageTest, PlacesTheFramesButtonsForTheSheetsDpiAndAgainWhenItChanges) {
    ButtonPlacingPage& page = Open<ButtonPlacingPage>(IDD_PROFILE_PAGE);
    ASSERT_NE(hwnd, nullptr);
    RECT frame{};
    ::GetWindowRect(hwnd, &frame);
    const UINT dpi = ui::WindowDpi(hwnd);
    const auto position = [&](int id) {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(hwnd, id), &r);
        ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        return POINT{r.left, r.top};
    };
    const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
    const LONG row = height - ui::ScaleToDpi(60, dpi);
    EXPECT_EQ(position(IDCANCEL).x, width - ui::ScaleToDpi(100, dpi));
    EXPECT_EQ(position(ID_WIZNEXT).x, width - ui::ScaleToDpi(200, dpi));
    EXPECT_EQ(position(IDCANCEL).y, row);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, IDHELP)));

    ::SetWindowPos(::GetDlgItem(hwnd, IDCANCEL), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::SendMessageA(page.Handle(), ui::kDpiChangedAfterParent, 0, 0);
    EXPECT_EQ(position(IDCANCEL).x, width - ui::ScaleToDpi(100, dpi));
    EXPECT_EQ(position(IDCANCEL).y, row);
}

}  // namespace
