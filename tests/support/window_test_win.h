// Small helpers for tests that run real windows in-process.
#pragma once

#include <windows.h>

#include <string>

#include "ui/property_sheet_win.h"

// Handles every message waiting for this thread, as a modal loop would between two user actions.
inline void PumpMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

inline std::string DialogItemText(HWND dialog, int id) {
    char text[4096] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

inline std::string WindowTitle(HWND window) {
    char text[256] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// Shows the sheet as a wizard, modeless, so that a test can drive it between its own steps.
inline HWND OpenWizardModeless(ui::PropertySheet& sheet) {
    sheet.SetWizardMode();
    HWND hwnd = sheet.CreateModeless();
    PumpMessages();
    return hwnd;
}
