/*
 * Connects a dialog to the property sheet that hosts it. The constructor stores the object's
 * pointer in the page header, PageProc passes it to Route at WM_INITDIALOG, and OnNotify turns the
 * sheet's notifications into virtual calls and their answers into result codes. An accepted finish
 * is also reported to the owning sheet, whose DoModal result depends on it.
 */
#include "ui/property_page_win.h"

#include "ui/dpi_win.h"
#include "ui/property_sheet_win.h"

namespace ui {

PropertyPage::PropertyPage(int templateId) : Dialog(templateId) {
    page_.dwSize = sizeof page_;
    page_.dwFlags = PSP_DEFAULT;
    page_.hInstance = ResourceInstance();
    page_.pszTemplate = MAKEINTRESOURCEA(templateId);
    page_.pfnDlgProc = &PropertyPage::PageProc;
    // Cast to Dialog* first, because PageProc reads the integer back as exactly that type.
    page_.lParam = reinterpret_cast<LPARAM>(static_cast<Dialog*>(this));
}

INT_PTR CALLBACK PropertyPage::PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Dialog* self = nullptr;
    if (msg == WM_INITDIALOG) {
        const auto* page = reinterpret_cast<const PROPSHEETPAGEA*>(lp);
        self = page ? reinterpret_cast<Dialog*>(page->lParam) : nullptr;
    }
    return Route(hwnd, msg, wp, lp, self);
}

// Changes page_ only, which PropertySheet::Prepare copies, so a title set later misses that run.
void PropertyPage::SetTitle(const char* title) {
    page_.dwFlags |= PSP_USETITLE;
    page_.pszTitle = title;
}

void PropertyPage::SetWizardButtons(DWORD buttons) const {
    Sheet().Post(PSM_SETWIZBUTTONS, 0, buttons);
}

void PropertyPage::PlaceSheetButtons(std::initializer_list<ButtonSlot> buttons) {
    buttonSlots_.assign(buttons);
    PlaceButtons();
}

// For a 900 by 600 sheet at 144 DPI, fromRight 2 gives x = 900 - 300 = 600 and y = 600 - 90 = 510.
void PropertyPage::PlaceButtons() const {
    const Window sheet = Sheet();
    const RECT r = sheet.WindowRect();
    const UINT dpi = WindowDpi(sheet.Handle());
    Window(sheet.Item(IDHELP)).Show(false);
    for (const ButtonSlot& b : buttonSlots_)
        sheet.MoveItemTo(b.id, (r.right - r.left) - ScaleToDpi(100 * b.fromRight, dpi),
                         (r.bottom - r.top) - ScaleToDpi(60, dpi));
}

void PropertyPage::OnDpiChanged() {
    // Without this test a DPI change would hide Help even for a page that placed no buttons.
    if (!buttonSlots_.empty()) PlaceButtons();
}

BOOL PropertyPage::OnSetActive() {
    if (activatedBefore_) UpdateData(false);
    activatedBefore_ = true;
    return TRUE;
}

BOOL PropertyPage::OnKillActive() {
    UpdateData(true);
    return TRUE;
}

LRESULT PropertyPage::OnWizardNext() { return 0; }

LRESULT PropertyPage::OnWizardBack() { return 0; }

BOOL PropertyPage::OnWizardFinish() { return TRUE; }

bool PropertyPage::OnNotify(int id, NMHDR* header, LRESULT* result) {
    if (header->hwndFrom != Parent())
        return Dialog::OnNotify(id, header, result);
    switch (header->code) {
        case PSN_SETACTIVE:
            *result = OnSetActive() ? 0 : -1;
            return true;
        // The answer is inverted here: TRUE tells the sheet to keep the page.
        case PSN_KILLACTIVE:
            *result = OnKillActive() ? FALSE : TRUE;
            return true;
        case PSN_WIZNEXT:
            *result = OnWizardNext();
            return true;
        case PSN_WIZBACK:
            *result = OnWizardBack();
            return true;
        case PSN_WIZFINISH: {
            const BOOL finish = OnWizardFinish();
            if (finish && owner_) owner_->NoteFinished();
            *result = finish ? FALSE : TRUE;
            return true;
        }
        default:
            return Dialog::OnNotify(id, header, result);
    }
}

}  // namespace ui
