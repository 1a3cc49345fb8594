#include "store/job_list_mutex_win.h"

#include <utility>

namespace {

// Waiting and releasing is all a wizard does with it, so a mutex made by a wizard of higher
// integrity or another account can still be opened for that.
constexpr DWORD kMutexAccess = SYNCHRONIZE | MUTEX_MODIFY_STATE;

HANDLE OpenOrCreate(const std::string& name) {
    HANDLE mutex = ::CreateMutexExA(nullptr, name.c_str(), 0, kMutexAccess);
    if (!mutex && ::GetLastError() == ERROR_ACCESS_DENIED)
        mutex = ::OpenMutexA(kMutexAccess, FALSE, name.c_str());
    return mutex;
}

}  // namespace

JobListMutex::JobListMutex(std::string name, DWORD waitMs) : name_(std::move(name)), waitMs_(waitMs) {}

JobListMutex::~JobListMutex() {
    if (mutex_)
        ::CloseHandle(mutex_);
}

JobListLock::Wait JobListMutex::Acquire() {
    // An object of this name that is no mutex (ERROR_INVALID_HANDLE) leaves the list without its
    // lock: that is told as a wait that ran out, never ignored.
    if (!mutex_)
        mutex_ = OpenOrCreate(name_);
    if (!mutex_)
        return Wait::TimedOut;
    switch (::WaitForSingleObject(mutex_, waitMs_)) {
        case WAIT_OBJECT_0:
            return Wait::Acquired;
        case WAIT_ABANDONED:
            return Wait::TakenOver;
        default:
            return Wait::TimedOut;
    }
}

void JobListMutex::Release() {
    if (mutex_)
        ::ReleaseMutex(mutex_);
}
