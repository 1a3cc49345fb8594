// The program page (template 133): shown before the schedule page when a guide file holds several
// programs, it lists them and lets the user choose the one to record.
#pragma once

#include <windows.h>

#include <vector>

#include "base/translator.h"
#include "registry/registry_api.h"
#include "schedule/program_choice.h"
#include "ui/controls_win.h"
#include "ui/property_page_win.h"

class ProgramListPage : public ui::PropertyPage {
public:
    ProgramListPage(const Translator& translator, reg::RegistryApi& registry);

    // The file's programs and the choice that the schedule page follows; set before the sheet runs.
    void SetChoice(ProgramChoice* choice) { choice_ = choice; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    bool OnNotify(int id, NMHDR* header, LRESULT* result) override;
    void OnDpiChanged() override;

private:
    void FillList();
    // The columns' widths in the page's dialog units, so that they grow with the font and the DPI.
    void SizeColumns(bool insert);

    const Translator& translator_;
    reg::RegistryApi& registry_;
    ProgramChoice* choice_ = nullptr;
    ui::ListView list_;
};
