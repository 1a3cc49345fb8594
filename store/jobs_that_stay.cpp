#include "store/jobs_that_stay.h"

JobsAfterFinish JobsThatStay(const ListedRecords& listed, const std::optional<OnceJobList>& once,
                             const LocalTime& now) {
    JobsAfterFinish result;
    std::vector<bool> goes(listed.jobs.size(), false);
    if (once) {
        for (const std::size_t k : PlanOnceRemoval(listed.exact, *once, now).remove) {
            if (k < goes.size())
                goes[k] = true;
        }
    }
    for (std::size_t k = 0; k < listed.jobs.size(); ++k) {
        if (goes[k])
            ++result.over;
        else
            result.staying.push_back(listed.jobs[k]);
    }
    return result;
}
