// CIPGWizard: the wizard frame with the schedule and profile pages and the job's working copy.
#pragma once

#include <string>
#include <vector>

#include "app/finish_plan.h"
#include "base/local_time.h"
#include "base/translator.h"
#include "profiles/profile_page_win.h"
#include "registry/registry_api.h"
#include "schedule/program_choice.h"
#include "schedule/program_page_win.h"
#include "schedule/schedule_page_win.h"
#include "store/schedule_job.h"
#include "ui/property_sheet_win.h"

class CIPGWizard : public ui::PropertySheet {
public:
    CIPGWizard(const char* caption, HWND parent, UINT startPage, const Translator& translator,
               reg::RegistryApi& registry, CProfileLibrary& library);

    void SetCommandLine(const std::string& commandLine) { m_strCmdLine = commandLine; }
    // The same text from the wide command line, by which the entry file is opened.
    void SetWideCommandLine(const std::wstring& commandLine) { wideCmdLine_ = commandLine; }
    // Copies the stored job into the working copy and hands the pages what they need; reads the guide
    // file, and puts the program page first when it holds several programs.
    BOOL LoadJob(ScheduleJob* storedJob);
    // How both pages' Margins buttons keep the margins for later runs.
    void SetMarginsKeeper(const MarginsButton::Keeper& keep);
    // The modal run; after Finish the working copy goes back into the stored job, the day of the
    // month stored as DateCode = day + 9.
    INT_PTR DoModal() override;

    ScheduleJob& WorkJob() { return m_workJob; }
    CIPGWizardSchd& SchedulePage() { return m_pageSchedule; }
    CIPGWizardProfile& ProfilePage() { return m_pageProfile; }
    bool HasProgramPage() const { return programChoice_.HasProgramPage(); }
    ProgramListPage& ProgramPage() { return programPage_; }
    // Several programs of a list export chosen at once: after Finish, their jobs in file order, each
    // as the program chosen alone would store it unedited, with the profile chosen for all; and the
    // programs they were made of. Empty when one job was chosen.
    const std::vector<ScheduleJob>& SeveralJobs() const { return severalJobs_; }
    std::vector<EntrySelections> SeveralPrograms() const;
    // Their jobs as Finish stores them: each once, over after its broadcast.
    std::vector<JobToStore> SeveralJobsToStore(const LocalTime& now) const;

    // What DoModal does with the result of the run: after Finish (ID_WIZFINISH) the working copy
    // goes back into the stored job; any other result leaves it untouched. Returns the result.
    INT_PTR AfterRun(INT_PTR result);

private:
    const Translator& translator_;
    reg::RegistryApi& registry_;
    std::vector<ScheduleJob> severalJobs_;
    std::string m_strCmdLine;
    std::wstring wideCmdLine_;
    ScheduleJob m_workJob;
    ScheduleJob* m_pStoredJob = nullptr;
    ProgramChoice programChoice_;
    ProgramListPage programPage_;
    bool programPageAdded_ = false;
    CIPGWizardSchd m_pageSchedule;
    CIPGWizardProfile m_pageProfile;
    std::string m_strScheduleTitle;
    std::string m_strProfileTitle;
    std::string programTitle_;
};
