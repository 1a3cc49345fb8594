// The job list operations the first way round, step by step: every key opened by name for every
// look, the list counted again for every append, and a re-order that deletes the whole list and
// appends the survivors one by one. Tests hold the store's final registry state against it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/job_list_keys.h"
#include "base/local_time.h"
#include "store/next_run.h"
#include "registry/registry_api.h"
#include "store/schedule_job.h"

namespace original {

// The index counts from 0 while key names count from 1, so index 0 looks for Job1. The name is set
// only on success. The list key is created if missing, so even a look leaves it in place.
inline bool GetJobName(reg::RegistryApi& api, int index, std::string& name) {
    reg::Key list = reg::kNoKey;
    if (api.CreateKey(reg::kCurrentUser, kScheduleJobListPath, 0x2000E, &list, nullptr) != reg::kSuccess)
        return false;
    const std::string candidate = "Job" + std::to_string(index + 1);
    reg::Key job = reg::kNoKey;
    const bool found = api.OpenKey(list, candidate, 0x0001, &job) == reg::kSuccess;
    if (found) {
        name = candidate;
        api.CloseKey(job);
    }
    api.CloseKey(list);
    return found;
}

// Counts the unbroken run from Job1: with Job1, Job2 and Job4 present the result is 2.
inline int GetJobCount(reg::RegistryApi& api) {
    int n = 0;
    std::string name;
    while (GetJobName(api, n, name))
        ++n;
    return n;
}

// The name is both input and result: it comes back empty when the key or its default value can't
// be read. The record is zeroed first, so a shorter value leaves zeros behind it.
inline void ReadJob(reg::RegistryApi& api, std::string& name, JobBytes& record) {
    reg::Key job = reg::kNoKey;
    record.fill(0);
    if (api.CreateKey(reg::kCurrentUser, std::string(kScheduleJobListPath) + "\\" + name, 0x2000F, &job,
                      nullptr) != reg::kSuccess) {
        name.clear();
        return;
    }
    std::uint32_t size = kJobRecordSize;
    if (api.QueryValue(job, "", nullptr, record.data(), &size) != reg::kSuccess)
        name.clear();
    api.CloseKey(job);
}

// Appends under the number after the current run; with 30 jobs or more the record is silently
// dropped.
inline void AddJob(reg::RegistryApi& api, const JobBytes& record) {
    const int count = GetJobCount(api);
    if (count >= 30)
        return;
    reg::Key job = reg::kNoKey;
    const std::string path = std::string(kScheduleJobListPath) + "\\Job" + std::to_string(count + 1);
    if (api.CreateKey(reg::kCurrentUser, path, 0x2000E, &job, nullptr) != reg::kSuccess)
        return;
    api.SetValue(job, "", reg::kTypeBinary, record.data(), kJobRecordSize);
    api.CloseKey(job);
}

inline void DeleteAllJobs(reg::RegistryApi& api) {
    reg::Key list = reg::kNoKey;
    if (api.CreateKey(reg::kCurrentUser, kScheduleJobListPath, 0x2000E, &list, nullptr) != reg::kSuccess)
        return;
    // Results are ignored so that a gap in the numbers doesn't end the deletion.
    for (int i = 1; i <= 30; ++i)
        api.DeleteKey(list, "Job" + std::to_string(i));
    api.CloseKey(list);
}

// Every record must be in memory before the list is deleted, because the keys are then rebuilt
// from these copies alone.
inline void SortJobs(reg::RegistryApi& api, const LocalTime& now) {
    int n = GetJobCount(api);
    if (n > 30)
        n = 30;
    std::vector<JobBytes> records(n);
    std::vector<std::int32_t> values(n);
    for (int i = 0; i < n; ++i) {
        std::string name;
        GetJobName(api, i, name);
        ReadJob(api, name, records[i]);
        values[i] = SecondsToNextRun(FromBytes(records[i]), now);
    }
    DeleteAllJobs(api);
    for (int i = 0; i + 1 < n; ++i) {
        int b = i;
        for (int j = i + 1; j < n; ++j) {
            // A negative best gives way to any later entry, which moves negatives to the end: 50,
            // -1, 20 becomes 20, -1, 50 and then 20, 50, -1.
            if (values[b] < 0 || (values[j] >= 0 && values[j] < values[b]))
                b = j;
        }
        std::swap(records[i], records[b]);
        std::swap(values[i], values[b]);
    }
    // Negative entries now sit together at the tail, so shortening the count drops exactly those;
    // 0 is kept.
    while (n > 0 && values[n - 1] < 0)
        --n;
    // Appending in order numbers the survivors from Job1 without gaps.
    for (int i = 0; i < n; ++i)
        AddJob(api, records[i]);
}

}  // namespace original
