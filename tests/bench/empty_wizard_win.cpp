// empty_wizard.exe: the yardstick of the start-up benchmark, a two-page PSH_WIZARD with empty pages
// of the wizard's size and nothing else: no manifest, no COM, no files, no registry.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <prsht.h>

#include <cstring>
#include <vector>

namespace {

INT_PTR CALLBACK EmptyPage(HWND page, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(PSN_SETACTIVE)) {
        PostMessageA(GetParent(page), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH);
        return TRUE;
    }
    return msg == WM_INITDIALOG;
}

// A DLGTEMPLATE without controls, 293 x 245 dialog units, in the sheet's font.
std::vector<WORD> PageTemplate() {
    std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* d = reinterpret_cast<DLGTEMPLATE*>(t.data());
    d->style = WS_CHILD | WS_CAPTION | DS_SETFONT;
    d->cx = 293;
    d->cy = 245;
    t.push_back(0);  // no menu
    t.push_back(0);  // the dialog class
    t.push_back(0);  // no title
    t.push_back(8);  // points
    for (const char* c = "MS Shell Dlg"; *c; ++c)
        t.push_back(static_cast<WORD>(*c));
    t.push_back(0);
    return t;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const std::vector<WORD> page = PageTemplate();
    PROPSHEETPAGEA pages[2] = {};
    for (PROPSHEETPAGEA& p : pages) {
        p.dwSize = sizeof p;
        p.dwFlags = PSP_DLGINDIRECT;
        p.hInstance = instance;
        p.pResource = reinterpret_cast<LPCDLGTEMPLATE>(page.data());
        p.pfnDlgProc = EmptyPage;
    }
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD;
    header.hInstance = instance;
    header.pszCaption = "Empty Wizard";
    header.nPages = 2;
    header.ppsp = pages;
    return PropertySheetA(&header) > 0 ? 0 : 1;
}
