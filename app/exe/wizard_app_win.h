// CIPGWizardApp: start-up, the wizard run, the finish hand-over and shut-down of the process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/com_translator_win.h"
#include "app/own_text_translator_win.h"
#include "base/translator.h"
#include "profiles/profile_library.h"
#include "registry/registry_api.h"
#include "store/job_list_mutex_win.h"
#include "store/schedule_job.h"
#include "store/schedule_job_store.h"

class CIPGWizard;

class CIPGWizardApp : public Translator {
public:
    explicit CIPGWizardApp(reg::RegistryApi& registry);
    CIPGWizardApp(const CIPGWizardApp&) = delete;
    CIPGWizardApp& operator=(const CIPGWizardApp&) = delete;

    // The whole run: start-up, the modal wizard and, after Finish, storing the job and telling the
    // recorder. commandLine is the text after the program name.
    // wideCommandLine is the same from the wide command line, for an entry file in a folder that
    // the code page cannot spell.
    BOOL InitInstance(const std::string& commandLine, const std::wstring& wideCommandLine = {});
    // Shut-down; the process's exit code.
    int ExitInstance();

    // Appends the stored job and re-orders the list, holding the list's lock across both; false when
    // the job could not be stored.
    BOOL StoreJob();
    // Several programs' jobs appended in order and the list re-ordered once, all under one hold of
    // the list's lock; false when any of them could not be stored. names: the programs', for the user.
    BOOL StoreJobs(const std::vector<ScheduleJob>& jobs, const std::vector<std::string>& names);
    std::string Translate(const std::string& key) const override;

private:
    // After Finish: stores the job, or the jobs of several programs, and tells the recorder and the user.
    void FinishRun(CIPGWizard& sheet);
    // Tells the recorder that the list has changed, with the record of a job stored.
    void NotifyRecorder(const ScheduleJob& job) const;
    // Tells the user why a job was not stored; the process then ends with exit code 1.
    void ReportNotStored();

    reg::RegistryApi& registry_;
    JobListMutex jobListLock_;
    ScheduleJobStore m_jobStore;
    ScheduleJob m_storedJob{};
    ComTranslator m_languageTable;
    OwnTextTranslator ownTexts_;
    CProfileLibrary m_profileLibrary;
    std::string notStoredMessage_;  // translated
    int exitCode_ = 0;
};
