// The program page (template 133): shown before the schedule page when a guide file holds several
// programs, it lists them and lets the user choose one to record, or several to store at once.
#pragma once

#include <windows.h>

#include <vector>

#include "base/local_time.h"
#include "base/translator.h"
#include "registry/registry_api.h"
#include "schedule/margins_dialog_win.h"
#include "schedule/program_choice.h"
#include "schedule/several_programs.h"
#include "store/jobs_that_stay.h"
#include "ui/controls_win.h"
#include "ui/property_page_win.h"

class ProgramListPage : public ui::PropertyPage {
public:
    ProgramListPage(const Translator& translator, reg::RegistryApi& registry);

    // The file's programs and the choice that the schedule page follows; set before the sheet runs.
    void SetChoice(ProgramChoice* choice) { choice_ = choice; }
    // The clock of the marks and of the several-program rules; tests put a fixed one here.
    using Clock = LocalTime (*)();
    void SetClock(Clock clock) { clock_ = clock; }
    // The Margins button: its dialog, and how the margins are kept for later runs.
    MarginsButton& MarginsAction() { return marginsButton_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    bool OnNotify(int id, NMHDR* header, LRESULT* result) override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnDpiChanged() override;
    void OnPosted(WPARAM what) override;

private:
    void FillList();
    // The marks of the rows anew: the margins decide which programs are stored or passed.
    void UpdateMarks();
    void OnMargins();
    // Each column as wide as its texts (up to a cap), the program name's the rest of the row.
    void SizeColumns();
    // The line below the list for the rows selected now; whether Next may go on.
    bool UpdateSelection();
    // Next usable or not; Enter on a refused choice leaves the page as it is.
    void ShowButtons(bool canGoOn);
    SeveralProgramsPlan PlanOf(const std::vector<int>& rows) const;
    // The stored jobs as a Finish finds them: the jobs stored once that are over are gone by then.
    JobsAfterFinish ListAtFinish() const;

    const Translator& translator_;
    reg::RegistryApi& registry_;
    Clock clock_ = &CurrentLocalTime;
    ProgramChoice* choice_ = nullptr;
    MarginsButton marginsButton_;
    Margins marksMargins_;  // the margins that the marks shown were made with
    ui::ListView list_;
    std::vector<std::vector<std::string>> rows_;  // the cells shown, for the columns' widths
    bool selectionUpdatePosted_ = false;
};
