// ScheduleJobStore: the recorder's schedule job list, keys Job1 to Job30 below ScheduleJobList in
// HKEY_CURRENT_USER, each holding one 4124-byte job record as its default value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "registry/registry_api.h"
#include "store/job_list_keys.h"
#include "store/job_list_lock.h"
#include "store/schedule_job.h"

enum class AddJobResult {
    Stored,       // written as the key after the last listed job
    ListFull,     // 30 jobs are listed already; nothing was written
    WriteFailed,  // the registry refused the key or the value; nothing was written
    ListBusy,     // the list's lock could not be had in time; nothing was written
};

// What AddJobs did: the first `stored` jobs were written, in order; refused tells why the next one
// was not (Stored when every job was written).
struct AddJobsResult {
    std::size_t stored = 0;
    AddJobResult refused = AddJobResult::Stored;
};

// What a rewrite of the list changes besides the order, decided on the jobs as listed once the lock
// is had.
struct ListChange {
    std::vector<std::size_t> remove;  // indices into the listed records of the jobs to leave out
    std::vector<ScheduleJob> add;     // jobs to store, in order, as far as the list has room
};
// listed: the records of Job1, Job2, ... in list order; nothing for a key whose default value is not a
// 4124-byte binary record (such a job cannot be told by its record, and is never removed).
using ListPlan = std::function<ListChange(const std::vector<std::optional<JobBytes>>& listed)>;

struct ListChangeResult {
    AddJobsResult added;               // the first `stored` jobs of the plan's were stored
    std::vector<std::size_t> removed;  // the plan's removals that were carried out: all of them, or none
    bool planned = false;              // the plan was asked: the lock was had and the list could be read
};

// Every operation holds the job list's lock while it reads or writes the list. One that cannot have it
// in time changes nothing: AddJob says so, the others only read, or do nothing.
class ScheduleJobStore {
public:
    explicit ScheduleJobStore(reg::RegistryApi& api, JobListLock& lock = NoJobListLock());
    ~ScheduleJobStore();
    ScheduleJobStore(const ScheduleJobStore&) = delete;
    ScheduleJobStore& operator=(const ScheduleJobStore&) = delete;

    // Creates (when missing) and opens the list key, or the named key below it, into ListKey.
    bool OpenListKey(const std::string& subkey);
    void CloseListKey();

    // "Job<index + 1>" into name when that key exists; name is left alone otherwise.
    bool GetJobName(int index, std::string& name);
    // The run of existing keys from Job1 on; creates an absent list key.
    int GetJobCount();
    // The job key's default value into job, zero-filled behind a shorter value. On failure (no
    // default value, or one longer than 4124 bytes) name becomes empty and job is left alone.
    bool ReadJob(std::string& name, ScheduleJob& job);
    // Appends the job as the next key of the list; when another program has just taken that key, as
    // the next free one up to Job30. Empty keys at the end of the list, which an append cut short
    // between creating its key and writing the record leaves, are deleted first.
    AddJobResult AddJob(const ScheduleJob& job);
    // Appends the jobs in order as AddJob does each, in one hold of the lock and one pass over the
    // list, and stops at the first one that cannot be written: the ones before it stay, whole. No
    // jobs, no registry call.
    AddJobsResult AddJobs(const std::vector<ScheduleJob>& jobs);
    // Deletes Job1 to Job30 (and an unfinished re-order's copy); keys above Job30 stay.
    void DeleteAllJobs();

    static std::int32_t SecondsToNextRun(const ScheduleJob& job, const LocalTime& now);

    // Re-orders the list by seconds to each job's next start and drops the jobs with a negative
    // value. Jobs whose record cannot be read stay, unchanged, behind the ordered ones, except empty
    // keys (no value, no subkey) at the end of the list, which go as in AddJob. A job is everything
    // its key holds: every value, named ones beside the record included, moves with it.
    // The new order is written over the existing keys in place, behind a safety copy, so the list
    // never shrinks below its final length and a process killed at any step loses no job: every
    // operation of the store first finishes a re-order that was cut short, keeping the jobs that
    // another program added or changed since. A job key with subkeys cannot move: when the new order
    // would move its job or put another in its place, the list stays as it is.
    void SortJobs(const LocalTime& now);

    // Removes the jobs that plan names, stores the jobs it adds as far as the list has room (30 jobs
    // less those that stay) and re-orders the list as SortJobs does, all in one rewrite behind one
    // safety copy: a process killed at any step leaves each job whole or absent, the removals and
    // additions done all together or not at all. With onlyWhenChanged, a plan that neither removes
    // nor adds ends the operation without a write.
    ListChangeResult ChangeJobs(const ListPlan& plan, const LocalTime& now, bool onlyWhenChanged = false);

private:
    class ListKeyScope;
    bool FindJobName(int index, std::string& name);
    int CountJobs();
    AddJobsResult Append(const ScheduleJob* jobs, std::size_t count);
    AddJobResult AppendJob(const ScheduleJob& job, int& number);
    int DropCutShortAppends(int listed);
    bool FinishInterruptedReorder();
    ListChangeResult Rewrite(const ListPlan* plan, const LocalTime& now, bool onlyWhenChanged);

    reg::RegistryApi& api_;
    JobListLock& lock_;
    reg::Key ListKey = reg::kNoKey;  // open only inside an operation
};
