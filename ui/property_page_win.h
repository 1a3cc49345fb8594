// Property page: turns the sheet's PSN_* notifications into virtuals and answers through
// DWLP_MSGRESULT.
#pragma once

#include <windows.h>
#include <prsht.h>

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

protected:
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

    bool OnNotify(int id, NMHDR* header, LRESULT* result) override;

private:
    PROPSHEETPAGEA page_{};
    PropertySheet* owner_ = nullptr;
    bool activatedBefore_ = false;
};

}  // namespace ui
