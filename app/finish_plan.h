// What one Finish changes in the job list, decided under the list's lock on the list as it is then:
// the jobs stored once that are over go, and the new jobs are added, but for a program of several
// that the list holds by then (another wizard stored it from the same file meanwhile).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "guide/entry_file.h"
#include "schedule/margins.h"
#include "store/once_jobs.h"
#include "store/schedule_job.h"
#include "store/schedule_job_store.h"

struct JobToStore {
    ScheduleJob job;                         // the record as stored
    std::optional<OnceMoment> over;          // stored once: it is over after this moment
    std::optional<EntrySelections> program;  // one of several programs: the guide's program it was made of
    Margins margins;                         // and the margins it was stored with
};

struct FinishPlan {
    OnceRemoval removal;  // the jobs that are over, and the once list without them
    // Indices into the jobs to store, in order: all but the programs that the list holds by then.
    std::vector<std::size_t> toAdd;
};

// listed: the list's records as ScheduleJobStore::ChangeJobs gives them; once: the list of jobs stored
// once, nothing when it cannot be read (it removes nothing then).
FinishPlan PlanFinish(const std::vector<std::optional<JobBytes>>& listed,
                      const std::optional<OnceJobList>& once, const std::vector<JobToStore>& jobs,
                      const LocalTime& now);

// The once list to write after the list was changed: the plan's kept list with the entries of the
// jobs stored (the first `stored` of toAdd). Nothing when there is nothing to write: the list could not
// be read, or it stays as it is.
std::optional<OnceJobList> OnceListAfter(const FinishPlan& plan, const std::vector<JobToStore>& jobs,
                                         std::size_t stored, const std::optional<OnceJobList>& once,
                                         const LocalTime& now);

// A Finish's change of the list, for a caller that holds the list's lock and has read the once list:
// the plan, what the store did, and the once list to write afterwards (nothing: leave it as it is).
struct FinishStored {
    FinishPlan plan;
    ListChangeResult changed;
    std::optional<OnceJobList> onceToWrite;
};
FinishStored StoreFinishJobs(ScheduleJobStore& store, const std::optional<OnceJobList>& once,
                             const std::vector<JobToStore>& jobs, const LocalTime& now);

// The names of the programs that a Finish tried to store, for what the user is told: the jobs of
// the plan, or all of them when the list could not be looked at; the programs that the list held by
// then are no part of it, since nobody lost them.
std::vector<std::string> NamesTried(const FinishStored& stored, const std::vector<JobToStore>& jobs);

// A tidy's: the jobs stored once that are over removed, nothing written when none is. exitCode 0 when
// every such job was removed or there was none, 1 when the list could not be read or written.
struct TidyDone {
    int exitCode = 0;
    std::size_t removed = 0;
    std::optional<OnceJobList> onceToWrite;
};
TidyDone TidyOnceJobs(ScheduleJobStore& store, const std::optional<OnceJobList>& once, const LocalTime& now);
