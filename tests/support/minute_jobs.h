// Jobs named by their minutes from job_list_test::Now(), so that a listed name tells its place in the
// order, and lists of them put in place on the in-memory registry.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "registry/memory_registry.h"
#include "support/job_list_registry.h"

namespace job_list_test {

inline ScheduleJob At(int minutes) {
    return JobIn(std::to_string(minutes), minutes);
}

inline std::vector<ScheduleJob> AtEach(const std::vector<int>& minutes) {
    std::vector<ScheduleJob> jobs;
    for (int m : minutes)
        jobs.push_back(At(m));
    return jobs;
}

// stored jobs, five minutes apart and listed out of order.
inline std::vector<int> StoredMinutes(int stored) {
    std::vector<int> minutes;
    for (int n = 1; n <= stored; ++n)
        minutes.push_back(((n * 7) % stored + 1) * 5);
    return minutes;
}

// Job1, Job2, ... with those jobs, written past the registry API so that no operation is counted.
inline void Seed(reg::MemoryRegistry& r, const std::vector<int>& minutes) {
    for (std::size_t i = 0; i < minutes.size(); ++i)
        r.PutValue(reg::kCurrentUser, ListPath(JobKeyName(static_cast<long long>(i) + 1)), "",
                   reg::kTypeBinary, Record(At(minutes[i])).bytes);
}

}  // namespace job_list_test
