#include "schedule/schedule_page_win.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/wide_text_win.h"
#include "guide/guide_file_win.h"
#include "res/resource.h"
#include "schedule/calendar_names_win.h"
#include "schedule/default_file_name.h"
#include "schedule/guide_date_line.h"
#include "schedule/margins_texts.h"
#include "schedule/margins_win.h"
#include "schedule/next_recording_text.h"
#include "schedule/station_note.h"
#include "store/jobs_that_stay_win.h"
#include "store/schedule_fields.h"
#include "store/settings.h"
#include "ui/property_sheet_win.h"

CIPGWizardSchd::CIPGWizardSchd(const Translator& translator, reg::RegistryApi& registry)
    : ui::PropertyPage(IDD_SCHEDULE_PAGE), translator_(translator), registry_(registry) {}

void CIPGWizardSchd::SetEntryPath(const std::string& path, const std::wstring& widePath) {
    m_strEntryPath = path;
    m_strEntryPath.erase(std::remove(m_strEntryPath.begin(), m_strEntryPath.end(), '"'),
                         m_strEntryPath.end());
    entryPathWide_ = widePath;
    entryPathWide_.erase(std::remove(entryPathWide_.begin(), entryPathWide_.end(), L'"'),
                         entryPathWide_.end());
}

void CIPGWizardSchd::AttachControls() {
    m_cbEndMinute.Attach(Item(IDC_END_MINUTE));
    m_cbStartMinute.Attach(Item(IDC_START_MINUTE));
    m_cbEndHour.Attach(Item(IDC_END_HOUR));
    m_cbStartHour.Attach(Item(IDC_START_HOUR));
    m_cbMode.Attach(Item(IDC_MODE));
    m_cbDay.Attach(Item(IDC_DAY));
    m_cbChannel.Attach(Item(IDC_CHANNEL));
    repeatList_.Attach(Item(IDC_REPEAT));
    m_btnBrowse.Attach(Item(IDC_BROWSE));
    m_grpStartTime.Attach(Item(IDC_GROUP_START));
    m_grpDateMode.Attach(Item(IDC_GROUP_DATE_MODE));
    m_grpEndTime.Attach(Item(IDC_GROUP_END));
    m_grpSave.Attach(Item(IDC_GROUP_SAVE));
    m_grpChannel.Attach(Item(IDC_GROUP_CHANNEL));
}

// Moves all texts in one direction: from the controls into the members when save is true,
// otherwise back. One call therefore touches every field listed, the labels included.
void CIPGWizardSchd::DoDataExchange(bool save) {
    ExchangeText(save, IDC_LABEL_END_MINUTE, m_strEndMinuteLabel);
    ExchangeText(save, IDC_LABEL_MODE, m_strModeLabel);
    ExchangeText(save, IDC_LABEL_START_HOUR, m_strStartHourLabel);
    ExchangeText(save, IDC_LABEL_START_MINUTE, m_strStartMinuteLabel);
    ExchangeText(save, IDC_LABEL_END_HOUR, m_strEndHourLabel);
    ExchangeText(save, IDC_OUTPUT_FILE, m_strOutputFile);
    ExchangeText(save, IDC_LABEL_DATE, m_strDateLabel);
    ExchangeText(save, IDC_STATION, m_strStation);
    ExchangeText(save, IDC_PROGRAM_NAME, m_strProgramName);
    ExchangeText(save, IDC_LABEL_CHANNEL, m_strChannelLabel);
    ExchangeText(save, IDC_LABEL_PROGRAM, m_strProgramLabel);
}

BOOL CIPGWizardSchd::OnInitDialog() {
    AttachControls();
    ui::PropertyPage::OnInitDialog();

    SetIcons();

    TranslateLabels();
    m_cbMode.AddStrings({translator_.Translate("Enable"), translator_.Translate("Disable")});
    repeatList_.AddStrings(RepeatItems(translator_));
    UpdateData(false);

    PlaceSheetButtons({{IDCANCEL, 1}, {ID_WIZNEXT, 2}, {ID_WIZBACK, 3}});

    std::vector<std::string> channels;
    channels.reserve(schedule_fields::kChannelCount);
    for (int index = 0; index < schedule_fields::kChannelCount; ++index) {
        char item[24];
        std::snprintf(item, sizeof item, "CH: %03lld",
                      static_cast<long long>(schedule_fields::ChannelOfIndex(index)));
        channels.emplace_back(item);
    }
    m_cbChannel.AddStrings(channels);

    ReadEntryFile();
    UpdateDefaultFileName();
    UpdateData(false);
    UpdateScheduleLines();
    return TRUE;
}

void CIPGWizardSchd::TranslateLabels() {
    // Group boxes and the button show their text at once; the labels are values, written later.
    m_grpChannel.SetText(translator_.Translate("ChannelAndProgramSetting"));
    m_grpDateMode.SetText(translator_.Translate("SchedulingDateMode"));
    m_strDateLabel = translator_.Translate("Date");
    m_strModeLabel = translator_.Translate("Mode");
    m_grpStartTime.SetText(translator_.Translate("StartTime"));
    m_strStartHourLabel = translator_.Translate("Hour");
    m_strStartMinuteLabel = translator_.Translate("Min");
    m_grpEndTime.SetText(translator_.Translate("EndTime"));
    m_strEndHourLabel = translator_.Translate("Hour");
    m_strEndMinuteLabel = translator_.Translate("Min");
    m_grpSave.SetText(translator_.Translate("Save"));
    m_strChannelLabel = translator_.Translate("Channel Number");
    m_strProgramLabel = translator_.Translate("Program Name");
    m_btnBrowse.SetText(translator_.Translate("Browse"));
    SetItemText(IDC_MARGINS, MarginsButtonText(translator_));
    SetItemText(IDC_LABEL_REPEAT, translator_.Translate(RepeatLabelKey()));
}

void CIPGWizardSchd::LoadGuideFile() {
    if (choice_->loaded)
        return;
    choice_->file = ::LoadGuideFile(m_strEntryPath, entryPathWide_, CIPGSettings(registry_).GetInstallDir());
    choice_->loaded = true;
    // Margins move only the times that a guide gives.
    const auto& programs = choice_->file.programs;
    if (std::any_of(programs.begin(), programs.end(),
                    [](const EntrySelections& p) { return p.hasStartTime || p.hasEndTime; }))
        KnownMargins(*choice_);
}

BOOL CIPGWizardSchd::ReadEntryFile() {
    LoadGuideFile();
    taken_ = TakeProgram(choice_->Chosen(), choice_->margins);
    appliedProgram_ = choice_->chosen;
    ApplyEntry(taken_.applied, *this);
    // A guide entry is one broadcast; the user chooses a repeat for a series.
    SelectRepeat(DefaultRepeat(taken_.applied));
    const bool fileNamed = !m_strEntryPath.empty() || !entryPathWide_.empty();
    SetItemText(IDC_STATION_NOTE,
                StationLine(choice_->file, fileNamed, taken_.guide.stationChannel, translator_));
    return TRUE;
}

void CIPGWizardSchd::FillFromChosenProgram() {
    // As a page that opens on this program: the lists without a selection but the mode, no texts.
    for (const EntryList list : {EntryList::Channel, EntryList::Day, EntryList::StartHour,
                                 EntryList::StartMinute, EntryList::EndHour, EntryList::EndMinute})
        Select(list, -1);
    m_strStation.clear();
    m_strProgramName.clear();
    UpdateData(false);
    ReadEntryFile();
    UpdateDefaultFileName();
    UpdateData(false);
    UpdateScheduleLines();
}

ui::ComboBox& CIPGWizardSchd::List(EntryList list) {
    switch (list) {
        case EntryList::Mode:
            return m_cbMode;
        case EntryList::Channel:
            return m_cbChannel;
        case EntryList::Day:
            return m_cbDay;
        case EntryList::StartHour:
            return m_cbStartHour;
        case EntryList::StartMinute:
            return m_cbStartMinute;
        case EntryList::EndHour:
            return m_cbEndHour;
        case EntryList::EndMinute:
            // EndMinute uses the return after the switch, so that every path returns a list.
            break;
    }
    return m_cbEndMinute;
}

// Setting a selection from code raises no CBN_SELCHANGE, so callers refresh the file name and the
// schedule lines themselves. An index of -1 clears the list.
void CIPGWizardSchd::Select(EntryList list, int index) {
    List(list).SetCurSel(index);
}

void CIPGWizardSchd::ShowStation(const std::string& station) {
    m_strStation = station;
    UpdateData(false);
}

void CIPGWizardSchd::SetProgramName(const std::string& name) {
    // The field's own text, so that its change notification composes the name now.
    SetItemText(IDC_PROGRAM_NAME, name);
    // Brings the name into m_strProgramName, or the next UpdateData(false) would write the old one
    // over it.
    UpdateData(true);
}

// Composes the output path anew from the name, channel, day and start time. It replaces whatever
// the output field holds, a path picked with Browse included.
void CIPGWizardSchd::UpdateDefaultFileName() {
    // Typing changes only the control, so the members are read first; this also keeps the write
    // below from undoing the user's text.
    UpdateData(true);
    const std::string workDir = CIPGSettings(registry_).GetWorkDir();
    m_strOutputFile = DefaultFileName(workDir, m_strProgramName, m_cbChannel.GetCurSel(), m_cbDay.GetCurSel(),
                                      m_cbStartHour.GetCurSel(), m_cbStartMinute.GetCurSel());
    UpdateData(false);
}

void CIPGWizardSchd::OnBrowse() {
    ui::SaveFileDialogOptions options;
    options.defaultExtension = "mpg";
    options.filter = std::string("Mpeg Files (*.mpg)\0*.mpg", 24);
    options.initialDirectory = CIPGSettings(registry_).GetWorkDir();
    options.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    while (const auto chosen = runSaveDialog_(Handle(), options)) {
        if (const auto path = ExactAnsiOf(*chosen)) {
            m_strOutputFile = *path;
            UpdateData(false);
            return;
        }
        // The record holds 8-bit text: the recorder would get "?" where the name has such a character.
        notice_(Handle(),
                translator_.Translate("The recorder cannot use this folder or file name: it holds "
                                      "characters outside the system's code page. Please choose another."));
    }
}

bool CIPGWizardSchd::OnCommand(int id, int code, HWND control) {
    switch (id) {
        case IDC_CHANNEL:
        case IDC_DAY:
        case IDC_START_HOUR:
        case IDC_START_MINUTE:
            if (code != CBN_SELCHANGE)
                break;
            OnScheduleChanged();
            UpdateScheduleLines();
            return true;
        case IDC_END_HOUR:
        case IDC_END_MINUTE:
        case IDC_MODE:
            if (code != CBN_SELCHANGE)
                break;
            UpdateScheduleLines();
            return true;
        case IDC_REPEAT:
            if (code != CBN_SELCHANGE)
                break;
            OnRepeatChanged();
            UpdateScheduleLines();
            return true;
        case IDC_PROGRAM_NAME:
            if (code != EN_CHANGE)
                break;
            OnScheduleChanged();
            return true;
        case IDC_BROWSE:
            if (code != BN_CLICKED)
                break;
            OnBrowse();
            return true;
        case IDC_MARGINS:
            if (code != BN_CLICKED)
                break;
            OnMargins();
            return true;
        default:
            break;
    }
    return ui::PropertyPage::OnCommand(id, code, control);
}

void CIPGWizardSchd::SetIcons() {
    const UINT dpi = ui::WindowDpi(Handle());
    HICON small =
        ui::LoadIconOfSize(ui::ResourceInstance(), IDR_MAINFRAME, ui::SystemMetricForDpi(SM_CXSMICON, dpi));
    HICON big =
        ui::LoadIconOfSize(ui::ResourceInstance(), IDR_MAINFRAME, ui::SystemMetricForDpi(SM_CXICON, dpi));
    Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    Send(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    // The old icons only once the window holds the new ones.
    smallIcon_.Reset(small);
    bigIcon_.Reset(big);
}

void CIPGWizardSchd::OnDpiChanged() {
    ui::PropertyPage::OnDpiChanged();
    SetIcons();
}

BOOL CIPGWizardSchd::OnSetActive() {
    // Several programs are stored as the guide gives them: the sheet passes this page by, onwards
    // to the profile page and back to the program page.
    if (choice_->ChoseSeveral())
        return FALSE;
    SetWizardButtons(choice_->HasProgramPage() ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_NEXT);
    const BOOL active = ui::PropertyPage::OnSetActive();
    // Another program chosen on the program page: its values replace the edits of the earlier one.
    // The same program with margins set there meanwhile: they move the times taken from the guide.
    if (appliedProgram_ >= 0 && appliedProgram_ != choice_->chosen)
        FillFromChosenProgram();
    else if (appliedProgram_ >= 0)
        ApplyMargins();
    return active;
}

// GetCurSel gives -1 for a list without a selection, the value that ScheduleSelections uses for
// none.
ScheduleSelections CIPGWizardSchd::Selections() const {
    ScheduleSelections s;
    s.channel = m_cbChannel.GetCurSel();
    s.day = m_cbDay.GetCurSel();
    s.startHour = m_cbStartHour.GetCurSel();
    s.startMinute = m_cbStartMinute.GetCurSel();
    s.endHour = m_cbEndHour.GetCurSel();
    s.endMinute = m_cbEndMinute.GetCurSel();
    s.mode = m_cbMode.GetCurSel();
    return s;
}

void CIPGWizardSchd::SelectRepeat(Repeat repeat) {
    repeatList_.SetCurSel(static_cast<int>(repeat));
    OnRepeatChanged();
}

void CIPGWizardSchd::OnRepeatChanged() {
    repeat_ = RepeatOfIndex(repeatList_.GetCurSel());
    ::EnableWindow(m_cbDay.Handle(), RepeatUsesDay(repeat_) ? TRUE : FALSE);
}

ScheduleJob CIPGWizardSchd::StoredJobNow(const LocalTime& now) const {
    ScheduleJob job = StoredJobOf(Selections());
    job.DateCode = RepeatDateCode(repeat_, job, taken_.applied.guideDate, now);
    return job;
}

std::int32_t CIPGWizardSchd::StoredDateCode(const ScheduleJob& monthly) const {
    return RepeatDateCode(repeat_, monthly, taken_.applied.guideDate, clock_());
}

std::optional<OnceMoment> CIPGWizardSchd::OverMoment(const ScheduleJob& stored) const {
    // The guide's date moved with a start that the margins took over midnight: over at the stored end.
    return OnceOverMoment(repeat_, stored, taken_.applied.guideDate, clock_());
}

void CIPGWizardSchd::OnMargins() {
    if (const std::optional<::Margins> chosen =
            marginsButton_.Press(Handle(), KnownMargins(*choice_), translator_)) {
        choice_->margins = *chosen;
        ApplyMargins();
    }
}

void CIPGWizardSchd::ApplyMargins() {
    if (taken_.margins == choice_->margins)
        return;
    const ScheduleSelections shown = Selections();
    const ScheduleSelections moved = Remargin(taken_, shown, choice_->margins);
    Select(EntryList::Day, moved.day);
    Select(EntryList::StartHour, moved.startHour);
    Select(EntryList::StartMinute, moved.startMinute);
    Select(EntryList::EndHour, moved.endHour);
    Select(EntryList::EndMinute, moved.endMinute);
    // The default file name names the day and start: composed anew only when they moved.
    if (moved.day != shown.day || moved.startHour != shown.startHour ||
        moved.startMinute != shown.startMinute)
        UpdateDefaultFileName();
    UpdateScheduleLines();
}

void CIPGWizardSchd::UpdateScheduleLines() {
    const LocalTime now = clock_();
    const ScheduleJob job = StoredJobNow(now);
    const SystemCalendarNames names;
    // The jobs stored once that are over leave the list at Finish: they clash with nothing.
    const JobsAfterFinish list = ReadJobsThatStay(registry_, now);
    const ScheduleSelections shown = Selections();
    // The same job at the guide's own times tells the clashes that the margins alone make.
    ScheduleJob guideTimes = StoredJobOf(GuideTimesOf(taken_, shown));
    guideTimes.DateCode = RepeatDateCode(repeat_, guideTimes, taken_.guide.guideDate, now);
    const bool margined = MarginsInTimes(taken_, shown) != ::Margins{};
    SetItemText(IDC_NEXT_RECORDING, NextRecordingLine(job, now, translator_, names, repeat_ == Repeat::Once));
    SetItemText(IDC_CLASH,
                ClashLine(job, list.staying, now, translator_, names, margined ? &guideTimes : nullptr));
    SetItemText(IDC_GUIDE_DATE, GuideDateLine(taken_.applied, job, now, translator_, names));
    SetItemText(IDC_OVER_ONCE, OverOnceJobsLine(list.over, translator_));
    SetItemText(IDC_MARGINS_LINE, MarginsLine(taken_, shown, translator_, names));
}

LRESULT CIPGWizardSchd::OnWizardNext() {
    if (m_pJob) {
        // The texts come straight from the controls, so an output path typed by hand counts
        // although no notification copied it into m_strOutputFile.
        SetJobText(m_pJob->ProgramName, ItemText(IDC_PROGRAM_NAME));
        SetJobText(m_pJob->OutputPath, ItemText(IDC_OUTPUT_FILE));
        // Writes the plain day of the month, unlike StoredJobOf, which also converts it to the
        // stored DateCode.
        ApplySelections(Selections(), *m_pJob);
    }
    return ui::PropertyPage::OnWizardNext();
}
