// CIPGWizardApp: start-up, the wizard run, the finish hand-over and shut-down of the process.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/com_translator_win.h"
#include "app/finish_plan.h"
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

    // Stores the stored job and re-orders the list, removing the jobs stored once that are over, all
    // in one rewrite under one hold of the list's lock; false when the job could not be stored.
    // over: the job is stored once and is over after that moment.
    BOOL StoreJob(const std::optional<OnceMoment>& over = std::nullopt);
    // Several programs' jobs stored in order in the same way, each program that the list holds by
    // then left out; false when any of the others could not be stored.
    BOOL StoreJobs(const std::vector<JobToStore>& jobs);
    // "/tidy": removes the jobs stored once that are over, with no window. The exit code: 0 when
    // every such job was removed or there was none, 1 when the list was busy or could not be written.
    int Tidy();
    std::string Translate(const std::string& key) const override;

private:
    // The jobs stored under one hold of the lock, with the once list read before and written after.
    FinishStored StoreUnderLock(const std::vector<JobToStore>& jobs, const LocalTime& now);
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
