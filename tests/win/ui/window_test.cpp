#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ui/window_win.h"

namespace {

// The data exchange writes a value only where the control's text differs, and asks with one read
// into a buffer sized by the value: texts that share a beginning must still differ.
TEST(Window, HasTextOnlyForTheExactText) {
    HWND edit = ::CreateWindowExA(0, "Edit", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 100, 20, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    const ui::Window window(edit);
    const std::string longText(1500, 'x');
    const struct {
        std::string shown, asked;
        bool equal;
    } cases[] = {
        {"News", "News", true},   {"", "", true},          {"News", "New", false}, {"New", "News", false},
        {"News!", "News", false}, {"", "N", false},        {"N", "", false},       {"news", "News", false},
        {longText, longText, true}, {longText + "y", longText, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.substr(0, 8) + " / " + c.asked.substr(0, 8));
        window.SetText(c.shown);
        EXPECT_EQ(window.HasText(c.asked), c.equal);
    }
    ::DestroyWindow(edit);
}

}  // namespace
