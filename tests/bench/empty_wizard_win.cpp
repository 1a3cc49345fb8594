// The yardsticks of the start-up benchmark, two-page PSH_WIZARDs with nothing behind their pages:
// no COM, no files, no registry, no page code.
//   empty_wizard.exe     empty pages of the wizard's size, no manifest: the platform's own share.
//   template_wizard.exe  (ZRV_WIZARD_PAGE_TEMPLATES) the wizard's own two page templates in the
//                        sheet's font, with its resources and manifest: what the pages' controls
//                        cost by themselves.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <prsht.h>

#include <cstring>
#include <vector>

#ifdef ZRV_WIZARD_PAGE_TEMPLATES
#include "res/resource.h"
#include "ui/dialog_template_win.h"
#endif

namespace {

INT_PTR CALLBACK EmptyPage(HWND page, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(PSN_SETACTIVE)) {
        PostMessageA(GetParent(page), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH);
        return TRUE;
    }
    return msg == WM_INITDIALOG;
}

#ifndef ZRV_WIZARD_PAGE_TEMPLATES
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
#endif

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
#ifdef ZRV_WIZARD_PAGE_TEMPLATES
    const std::vector<BYTE> templates[2] = {
        ui::TemplateWithFont(instance, IDD_SCHEDULE_PAGE, ui::kSheetFontFace, ui::kSheetFontPoints),
        ui::TemplateWithFont(instance, IDD_PROFILE_PAGE, ui::kSheetFontFace, ui::kSheetFontPoints)};
    const void* pageTemplates[2] = {templates[0].data(), templates[1].data()};
#else
    const std::vector<WORD> page = PageTemplate();
    const void* pageTemplates[2] = {page.data(), page.data()};
#endif
    PROPSHEETPAGEA pages[2] = {};
    for (int i = 0; i < 2; ++i) {
        PROPSHEETPAGEA& p = pages[i];
        p.dwSize = sizeof p;
        p.dwFlags = PSP_DLGINDIRECT;
        p.hInstance = instance;
        p.pResource = static_cast<LPCDLGTEMPLATE>(pageTemplates[i]);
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
