#include "schedule/program_page_win.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include "res/resource.h"
#include "schedule/calendar_names_win.h"
#include "schedule/margins_texts.h"
#include "schedule/margins_win.h"
#include "schedule/program_rows.h"
#include "store/jobs_that_stay_win.h"
#include "ui/dpi_win.h"
#include "ui/property_sheet_win.h"

namespace {

// Caps of each column in dialog units, in ProgramColumn order (the program name's is the rest of the
// row): a long date or station name is cut, and its label tip shows it whole.
constexpr int kColumnCapUnits[] = {64, 36, 36, 80, 0, 60};
static_assert(sizeof kColumnCapUnits / sizeof kColumnCapUnits[0] == static_cast<int>(ProgramColumn::Count));
constexpr int kProgramMinimumUnits = 74;
constexpr int kStationMinimumUnits = 42;
// A cell's margins around its text at 96 DPI: the list keeps 6 pixels a side, and a pixel more
// spares a text that the list measures a pixel narrower than it draws.
constexpr int kCellMarginPixels = 14;

constexpr WPARAM kUpdateSelection = 1;

}  // namespace

ProgramListPage::ProgramListPage(const Translator& translator, reg::RegistryApi& registry)
    : ui::PropertyPage(IDD_PROGRAM_PAGE), translator_(translator), registry_(registry) {}

BOOL ProgramListPage::OnInitDialog() {
    list_.Attach(Item(IDC_PROGRAM_LIST));
    ui::PropertyPage::OnInitDialog();
    PlaceSheetButtons({{IDCANCEL, 1}, {ID_WIZNEXT, 2}, {ID_WIZBACK, 3}});
    SetItemText(IDC_PROGRAM_MARGINS, MarginsButtonText(translator_));
    // Label tips show a cell that its column cuts short whole when the pointer rests on it.
    list_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    for (int c = 0; c < static_cast<int>(ProgramColumn::Count); ++c)
        list_.InsertColumn(c, ProgramColumnTitle(static_cast<ProgramColumn>(c), translator_), 0);
    FillList();
    SizeColumns();
    // The list is the page's first control with a tab stop, so the sheet gives it the focus.
    return TRUE;
}

void ProgramListPage::SizeColumns() {
    auto units = [this](int n) {
        RECT r{0, 0, n, 8};
        ::MapDialogRect(Handle(), &r);
        return static_cast<int>(r.right);
    };
    const int margin = ui::ScaleToDpi(kCellMarginPixels, ui::WindowDpi(list_.Handle()));
    const std::size_t columns = static_cast<std::size_t>(ProgramColumn::Count);
    std::vector<int> natural(columns, 0);
    std::vector<int> caps(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        caps[c] = units(kColumnCapUnits[c]);
        natural[c] =
            list_.StringWidth(ProgramColumnTitle(static_cast<ProgramColumn>(c), translator_)) + margin;
    }
    for (const std::string& text : MarkColumnTexts(translator_)) {
        int& mark = natural[static_cast<std::size_t>(ProgramColumn::Mark)];
        mark = std::max(mark, list_.StringWidth(text) + margin);
    }
    // Each distinct text once: a long list repeats its dates, times and stations. The program name's
    // column takes the rest of the row whatever its texts.
    for (std::size_t c = 0; c < columns; ++c) {
        if (c == static_cast<std::size_t>(ProgramColumn::Program))
            continue;
        std::set<std::string> texts;
        for (const auto& cells : rows_) {
            if (c < cells.size() && texts.insert(cells[c]).second)
                natural[c] = std::max(natural[c], list_.StringWidth(cells[c]) + margin);
        }
    }
    // The mark column is as wide as its longest text, whatever its cap.
    caps[static_cast<std::size_t>(ProgramColumn::Mark)] =
        natural[static_cast<std::size_t>(ProgramColumn::Mark)];
    // The client area leaves out a vertical scroll bar when the rows need one.
    RECT client{};
    ::GetClientRect(list_.Handle(), &client);
    const std::vector<int> widths = FitProgramColumns(
        natural, caps, client.right, units(kProgramMinimumUnits), units(kStationMinimumUnits));
    for (std::size_t c = 0; c < columns; ++c)
        list_.SetColumnWidth(static_cast<int>(c), widths[c]);
}

void ProgramListPage::FillList() {
    if (!choice_)
        return;
    const GuideFile& file = choice_->file;
    marksMargins_ = choice_->margins;
    const std::vector<ProgramMark> marks =
        ProgramMarks(file.programs, ListAtFinish().staying, clock_(), marksMargins_);
    const SystemCalendarNames names;
    rows_.clear();
    list_.Send(WM_SETREDRAW, FALSE);
    for (std::size_t i = 0; i < file.programs.size(); ++i) {
        rows_.push_back(ProgramRow(file.programs[i], marks[i], translator_, names));
        list_.AddRow(rows_.back());
    }
    list_.Send(WM_SETREDRAW, TRUE);
    // The same file opened again opens on its next program that is neither stored nor over.
    choice_->chosen = FirstUnmarked(marks);
    list_.SelectRow(choice_->chosen);
    SetItemText(IDC_PROGRAM_HEADING, ProgramListHeading(file.title, file.programs.size(), translator_));
    SetItemText(IDC_PROGRAM_LEFT_OUT, LeftOutLine(file.leftOut, translator_));
}

void ProgramListPage::UpdateMarks() {
    marksMargins_ = choice_->margins;
    const std::vector<ProgramMark> marks =
        ProgramMarks(choice_->file.programs, ListAtFinish().staying, clock_(), marksMargins_);
    const auto markColumn = static_cast<std::size_t>(ProgramColumn::Mark);
    for (std::size_t i = 0; i < marks.size() && i < rows_.size(); ++i) {
        const std::string mark = MarkText(marks[i], translator_);
        if (rows_[i][markColumn] == mark)
            continue;
        rows_[i][markColumn] = mark;
        list_.SetCell(static_cast<int>(i), static_cast<int>(markColumn), mark);
    }
}

void ProgramListPage::OnMargins() {
    if (!choice_)
        return;
    if (const std::optional<Margins> chosen =
            marginsButton_.Press(Handle(), KnownMargins(*choice_), translator_)) {
        choice_->margins = *chosen;
        UpdateMarks();
        ShowButtons(UpdateSelection());
    }
}

bool ProgramListPage::OnCommand(int id, int code, HWND control) {
    if (id == IDC_PROGRAM_MARGINS && code == BN_CLICKED) {
        OnMargins();
        return true;
    }
    return ui::PropertyPage::OnCommand(id, code, control);
}

JobsAfterFinish ProgramListPage::ListAtFinish() const {
    return ReadJobsThatStay(registry_, clock_());
}

SeveralProgramsPlan ProgramListPage::PlanOf(const std::vector<int>& rows) const {
    std::vector<std::size_t> chosen(rows.begin(), rows.end());
    const JobsAfterFinish list = ListAtFinish();
    SeveralProgramsPlan plan =
        PlanSeveralPrograms(choice_->file.programs, chosen, list.staying, clock_(), choice_->margins);
    plan.overOnce = list.over;
    return plan;
}

bool ProgramListPage::UpdateSelection() {
    selectionUpdatePosted_ = false;
    if (!choice_)
        return true;
    const std::vector<int> rows = list_.SelectedRows();
    bool canGoOn = true;
    if (rows.size() < 2) {
        SetItemText(IDC_PROGRAM_SELECTION, "");
    } else {
        const SeveralProgramsPlan plan = PlanOf(rows);
        SetItemText(IDC_PROGRAM_SELECTION, SeveralProgramsLine(plan, choice_->file.programs, translator_));
        canGoOn = plan.CanStore();
    }
    return canGoOn;
}

BOOL ProgramListPage::OnSetActive() {
    // Back from a later page: the job list may have changed meanwhile in another wizard, and the
    // margins on the schedule page.
    if (choice_ && choice_->margins != marksMargins_)
        UpdateMarks();
    ShowButtons(UpdateSelection());
    return ui::PropertyPage::OnSetActive();
}

void ProgramListPage::ShowButtons(bool canGoOn) {
    SetWizardButtons(canGoOn ? PSWIZB_NEXT : 0);
    // Without a usable button the sheet makes Cancel its default button, and Enter would cancel the
    // wizard: Next stays the default, so that Enter finds it disabled and the page stays.
    if (!canGoOn)
        Sheet().Post(DM_SETDEFID, ID_WIZNEXT);
}

LRESULT ProgramListPage::OnWizardNext() {
    if (!choice_)
        return ui::PropertyPage::OnWizardNext();
    const std::vector<int> rows = list_.SelectedRows();
    choice_->several = false;
    choice_->toStore.clear();
    if (rows.size() >= 2) {
        const SeveralProgramsPlan plan = PlanOf(rows);
        if (!plan.CanStore()) {
            // Enter reaches here although Next is disabled: the line says why.
            UpdateSelection();
            ::MessageBeep(MB_ICONWARNING);
            return -1;
        }
        choice_->several = true;
        choice_->toStore = plan.toStore;
        choice_->chosen = static_cast<int>(plan.toStore.front());
    } else if (rows.size() == 1) {
        choice_->chosen = rows.front();
    } else {
        // A click beside the rows clears the selection, and the earlier choice then stands.
        list_.SelectRow(choice_->chosen);
    }
    return ui::PropertyPage::OnWizardNext();
}

bool ProgramListPage::OnNotify(int id, NMHDR* header, LRESULT* result) {
    if (id != IDC_PROGRAM_LIST)
        return ui::PropertyPage::OnNotify(id, header, result);
    switch (header->code) {
        case NM_DBLCLK:
            // A double click on a row chooses it, as Next does.
            if (reinterpret_cast<NMITEMACTIVATE*>(header)->iItem >= 0)
                Sheet().Post(PSM_PRESSBUTTON, PSBTN_NEXT);
            *result = 0;
            return true;
        case LVN_KEYDOWN:
            // The list view itself has no Ctrl+A.
            if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == 'A' && ::GetKeyState(VK_CONTROL) < 0)
                list_.SelectAll();
            *result = 0;
            return true;
        case LVN_ITEMCHANGED:
            // Ctrl+A or Shift with an arrow key changes many rows at once: one update after them.
            if ((reinterpret_cast<NMLISTVIEW*>(header)->uChanged & LVIF_STATE) && !selectionUpdatePosted_) {
                selectionUpdatePosted_ = true;
                PostToSelf(kUpdateSelection);
            }
            *result = 0;
            return true;
        default:
            return ui::PropertyPage::OnNotify(id, header, result);
    }
}

void ProgramListPage::OnPosted(WPARAM what) {
    if (what != kUpdateSelection)
        return;
    const bool canGoOn = UpdateSelection();
    // A notice handled after the user has moved on must leave the other page's buttons alone.
    if (reinterpret_cast<HWND>(Sheet().Send(PSM_GETCURRENTPAGEHWND)) == Handle())
        ShowButtons(canGoOn);
}

void ProgramListPage::OnDpiChanged() {
    ui::PropertyPage::OnDpiChanged();
    SizeColumns();
}
