// Property sheet: builds the PROPSHEETPAGE array and runs PropertySheetA.
#pragma once

#include <windows.h>
#include <prsht.h>

#include <string>
#include <vector>

// Ids of the wizard frame's buttons (the Finish button's id is also the result of a finished run).
#ifndef ID_WIZBACK
#define ID_WIZBACK 12323
#define ID_WIZNEXT 12324
#define ID_WIZFINISH 12325
#endif

namespace ui {

class PropertyPage;

class PropertySheet {
public:
    PropertySheet(const char* caption, HWND parent, UINT startPage);
    virtual ~PropertySheet() = default;
    PropertySheet(const PropertySheet&) = delete;
    PropertySheet& operator=(const PropertySheet&) = delete;

    void AddPage(PropertyPage* page);
    // Puts the page before the one at index (the first at 0); before the sheet runs.
    void InsertPage(std::size_t index, PropertyPage* page);
    // Runs the sheet as a wizard (PSH_WIZARD): Back, Next and Finish instead of tabs.
    void SetWizardMode() { header_.dwFlags |= PSH_WIZARD; }

    // Runs the sheet modally: ID_WIZFINISH when a page let the wizard finish, IDCANCEL otherwise,
    // -1 when the sheet could not be shown.
    virtual INT_PTR DoModal();
    // Creates the sheet modeless (PSH_MODELESS) and returns its window; for tests.
    HWND CreateModeless();

    void NoteFinished() { finished_ = true; }
    bool Finished() const { return finished_; }

private:
    void Prepare();

    std::string caption_;
    PROPSHEETHEADERA header_{};
    std::vector<PropertyPage*> pages_;
    std::vector<PROPSHEETPAGEA> pageHeaders_;
    std::vector<std::vector<BYTE>> pageTemplates_;
    bool finished_ = false;
};

}  // namespace ui
