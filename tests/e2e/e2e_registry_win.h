// The recorder's registry keys in the Wine prefix's real registry, as the end-to-end tests set them
// up and read them back. Written with the plain Win32 calls, independent of the product's store.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "store/job_list_lock.h"
#include "store/schedule_job.h"

namespace e2e {

extern const char kCompanyKey[];  // "Software\\Halvane"
extern const char kProductKey[];  // "Software\\Halvane\\Zorvix II"
extern const char kJobListKey[];  // "Software\\Halvane\\Zorvix II\\ScheduleJobList"

// The session's job list lock, held by this program as another program might hold it.
class JobListSquatter {
public:
    JobListSquatter() : mutex_(CreateMutexA(nullptr, TRUE, JobListLockName().c_str())) {}
    ~JobListSquatter() {
        if (mutex_) {
            ReleaseMutex(mutex_);
            CloseHandle(mutex_);
        }
    }
    JobListSquatter(const JobListSquatter&) = delete;
    JobListSquatter& operator=(const JobListSquatter&) = delete;
    bool Holds() const { return mutex_ != nullptr; }

private:
    HANDLE mutex_;
};

// Removes the company key with everything below it under HKCU and HKLM.
void ResetProductKeys();

// Sets a string value, creating the key path below root. An empty name is the default value.
void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& text);

// A string value, without its terminator; empty when the key or the value does not exist.
std::string ReadString(HKEY root, const std::string& path, const std::string& name);

// Every key, value name, type and byte below root\path, one sorted line each, for comparing a
// before with an after. Empty when the key does not exist. view: 0 for this program's registry view,
// or KEY_WOW64_32KEY or KEY_WOW64_64KEY.
std::string DumpKey(HKEY root, const std::string& path, REGSAM view = 0);

// One job of the list: the key's name and its default value as stored.
struct StoredJob {
    std::string key;  // "Job1", ...
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> data;

    bool IsRecord() const { return type == REG_BINARY && data.size() == kJobRecordSize; }
    ScheduleJob Record() const;  // throws unless IsRecord()
};

// The keys below HKCU's ScheduleJobList in the order of their numbers (Job1, Job2, ..., Job10),
// keys not named JobN last by name.
std::vector<StoredJob> ReadJobList();
// Stores a job under HKCU's ScheduleJobList\key as its default value.
void WriteJob(const std::string& key, const std::vector<std::uint8_t>& data, DWORD type = REG_BINARY);
void WriteJob(const std::string& key, const ScheduleJob& job);

}  // namespace e2e
