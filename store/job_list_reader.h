// The stored job list read without changing anything: no key is created and nothing is repaired, so
// that a page can look at the list while the user may still cancel.
#pragma once

#include <optional>
#include <vector>

#include "registry/registry_api.h"
#include "store/schedule_job.h"

// The records of Job1, Job2, ... up to the first missing key, at most Job30, read as the re-order
// reads them (any type, at most 4124 bytes, zeros behind a shorter value). A key without a default
// value or with a longer one is left out. An absent or unopenable list gives no jobs.
std::vector<ScheduleJob> ReadJobListReadOnly(reg::RegistryApi& api);

// The same jobs, and beside each its record exactly when its default value is a 4124-byte binary
// one (the only jobs that a record stored once can name).
struct ListedRecords {
    std::vector<ScheduleJob> jobs;
    std::vector<std::optional<JobBytes>> exact;
};
ListedRecords ReadJobRecordsReadOnly(reg::RegistryApi& api);
