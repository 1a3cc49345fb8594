/*
 * Walks the numbered job keys with query access only and collects their records by value, closing
 * over gaps.
 */
#include "store/job_list_reader.h"

#include "registry/owned_key.h"
#include "store/job_list_keys.h"

std::vector<ScheduleJob> ReadJobListReadOnly(reg::RegistryApi& api) {
    std::vector<ScheduleJob> jobs;
    OwnedKey list(api);
    if (api.OpenKey(reg::kCurrentUser, kScheduleJobListPath, reg::kEnumerateSubKeys, list.out()) != reg::kSuccess)
        return jobs;
    for (int n = 1; n <= kMaxScheduleJobs; ++n) {
        OwnedKey job(api);
        if (api.OpenKey(list.get(), JobKeyName(n), reg::kQueryValue, job.out()) != reg::kSuccess)
            break;
        JobBytes bytes{};
        std::uint32_t size = kJobRecordSize;
        // A failed query skips this key but not those after it, so a record's index can be lower
        // than its job number suggests.
        if (api.QueryValue(job.get(), "", nullptr, bytes.data(), &size) == reg::kSuccess)
            jobs.push_back(FromBytes(bytes));
    }
    return jobs;
}
