// A thin, non-owning wrapper of a window handle with one-line message helpers. Not copyable: a
// control member stays the one wrapper of its control.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

class Window {
public:
    Window() = default;
    explicit Window(HWND hwnd) : hwnd_(hwnd) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return hwnd_; }
    explicit operator bool() const { return hwnd_ != nullptr; }
    void Attach(HWND hwnd) { hwnd_ = hwnd; }

    LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessageA(hwnd_, msg, wp, lp); }
    bool Post(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::PostMessageA(hwnd_, msg, wp, lp) != 0; }

    HWND Item(int id) const { return ::GetDlgItem(hwnd_, id); }
    HWND Parent() const { return ::GetParent(hwnd_); }

    std::string Text() const;
    // Whether the window's text is exactly `text`, asked with one WM_GETTEXT instead of two.
    bool HasText(const std::string& text) const;
    void SetText(const std::string& text) const { ::SetWindowTextA(hwnd_, text.c_str()); }
    std::string ItemText(int id) const { return Window(Item(id)).Text(); }
    void SetItemText(int id, const std::string& text) const { ::SetDlgItemTextA(hwnd_, id, text.c_str()); }

    void Show(bool visible) const { ::ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
    RECT WindowRect() const;
    // Moves a child control to (x, y) in this window's client coordinates, keeping its size and
    // z-order, and shows it.
    void MoveItemTo(int id, int x, int y) const;

private:
    HWND hwnd_ = nullptr;
};

}  // namespace ui
