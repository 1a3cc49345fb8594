#include "app/finish_plan.h"

#include <algorithm>

#include "schedule/program_choice.h"

FinishPlan PlanFinish(const std::vector<std::optional<JobBytes>>& listed,
                      const std::optional<OnceJobList>& once, const std::vector<JobToStore>& jobs,
                      const LocalTime& now) {
    FinishPlan plan;
    if (once)
        plan.removal = PlanOnceRemoval(listed, *once, now);
    std::vector<bool> goes(listed.size(), false);
    for (const std::size_t k : plan.removal.remove) {
        if (k < goes.size())
            goes[k] = true;
    }
    std::vector<ScheduleJob> staying;
    for (std::size_t k = 0; k < listed.size(); ++k) {
        if (listed[k] && !goes[k])
            staying.push_back(FromBytes(*listed[k]));
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!jobs[i].program || !IsStored(*jobs[i].program, jobs[i].margins, staying, now))
            plan.toAdd.push_back(i);
    }
    return plan;
}

std::optional<OnceJobList> OnceListAfter(const FinishPlan& plan, const std::vector<JobToStore>& jobs,
                                         std::size_t stored, const std::optional<OnceJobList>& once,
                                         const LocalTime& now) {
    if (!once)
        return std::nullopt;
    OnceJobList list = plan.removal.kept;
    std::vector<JobBytes> records;
    std::vector<OnceJob> entries;
    for (std::size_t n = 0; n < stored && n < plan.toAdd.size(); ++n) {
        const JobToStore& job = jobs[plan.toAdd[n]];
        records.push_back(ToBytes(job.job));
        if (job.over)
            entries.push_back(OnceJob{records.back(), *job.over});
    }
    AddStoredJobs(list, records, entries, now);
    if (list == *once)
        return std::nullopt;
    return list;
}

FinishStored StoreFinishJobs(ScheduleJobStore& store, const std::optional<OnceJobList>& once,
                             const std::vector<JobToStore>& jobs, const LocalTime& now) {
    FinishStored result;
    const ListPlan plan = [&](const std::vector<std::optional<JobBytes>>& listed) {
        result.plan = PlanFinish(listed, once, jobs, now);
        ListChange change;
        change.remove = result.plan.removal.remove;
        for (const std::size_t i : result.plan.toAdd)
            change.add.push_back(jobs[i].job);
        return change;
    };
    result.changed = store.ChangeJobs(plan, now);
    if (result.changed.planned)
        result.onceToWrite = OnceListAfter(result.plan, jobs, result.changed.added.stored, once, now);
    return result;
}

std::vector<std::string> NamesTried(const FinishStored& stored, const std::vector<JobToStore>& jobs) {
    std::vector<std::string> names;
    const auto add = [&](std::size_t i) {
        names.push_back(jobs[i].program ? jobs[i].program->programName : JobText(jobs[i].job.ProgramName));
    };
    if (stored.changed.planned) {
        for (const std::size_t i : stored.plan.toAdd)
            add(i);
    } else {
        for (std::size_t i = 0; i < jobs.size(); ++i)
            add(i);
    }
    return names;
}

TidyDone TidyOnceJobs(ScheduleJobStore& store, const std::optional<OnceJobList>& once, const LocalTime& now) {
    TidyDone done;
    // A list that cannot be read removes nothing; without an entry that is over, the job list is not
    // even opened.
    if (!once || std::none_of(once->jobs.begin(), once->jobs.end(),
                              [&now](const OnceJob& job) { return IsOver(job.over, now); }))
        return done;
    OnceRemoval removal;
    const ListPlan plan = [&](const std::vector<std::optional<JobBytes>>& listed) {
        removal = PlanOnceRemoval(listed, *once, now);
        return ListChange{removal.remove, {}};
    };
    const ListChangeResult changed = store.ChangeJobs(plan, now, true);
    if (!changed.planned || changed.removed.size() != removal.remove.size()) {
        done.exitCode = 1;
        return done;
    }
    done.removed = changed.removed.size();
    if (removal.kept != *once)
        done.onceToWrite = removal.kept;
    return done;
}
