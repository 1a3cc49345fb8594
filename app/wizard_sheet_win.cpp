#include "app/wizard_sheet_win.h"

#include "schedule/repeat_choice.h"
#include "schedule/several_programs.h"
#include "store/schedule_fields.h"
#include "store/settings.h"

CIPGWizard::CIPGWizard(const char* caption, HWND parent, UINT startPage, const Translator& translator,
                       reg::RegistryApi& registry, CProfileLibrary& library)
    : ui::PropertySheet(caption, parent, startPage),
      translator_(translator),
      registry_(registry),
      programPage_(translator, registry),
      m_pageSchedule(translator, registry),
      m_pageProfile(translator, library),
      m_strScheduleTitle(translator.Translate("Schedule Setting")),
      m_strProfileTitle(translator.Translate("Profile Setting")),
      programTitle_(translator.Translate("Choose Program")) {
    m_pageSchedule.SetTitle(m_strScheduleTitle.c_str());
    m_pageProfile.SetTitle(m_strProfileTitle.c_str());
    AddPage(&m_pageSchedule);
    AddPage(&m_pageProfile);
    m_pageProfile.SetNoteSource([this] {
        if (!programChoice_.ChoseSeveral())
            return std::string();
        return ProfileForAllLine(programChoice_.toStore.size(), translator_);
    });
}

BOOL CIPGWizard::LoadJob(ScheduleJob* storedJob) {
    m_pStoredJob = storedJob;
    CopyJobFields(*storedJob, m_workJob);
    m_pageSchedule.SetEntryPath(m_strCmdLine, wideCmdLine_);
    // Set before the guide file is loaded, because the test below asks programChoice_ for the
    // outcome of that load.
    m_pageSchedule.SetProgramChoice(&programChoice_);
    m_pageSchedule.LoadGuideFile();
    if (programChoice_.HasProgramPage() && !programPageAdded_) {
        // Keeps a second LoadJob from inserting the same page again.
        programPageAdded_ = true;
        programPage_.SetTitle(programTitle_.c_str());
        programPage_.SetChoice(&programChoice_);
        InsertPage(0, &programPage_);
    }
    m_pageSchedule.SetJob(&m_workJob);
    m_pageProfile.SetJob(&m_workJob);
    return TRUE;
}

void CIPGWizard::SetMarginsKeeper(const MarginsButton::Keeper& keep) {
    m_pageSchedule.MarginsAction().SetKeeper(keep);
    programPage_.MarginsAction().SetKeeper(keep);
}

INT_PTR CIPGWizard::DoModal() {
    return AfterRun(ui::PropertySheet::DoModal());
}

INT_PTR CIPGWizard::AfterRun(INT_PTR result) {
    if (result != ID_WIZFINISH || !m_pStoredJob)
        return result;
    if (programChoice_.ChoseSeveral()) {
        const std::string workDir = CIPGSettings(registry_).GetWorkDir();
        severalJobs_.clear();
        for (const EntrySelections& program : SeveralPrograms()) {
            severalJobs_.push_back(JobAsGuideGives(program, workDir, programChoice_.margins));
            CopyJobProfile(m_workJob, severalJobs_.back());
        }
        return result;
    }
    CopyJobFields(m_workJob, *m_pStoredJob);
    // The day of the month is stored as day + 9; a repeat other than monthly has a code of its own.
    m_pStoredJob->DateCode = schedule_fields::StoredDateCode(m_workJob.DateCode);
    m_pStoredJob->DateCode = m_pageSchedule.StoredDateCode(*m_pStoredJob);
    return result;
}

std::vector<EntrySelections> CIPGWizard::SeveralPrograms() const {
    std::vector<EntrySelections> programs;
    if (!programChoice_.ChoseSeveral())
        return programs;
    for (const std::size_t i : programChoice_.toStore)
        programs.push_back(programChoice_.file.programs[i]);
    return programs;
}

std::vector<JobToStore> CIPGWizard::SeveralJobsToStore(const LocalTime& now) const {
    std::vector<JobToStore> jobs;
    const std::vector<EntrySelections> programs = SeveralPrograms();
    // Each program of a list is one broadcast: stored once, and over at the end of its recording.
    const Margins& margins = programChoice_.margins;
    for (std::size_t i = 0; i < severalJobs_.size() && i < programs.size(); ++i) {
        const EntrySelections recorded = WithMargins(programs[i], margins);
        jobs.push_back(JobToStore{severalJobs_[i],
                                  OnceOverMoment(Repeat::Once, severalJobs_[i], recorded.guideDate, now),
                                  programs[i], margins});
    }
    return jobs;
}
