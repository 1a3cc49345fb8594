#include "store/jobs_that_stay_win.h"

#include <algorithm>

#include "store/once_jobs_win.h"

JobsAfterFinish ReadJobsThatStay(reg::RegistryApi& api, const LocalTime& now) {
    const ListedRecords listed = ReadJobRecordsReadOnly(api);
    const bool nameable =
        std::any_of(listed.exact.begin(), listed.exact.end(),
                    [](const std::optional<JobBytes>& record) { return record.has_value(); });
    return JobsThatStay(listed, nameable ? ReadOnceJobsFile() : std::optional<OnceJobList>(OnceJobList{}),
                        now);
}
