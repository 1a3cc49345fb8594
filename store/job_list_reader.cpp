#include "store/job_list_reader.h"

#include "registry/owned_key.h"
#include "store/job_list_keys.h"

std::vector<ScheduleJob> ReadJobListReadOnly(reg::RegistryApi& api) {
    return ReadJobRecordsReadOnly(api).jobs;
}

ListedRecords ReadJobRecordsReadOnly(reg::RegistryApi& api) {
    ListedRecords listed;
    OwnedKey list(api);
    if (api.OpenKey(reg::kCurrentUser, kScheduleJobListPath, reg::kEnumerateSubKeys, list.out()) !=
        reg::kSuccess)
        return listed;
    for (int n = 1; n <= kMaxScheduleJobs; ++n) {
        OwnedKey job(api);
        if (api.OpenKey(list.get(), JobKeyName(n), reg::kQueryValue, job.out()) != reg::kSuccess)
            break;
        JobBytes bytes{};
        std::uint32_t size = kJobRecordSize;
        std::uint32_t type = 0;
        if (api.QueryValue(job.get(), "", &type, bytes.data(), &size) != reg::kSuccess)
            continue;
        listed.jobs.push_back(FromBytes(bytes));
        const bool exact = type == reg::kTypeBinary && size == kJobRecordSize;
        listed.exact.push_back(exact ? std::optional<JobBytes>(bytes) : std::nullopt);
    }
    return listed;
}
