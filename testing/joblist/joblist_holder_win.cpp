// A wizard's Finish that stops half way through its re-order, holding the session's job list lock,
// and waits there to be killed: for the tests of a holder that dies.
//
//   joblist_holder.exe EVENT NAME HOUR MINUTE
//
// Takes the lock, appends the job NAME (daily at HOUR:MINUTE) and re-orders the list with the
// product's store on the real registry. Just before the re-order overwrites its fifth job key, it
// sets the named event EVENT and sleeps. Exit codes: 2 the re-order ended before that point, 3 bad
// arguments, 4 the lock could not be had, 5 nobody killed it within kWaitLimitMs.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "base/local_time.h"
#include "registry/registry_win.h"
#include "store/job_list_mutex_win.h"
#include "store/schedule_job_store.h"
#include "support/hooked_registry.h"

namespace {

constexpr int kPauseAtOverwrite = 5;
constexpr DWORD kWaitLimitMs = 120000;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return 3;
    HANDLE ready = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    if (!ready)
        return 3;
    ScheduleJob job;
    SetJobText(job.ProgramName, argv[2]);
    job.StartHour = std::atoi(argv[3]);
    job.StartMinute = std::atoi(argv[4]);
    SetJobText(job.OutputPath, std::string("C:\\Rec\\") + argv[2] + ".mpg");

    // The copy is marked "Started" just before the first job key is overwritten with a record.
    bool started = false;
    int overwrites = 0;
    HookedRegistry registry(reg::Win32Registry(), [&](const std::string& op, const std::string&,
                                                      const std::string& value) {
        if (op != "SetValue")
            return;
        if (value == "Started")
            started = true;
        else if (started && value.empty() && ++overwrites == kPauseAtOverwrite) {
            ::SetEvent(ready);
            ::Sleep(kWaitLimitMs);
            ::ExitProcess(5);
        }
    });
    JobListMutex lock;
    const JobListLockScope held(lock);
    if (!held.Held())
        return 4;
    ScheduleJobStore store(registry, lock);
    store.AddJob(job);
    store.SortJobs(CurrentLocalTime());
    return 2;
}
