// The job list lock of the user's session as a named mutex, shared by every wizard process.
#pragma once

#include <windows.h>

#include <string>

#include "store/job_list_lock.h"

class JobListMutex : public JobListLock {
public:
    // Each operation holds the list for milliseconds; this bounds a wait behind a holder that hangs
    // or behind another program that holds a mutex of the same name.
    static constexpr DWORD kWaitMs = 30000;

    explicit JobListMutex(std::string name = JobListLockName(), DWORD waitMs = kWaitMs);
    ~JobListMutex() override;
    JobListMutex(const JobListMutex&) = delete;
    JobListMutex& operator=(const JobListMutex&) = delete;

    Wait Acquire() override;
    void Release() override;

private:
    std::string name_;
    DWORD waitMs_;
    HANDLE mutex_ = nullptr;  // opened on first use
};
