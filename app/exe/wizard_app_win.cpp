#include "app/exe/wizard_app_win.h"

#include <commctrl.h>
#include <objbase.h>

#include "app/finish_outcome.h"
#include "app/wizard_sheet_win.h"
#include "base/local_time.h"
#include "guide/station_memory_win.h"
#include "schedule/margins_win.h"
#include "store/once_jobs_win.h"
#include "store/schedule_fields.h"
#include "store/settings.h"

namespace {

constexpr const char* kRecorderWindow = "Zorvix II";  // class name and title of the recorder's window
constexpr UINT kRecorderReplyTimeoutMs = 10000;       // the job is stored already; a hung recorder is left

}  // namespace

CIPGWizardApp::CIPGWizardApp(reg::RegistryApi& registry)
    : registry_(registry),
      m_jobStore(registry, jobListLock_),
      ownTexts_(m_languageTable, ::GetModuleHandleA(nullptr), OwnTextTranslator::UserInterfaceIsJapanese()),
      m_profileLibrary(registry) {}

BOOL CIPGWizardApp::InitInstance(const std::string& commandLine, const std::wstring& wideCommandLine) {
    // No start-up step stops the run, so their results are deliberately not examined: without the
    // string-table component the words stay English, without profiles the tree stays empty.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    (void)::InitCommonControlsEx(&controls);

    const std::string installDir = CIPGSettings(registry_).GetInstallDir();

    (void)::CoInitialize(nullptr);
    (void)m_languageTable.Create();
    (void)m_languageTable.Load(installDir + "language.txt");
    (void)m_profileLibrary.LoadProfiles();

    CIPGWizard sheet("ZRVXIPG Wizard", nullptr, 0, *this, registry_, m_profileLibrary);
    sheet.SetCommandLine(commandLine);
    sheet.SetWideCommandLine(wideCommandLine);
    sheet.LoadJob(&m_storedJob);
    sheet.SetMarginsKeeper(
        [this](const Margins& margins) { return WriteMarginsFile(margins, jobListLock_); });
    sheet.SetWizardMode();
    if (sheet.DoModal() == ID_WIZFINISH)
        FinishRun(sheet);
    return TRUE;
}

void CIPGWizardApp::FinishRun(CIPGWizard& sheet) {
    if (!sheet.SeveralJobs().empty()) {
        const BOOL stored = StoreJobs(sheet.SeveralJobsToStore(CurrentLocalTime()));
        // One notice for the whole list. The station map learns nothing: the user chose no channel.
        NotifyRecorder(sheet.SeveralJobs().front());
        if (!stored)
            ReportNotStored();
        return;
    }
    const BOOL stored = StoreJob(sheet.SchedulePage().OverMoment(m_storedJob));
    NotifyRecorder(m_storedJob);
    // Remembered only with the job it was chosen for; a map that cannot be written is asked
    // about again next time, and the job stays stored all the same.
    if (stored)
        (void)RememberStationChannel(sheet.SchedulePage().FoundStationChannel(),
                                     schedule_fields::ChannelIndexOfRecord(m_storedJob.Channel),
                                     jobListLock_);
    // Told after the recorder, which should not wait while the user reads the message.
    if (!stored)
        ReportNotStored();
}

int CIPGWizardApp::ExitInstance() {
    m_languageTable.Release();
    m_profileLibrary.FreeProfiles();
    ::CoUninitialize();
    return exitCode_;
}

FinishStored CIPGWizardApp::StoreUnderLock(const std::vector<JobToStore>& jobs, const LocalTime& now) {
    // One wait for the whole Finish: the store's operations take the lock again at once.
    const JobListLockScope lock(jobListLock_);
    if (!lock.Held()) {
        FinishStored busy;
        busy.changed.added.refused = AddJobResult::ListBusy;
        return busy;
    }
    const FinishStored stored = StoreFinishJobs(m_jobStore, ReadOnceJobsFile(), jobs, now);
    // After the list: a kill in between leaves a job that is not remembered, never an entry that
    // could take a job of the same record that was meant to repeat.
    if (stored.onceToWrite)
        (void)WriteOnceJobsFile(*stored.onceToWrite);
    return stored;
}

BOOL CIPGWizardApp::StoreJob(const std::optional<OnceMoment>& over) {
    const LocalTime now = CurrentLocalTime();
    const FinishStored stored = StoreUnderLock({JobToStore{m_storedJob, over, std::nullopt, {}}}, now);
    const std::optional<std::string> reason = NotStoredReason(stored.changed.added.refused, m_storedJob, now);
    notStoredMessage_ = reason ? Translate(*reason) : std::string();
    return !reason;
}

BOOL CIPGWizardApp::StoreJobs(const std::vector<JobToStore>& jobs) {
    const FinishStored stored = StoreUnderLock(jobs, CurrentLocalTime());
    notStoredMessage_ = SeveralNotStoredMessage(stored.changed.added.stored, stored.changed.added.refused,
                                                NamesTried(stored, jobs), *this)
                            .value_or("");
    return notStoredMessage_.empty();
}

int CIPGWizardApp::Tidy() {
    const JobListLockScope lock(jobListLock_);
    if (!lock.Held())
        return 1;
    const TidyDone done = TidyOnceJobs(m_jobStore, ReadOnceJobsFile(), CurrentLocalTime());
    // The jobs are gone already; an entry left over names nothing, or a job that comes back.
    if (done.onceToWrite)
        (void)WriteOnceJobsFile(*done.onceToWrite);
    return done.exitCode;
}

void CIPGWizardApp::ReportNotStored() {
    exitCode_ = 1;
    // The wizard's window is gone by now; the box asks to be brought to the front on its own.
    ::MessageBoxA(nullptr, notStoredMessage_.c_str(), "ZRVXIPG Wizard",
                  MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

void CIPGWizardApp::NotifyRecorder(const ScheduleJob& job) const {
    HWND recorder = ::FindWindowA(kRecorderWindow, kRecorderWindow);
    if (!recorder)
        return;
    JobBytes record = ToBytes(job);
    COPYDATASTRUCT data{};
    data.dwData = 0;
    data.cbData = static_cast<DWORD>(record.size());
    data.lpData = record.data();
    DWORD_PTR reply = 0;
    // wParam is the application's main window, which this program never has.
    ::SendMessageTimeoutA(recorder, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                          kRecorderReplyTimeoutMs, &reply);
}

std::string CIPGWizardApp::Translate(const std::string& key) const {
    return ownTexts_.Translate(key);
}
