#include "schedule/program_page_win.h"

#include <cstddef>

#include "res/resource.h"
#include "schedule/calendar_names_win.h"
#include "schedule/program_rows.h"
#include "store/job_list_reader.h"
#include "ui/property_sheet_win.h"

namespace {

// Dialog units of each column, in ProgramColumn order: 278 units of list less its border and a
// vertical scroll bar.
constexpr int kColumnUnits[] = {64, 30, 30, 46, 44, 50};
static_assert(sizeof kColumnUnits / sizeof kColumnUnits[0] == static_cast<int>(ProgramColumn::Count));

}  // namespace

ProgramListPage::ProgramListPage(const Translator& translator, reg::RegistryApi& registry)
    : ui::PropertyPage(IDD_PROGRAM_PAGE), translator_(translator), registry_(registry) {}

BOOL ProgramListPage::OnInitDialog() {
    list_.Attach(Item(IDC_PROGRAM_LIST));
    ui::PropertyPage::OnInitDialog();
    PlaceSheetButtons({{IDCANCEL, 1}, {ID_WIZNEXT, 2}, {ID_WIZBACK, 3}});
    list_.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    SizeColumns(true);
    FillList();
    // The list is the page's first control with a tab stop, so the sheet gives it the focus.
    return TRUE;
}

void ProgramListPage::SizeColumns(bool insert) {
    for (int c = 0; c < static_cast<int>(ProgramColumn::Count); ++c) {
        RECT units{0, 0, kColumnUnits[c], 8};
        ::MapDialogRect(Handle(), &units);
        if (insert)
            list_.InsertColumn(c, ProgramColumnTitle(static_cast<ProgramColumn>(c), translator_),
                               units.right);
        else
            list_.SetColumnWidth(c, units.right);
    }
}

void ProgramListPage::FillList() {
    if (!choice_)
        return;
    const GuideFile& file = choice_->file;
    const std::vector<bool> inJobList = ProgramsInJobList(file.programs, ReadJobListReadOnly(registry_));
    const SystemCalendarNames names;
    list_.Send(WM_SETREDRAW, FALSE);
    for (std::size_t i = 0; i < file.programs.size(); ++i)
        list_.AddRow(ProgramRow(file.programs[i], inJobList[i], translator_, names));
    list_.Send(WM_SETREDRAW, TRUE);
    // The same file opened again opens on its next program that is not stored yet.
    choice_->chosen = FirstNotInJobList(inJobList);
    list_.SelectRow(choice_->chosen);
    SetItemText(IDC_PROGRAM_HEADING, ProgramListHeading(file.title, file.programs.size(), translator_));
    SetItemText(IDC_PROGRAM_LEFT_OUT, LeftOutLine(file.leftOut, translator_));
}

BOOL ProgramListPage::OnSetActive() {
    SetWizardButtons(PSWIZB_NEXT);
    return ui::PropertyPage::OnSetActive();
}

LRESULT ProgramListPage::OnWizardNext() {
    // Single selection: a click beside the rows clears it, and the earlier choice then stands.
    const int row = list_.Selection();
    if (choice_ && row >= 0)
        choice_->chosen = row;
    else if (choice_)
        list_.SelectRow(choice_->chosen);
    return ui::PropertyPage::OnWizardNext();
}

bool ProgramListPage::OnNotify(int id, NMHDR* header, LRESULT* result) {
    if (id == IDC_PROGRAM_LIST && header->code == NM_DBLCLK) {
        // A double click on a row chooses it, as Next does.
        if (reinterpret_cast<NMITEMACTIVATE*>(header)->iItem >= 0)
            Sheet().Post(PSM_PRESSBUTTON, PSBTN_NEXT);
        *result = 0;
        return true;
    }
    return ui::PropertyPage::OnNotify(id, header, result);
}

void ProgramListPage::OnDpiChanged() {
    ui::PropertyPage::OnDpiChanged();
    SizeColumns(false);
}
