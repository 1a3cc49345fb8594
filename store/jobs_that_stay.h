// The job list as the pages count it: the jobs stored once that are over leave the list at the next
// Finish, so they take no room and clash with nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/local_time.h"
#include "store/job_list_reader.h"
#include "store/once_jobs.h"

struct JobsAfterFinish {
    std::vector<ScheduleJob> staying;  // in list order
    std::size_t over = 0;              // the jobs that go
};

// once: the list of jobs stored once; nothing when it cannot be read, which removes nothing.
JobsAfterFinish JobsThatStay(const ListedRecords& listed, const std::optional<OnceJobList>& once,
                             const LocalTime& now);
