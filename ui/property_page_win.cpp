#include "ui/property_page_win.h"

#include "ui/property_sheet_win.h"

namespace ui {

PropertyPage::PropertyPage(int templateId) : Dialog(templateId) {
    page_.dwSize = sizeof page_;
    page_.dwFlags = PSP_DEFAULT;
    page_.hInstance = ResourceInstance();
    page_.pszTemplate = MAKEINTRESOURCEA(templateId);
    page_.pfnDlgProc = &Dialog::DialogProc;
    page_.lParam = reinterpret_cast<LPARAM>(static_cast<Dialog*>(this));
}

void PropertyPage::SetTitle(const char* title) {
    page_.dwFlags |= PSP_USETITLE;
    page_.pszTitle = title;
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
    switch (header->code) {
        case PSN_SETACTIVE:
            *result = OnSetActive() ? 0 : -1;
            return true;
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
