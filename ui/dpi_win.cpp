/*
 * Finds the DPI of a window, scales sizes to it and loads icons at a wanted size. Newer system
 * functions are looked up by name on first use and the result, null included, is kept in a static;
 * where one is missing, an older call takes over.
 */
#include "ui/dpi_win.h"

#include <commctrl.h>

namespace ui {

namespace {

// A function of a loaded system DLL that older systems lack; null there.
template <typename Function>
Function SystemFunction(const char* module, const char* name) {
    // Finds only a module already in the process; it loads none.
    HMODULE loaded = ::GetModuleHandleA(module);
    FARPROC found = loaded ? ::GetProcAddress(loaded, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

UINT SystemDpi() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

}  // namespace

UINT WindowDpi(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = SystemFunction<GetDpiForWindowFn>("user32.dll", "GetDpiForWindow");
    const UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    return dpi ? dpi : SystemDpi();
}

// 100 pixels at 144 DPI give 150; 5 at 120 give 6.25, rounded to 6.
int ScaleToDpi(int pixels, UINT dpi) { return ::MulDiv(pixels, static_cast<int>(dpi), kDefaultDpi); }

int SystemMetricForDpi(int index, UINT dpi) {
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto forDpi = SystemFunction<GetSystemMetricsForDpiFn>("user32.dll", "GetSystemMetricsForDpi");
    // Without the function, a metric of 16 on a 96 DPI system gives 24 for 144.
    if (forDpi) return forDpi(index, dpi);
    // Before per-monitor DPI every metric is at the system's DPI.
    return ::MulDiv(::GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

HICON LoadIconOfSize(HINSTANCE instance, int id, int size) {
    using LoadIconWithScaleDownFn = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    // Version 6 of the common controls has it; the manifest asks for that version.
    static const auto scaleDown = SystemFunction<LoadIconWithScaleDownFn>("comctl32.dll", "LoadIconWithScaleDown");
    HICON icon = nullptr;
    if (scaleDown && SUCCEEDED(scaleDown(instance, MAKEINTRESOURCEW(id), size, size, &icon))) return icon;
    return static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
}

void OwnedIcon::Reset(HICON icon) {
    // Setting the icon already held keeps it alive. Another value, null included, destroys the old
    // icon, so a window must have stopped using it by then.
    if (icon_ && icon_ != icon) ::DestroyIcon(icon_);
    icon_ = icon;
}

}  // namespace ui
