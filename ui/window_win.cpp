#include "ui/window_win.h"

namespace ui {

std::string Window::Text() const {
    const int length = ::GetWindowTextLengthA(hwnd_);
    if (length <= 0) return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(hwnd_, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

bool Window::HasText(const std::string& text) const {
    // Room for one byte more than `text`: a longer window text comes back cut to that and differs.
    std::string buffer(text.size() + 2, '\0');
    const int copied = ::GetWindowTextA(hwnd_, buffer.data(), static_cast<int>(buffer.size()));
    return copied == static_cast<int>(text.size()) && buffer.compare(0, text.size(), text) == 0;
}

RECT Window::WindowRect() const {
    RECT r{};
    ::GetWindowRect(hwnd_, &r);
    return r;
}

void Window::MoveItemTo(int id, int x, int y) const {
    ::SetWindowPos(Item(id), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

}  // namespace ui
