// Property page: turns the sheet's PSN_* notifications into virtuals and answers through
// DWLP_MSGRESULT.
#pragma once

#include <windows.h>
#include <prsht.h>

#include <initializer_list>
#include <vector>

#include "ui/dialog_win.h"

namespace ui {

class PropertySheet;

class PropertyPage : public Dialog {
public:
    explicit PropertyPage(int templateId);

    // The title shown for this page; the text must outlive the sheet (PSP_USETITLE).
    void SetTitle(const char* title);
    const PROPSHEETPAGEA& PageHeader() const { return page_; }
    void SetOwner(PropertySheet* sheet) { owner_ = sheet; }

    // The sheet window (the page's parent).
    Window Sheet() const { return Window(Parent()); }

    // One of the wizard frame's buttons in the row 60 pixels above the sheet's bottom edge, its left
    // edge 100 pixels times `fromRight` from the sheet's right edge; pixels at 96 DPI, scaled to the
    // sheet's DPI.
    struct ButtonSlot {
        int id;
        int fromRight;
    };

protected:
    // Sets the wizard buttons the page allows (PSWIZB_*). Posted, not sent: when a page becomes
    // current the sheet is still switching pages.
    void SetWizardButtons(DWORD buttons) const;
    // Hides the sheet's Help button and places the given buttons, again whenever the DPI changes.
    void PlaceSheetButtons(std::initializer_list<ButtonSlot> buttons);

    // TRUE accepts the activation. The base writes the values into the controls again whenever the
    // page becomes current after the first time.
    virtual BOOL OnSetActive();
    // TRUE lets the page be left; the base reads the controls into the values.
    virtual BOOL OnKillActive();
    // 0 moves to the next/previous page, -1 stays.
    virtual LRESULT OnWizardNext();
    virtual LRESULT OnWizardBack();
    // TRUE lets the wizard finish.
    virtual BOOL OnWizardFinish();

    // The sheet's PSN_* notifications; those of any other window go to the base.
    bool OnNotify(int id, NMHDR* header, LRESULT* result) override;
    void OnDpiChanged() override;

private:
    // The page's dialog procedure: WM_INITDIALOG carries the PROPSHEETPAGE, whose lParam is `this`.
    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void PlaceButtons() const;

    PROPSHEETPAGEA page_{};
    PropertySheet* owner_ = nullptr;
    bool activatedBefore_ = false;
    std::vector<ButtonSlot> buttonSlots_;
};

}  // namespace ui
