// CIPGWizardSchd: the schedule page (template 129).
#pragma once

#include <optional>
#include <string>

#include "base/local_time.h"
#include "base/translator.h"
#include "registry/registry_api.h"
#include "schedule/apply_entry.h"
#include "schedule/margins_dialog_win.h"
#include "schedule/page_margins.h"
#include "schedule/program_choice.h"
#include "schedule/repeat_choice.h"
#include "schedule/schedule_selections.h"
#include "store/once_jobs.h"
#include "store/schedule_job.h"
#include "ui/controls_win.h"
#include "ui/dpi_win.h"
#include "ui/file_dialog_win.h"
#include "ui/property_page_win.h"

class CIPGWizardSchd : public ui::PropertyPage, private EntryTarget {
public:
    CIPGWizardSchd(const Translator& translator, reg::RegistryApi& registry);

    void SetJob(ScheduleJob* job) { m_pJob = job; }
    // The entry file's path as the command line gives it, every double quote removed; widePath, when
    // given, is the same from the wide command line and is the one the file is opened by.
    void SetEntryPath(const std::string& path, const std::wstring& widePath = {});
    const std::string& EntryPath() const { return m_strEntryPath; }
    // The guide file and which of its programs the page shows, shared with the program page; the page
    // keeps its own when the sheet gives none.
    void SetProgramChoice(ProgramChoice* choice) { choice_ = choice; }
    // Reads the guide file at the entry path with the channel maps, and the user's margins, once a run.
    void LoadGuideFile();
    // How the entry's station found its channel, for remembering the user's choice after Finish.
    const StationChannel& FoundStationChannel() const { return taken_.guide.stationChannel; }
    // The Margins button: its dialog, and how the margins are kept for later runs; tests put stand-ins
    // here.
    MarginsButton& MarginsAction() { return marginsButton_; }
    // The repeat chosen, and what Finish stores for it: the DateCode of the job stored as a monthly
    // one (day + 9), and for a job stored once the moment after which it is over.
    Repeat ChosenRepeat() const { return repeat_; }
    std::int32_t StoredDateCode(const ScheduleJob& monthly) const;
    std::optional<OnceMoment> OverMoment(const ScheduleJob& stored) const;

    // The Save-As dialog that Browse runs, and how the user is told that the path chosen there cannot
    // be used; tests put stand-ins here.
    using SaveDialogRunner = std::optional<std::wstring> (*)(HWND owner, const ui::SaveFileDialogOptions&);
    void SetSaveDialogRunner(SaveDialogRunner runner) { runSaveDialog_ = runner; }
    using Notice = void (*)(HWND owner, const std::string& text);
    void SetNotice(Notice notice) { notice_ = notice; }
    // The clock of the next-recording and clash lines; tests put a fixed one here.
    using Clock = LocalTime (*)();
    void SetClock(Clock clock) { clock_ = clock; }

protected:
    void DoDataExchange(bool save) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnDpiChanged() override;

    BOOL ReadEntryFile();
    // The page anew from the program chosen on the program page.
    void FillFromChosenProgram();
    void UpdateDefaultFileName();
    void OnScheduleChanged() { UpdateDefaultFileName(); }
    void OnBrowse();
    // The next-recording and clash lines for the current selections; the stored list is read anew.
    void UpdateScheduleLines();
    // The repeat list's choice taken, and the day list enabled when it plays a part.
    void OnRepeatChanged();
    void OnMargins();
    // The user's margins, when they are not those of the page's times, put into the times that the
    // page took from the guide.
    void ApplyMargins();

private:
    // How ReadEntryFile's result reaches the controls.
    void Select(EntryList list, int index) override;
    void ShowStation(const std::string& station) override;
    void SetProgramName(const std::string& name) override;
    void WriteValues() override { UpdateData(false); }

    ui::ComboBox& List(EntryList list);
    void TranslateLabels();
    // The page's small and big icons at the sizes its DPI needs.
    void SetIcons();
    void AttachControls();
    ScheduleSelections Selections() const;
    // The job as Finish stores it with the page's current choices.
    ScheduleJob StoredJobNow(const LocalTime& now) const;
    void SelectRepeat(Repeat repeat);

    const Translator& translator_;
    reg::RegistryApi& registry_;
    SaveDialogRunner runSaveDialog_ = &ui::RunSaveFileDialog;
    Notice notice_ = &ui::ShowWarning;
    Clock clock_ = &CurrentLocalTime;
    ui::OwnedIcon smallIcon_;
    ui::OwnedIcon bigIcon_;

    ProgramChoice ownChoice_;
    ProgramChoice* choice_ = &ownChoice_;
    TakenProgram taken_;  // what ReadEntryFile applied, and the guide's own program
    MarginsButton marginsButton_;
    int appliedProgram_ = -1;  // its index in the file, -1 before the page first opened
    Repeat repeat_ = Repeat::EveryMonth;
    std::string m_strEntryPath;
    std::wstring entryPathWide_;
    ScheduleJob* m_pJob = nullptr;

    ui::ComboBox m_cbEndMinute;
    ui::ComboBox m_cbStartMinute;
    ui::ComboBox m_cbEndHour;
    ui::ComboBox m_cbStartHour;
    ui::ComboBox m_cbMode;
    ui::ComboBox m_cbDay;
    ui::ComboBox m_cbChannel;
    ui::ComboBox repeatList_;

    ui::Button m_btnBrowse;
    ui::Button m_grpStartTime;
    ui::Button m_grpDateMode;
    ui::Button m_grpEndTime;
    ui::Button m_grpSave;
    ui::Button m_grpChannel;

    std::string m_strEndMinuteLabel;
    std::string m_strModeLabel;
    std::string m_strStartHourLabel;
    std::string m_strStartMinuteLabel;
    std::string m_strEndHourLabel;
    std::string m_strOutputFile;
    std::string m_strDateLabel;
    std::string m_strStation;
    std::string m_strProgramName;
    std::string m_strChannelLabel;
    std::string m_strProgramLabel;
};
