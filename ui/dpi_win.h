// The DPI a window is drawn at and what follows from it: sizes in pixels and icons. The per-window
// functions arrived with Windows 10 (1607) and are looked up at run time; before that every window
// has the system's DPI.
#pragma once

#include <windows.h>

namespace ui {

constexpr UINT kDefaultDpi = 96;  // the DPI at which a pixel is a pixel
// Sent to each child window once its top-level window has taken a new DPI (Windows 10 1703 on,
// per-monitor awareness v2).
constexpr UINT kDpiChangedAfterParent = 0x02E3;  // WM_DPICHANGED_AFTERPARENT

// The window's own DPI where the system keeps one per window, the system's otherwise.
UINT WindowDpi(HWND window);
// `pixels` at the default DPI, at `dpi`: rounded as MulDiv rounds.
int ScaleToDpi(int pixels, UINT dpi);
// A system metric (SM_CXSMICON, ...) at `dpi`.
int SystemMetricForDpi(int index, UINT dpi);
// Icon resource `id` at size x size, drawn from the nearest larger image where the system can
// (LoadIconWithScaleDown); the caller destroys it.
HICON LoadIconOfSize(HINSTANCE instance, int id, int size);

// An icon the holder destroys, so that one loaded for a DPI is freed when replaced.
class OwnedIcon {
public:
    OwnedIcon() = default;
    ~OwnedIcon() { Reset(nullptr); }
    OwnedIcon(const OwnedIcon&) = delete;
    OwnedIcon& operator=(const OwnedIcon&) = delete;

    HICON Get() const { return icon_; }
    void Reset(HICON icon);

private:
    HICON icon_ = nullptr;
};

}  // namespace ui
