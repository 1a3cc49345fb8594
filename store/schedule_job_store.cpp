#include "store/schedule_job_store.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "registry/key_values.h"
#include "registry/owned_key.h"
#include "registry/raw_value.h"
#include "store/job_order.h"
#include "store/next_run.h"
#include "store/reorder_copy.h"

// Closes ListKey when an operation ends, however it ends.
class ScheduleJobStore::ListKeyScope {
public:
    explicit ListKeyScope(ScheduleJobStore& store) : store_(store) {}
    ~ListKeyScope() {
        try {
            store_.CloseListKey();
        } catch (...) {
        }
    }
    ListKeyScope(const ListKeyScope&) = delete;
    ListKeyScope& operator=(const ListKeyScope&) = delete;

private:
    ScheduleJobStore& store_;
};

namespace {

// A job key of the list as found: its handle, open for reading and writing, its values and how many
// subkeys it has.
struct ListedJob {
    OwnedKey key;
    KeyValues values;
    std::uint32_t subKeys = 0;
};

// The record of a job: a default value of up to 4124 bytes, whatever its type.
const RawValue* ReadableRecord(const KeyValues& values) {
    const NamedValue* record = FindValue(values, "");
    return record && record->value.bytes.size() <= kJobRecordSize ? &record->value : nullptr;
}

// A record read zero-filled behind a shorter value, as the record it is rewritten as.
JobBytes AsRecord(const RawValue& value) {
    JobBytes record{};
    std::copy(value.bytes.begin(), value.bytes.end(), record.begin());
    return record;
}

// The record of a job that can be told by it: a default value of exactly 4124 binary bytes.
std::optional<JobBytes> ExactRecord(const KeyValues& values) {
    const NamedValue* record = FindValue(values, "");
    if (!record || record->value.type != reg::kTypeBinary || record->value.bytes.size() != kJobRecordSize)
        return std::nullopt;
    return AsRecord(record->value);
}

KeyValues NewJobValues(const ScheduleJob& job) {
    const JobBytes bytes = ToBytes(job);
    return KeyValues{
        NamedValue{"", RawValue{reg::kTypeBinary, std::vector<std::uint8_t>(bytes.begin(), bytes.end())}}};
}

// The list as it is to be: the readable jobs that stay and then the new ones, in the exchange order
// by seconds to their next start, the negative ones dropped, then the jobs that cannot be read, as
// they are and in their order. Each job keeps every value of its key; a readable record is written
// back as the 4124 bytes it was read as. Only the first jobs of listed take part; the keys after them
// are left out of the list.
reorder::Slots TargetList(const std::vector<ListedJob>& listed, std::size_t jobs,
                          const std::vector<bool>& removed, const std::vector<ScheduleJob>& added,
                          const LocalTime& now) {
    reorder::Slots readable;
    std::vector<std::int32_t> seconds;
    for (std::size_t k = 0; k < jobs; ++k) {
        const ListedJob& job = listed[k];
        const RawValue* value = ReadableRecord(job.values);
        if (!value || removed[k])
            continue;
        const JobBytes record = AsRecord(*value);
        seconds.push_back(SecondsToNextRun(FromBytes(record), now));
        readable.push_back(job.values);
        for (NamedValue& v : readable.back()) {
            if (v.name.empty())
                v.value = RawValue{reg::kTypeBinary, std::vector<std::uint8_t>(record.begin(), record.end())};
        }
    }
    // Where appending them and then re-ordering would have put them.
    for (const ScheduleJob& job : added) {
        seconds.push_back(SecondsToNextRun(job, now));
        readable.push_back(NewJobValues(job));
    }
    reorder::Slots target;
    for (std::size_t i : OrderByNextRun(seconds))
        target.push_back(std::move(readable[i]));
    for (std::size_t k = 0; k < jobs; ++k) {
        if (!ReadableRecord(listed[k].values))
            target.push_back(listed[k].values);
    }
    return target;
}

// A key with no value and no subkey: what an append leaves when it is cut short between creating its
// key and writing the record (ScheduleJobStore::DropCutShortAppends).
bool IsEmptyKey(std::uint32_t values, std::uint32_t subKeys) {
    return values == 0 && subKeys == 0;
}

}  // namespace

ScheduleJobStore::ScheduleJobStore(reg::RegistryApi& api, JobListLock& lock) : api_(api), lock_(lock) {}

ScheduleJobStore::~ScheduleJobStore() {
    ListKeyScope close(*this);
}

bool ScheduleJobStore::OpenListKey(const std::string& subkey) {
    CloseListKey();
    std::string path = kScheduleJobListPath;
    if (!subkey.empty())
        path += "\\" + subkey;
    reg::Key key = reg::kNoKey;
    if (api_.CreateKey(reg::kCurrentUser, path, kListKeyAccess, &key, nullptr) != reg::kSuccess)
        return false;
    ListKey = key;
    return true;
}

void ScheduleJobStore::CloseListKey() {
    if (ListKey != reg::kNoKey)
        api_.CloseKey(std::exchange(ListKey, reg::kNoKey));
}

bool ScheduleJobStore::GetJobName(int index, std::string& name) {
    const JobListLockScope lock(lock_);
    if (lock.Held())
        FinishInterruptedReorder();
    return FindJobName(index, name);
}

int ScheduleJobStore::GetJobCount() {
    const JobListLockScope lock(lock_);
    if (lock.Held())
        FinishInterruptedReorder();
    int count = 0;
    std::string name;
    while (count < INT_MAX && FindJobName(count, name))
        ++count;
    return count;
}

bool ScheduleJobStore::ReadJob(std::string& name, ScheduleJob& job) {
    const JobListLockScope lock(lock_);
    if (lock.Held())
        FinishInterruptedReorder();
    OwnedKey key(api_);
    if (api_.CreateKey(reg::kCurrentUser, std::string(kScheduleJobListPath) + "\\" + name, kJobKeyAccess,
                       key.out(), nullptr) != reg::kSuccess) {
        name.clear();
        return false;
    }
    JobBytes bytes{};
    std::uint32_t size = kJobRecordSize;
    const reg::Status st = api_.QueryValue(key.get(), "", nullptr, bytes.data(), &size);
    key.Close();
    if (st != reg::kSuccess) {
        name.clear();
        return false;
    }
    job = FromBytes(bytes);
    return true;
}

AddJobResult ScheduleJobStore::AddJob(const ScheduleJob& job) {
    return Append(&job, 1).refused;
}

AddJobsResult ScheduleJobStore::AddJobs(const std::vector<ScheduleJob>& jobs) {
    return Append(jobs.data(), jobs.size());
}

void ScheduleJobStore::DeleteAllJobs() {
    const JobListLockScope lock(lock_);
    if (!lock.Held())
        return;
    ListKeyScope scope(*this);
    if (!OpenListKey(""))
        return;
    // An unfinished re-order must not bring the jobs back.
    reorder::DiscardCopy(api_, ListKey);
    reorder::DeleteJobKeys(api_, ListKey, 1, kMaxScheduleJobs);
}

std::int32_t ScheduleJobStore::SecondsToNextRun(const ScheduleJob& job, const LocalTime& now) {
    return ::SecondsToNextRun(job, now);
}

void ScheduleJobStore::SortJobs(const LocalTime& now) {
    (void)Rewrite(nullptr, now, false);
}

ListChangeResult ScheduleJobStore::ChangeJobs(const ListPlan& plan, const LocalTime& now,
                                              bool onlyWhenChanged) {
    return Rewrite(&plan, now, onlyWhenChanged);
}

ListChangeResult ScheduleJobStore::Rewrite(const ListPlan* plan, const LocalTime& now, bool onlyWhenChanged) {
    ListChangeResult result;
    result.added.refused = AddJobResult::WriteFailed;
    const JobListLockScope lock(lock_);
    if (!lock.Held()) {
        result.added.refused = AddJobResult::ListBusy;
        return result;
    }
    ListKeyScope scope(*this);
    if (!OpenListKey(""))
        return result;
    if (reorder::CompleteInterruptedReorder(api_, ListKey) == reorder::Recovery::Failed)
        return result;

    // Counting and reading in one pass, each key opened once and kept open for its rewrite.
    std::vector<ListedJob> listed;
    for (int number = 1; number <= kMaxScheduleJobs; ++number) {
        ListedJob job{OwnedKey(api_), {}, 0};
        const reg::Status opened = api_.OpenKey(ListKey, JobKeyName(number), kJobKeyAccess, job.key.out());
        if (opened == reg::kFileNotFound)
            break;
        // Taking a key that cannot be opened for the list's end would delete the jobs after it.
        if (opened != reg::kSuccess)
            return result;
        // Values that cannot be read cannot be moved: the list stays as it is.
        if (ReadKeyValues(api_, job.key.get(), job.values, job.subKeys) != reg::kSuccess)
            return result;
        listed.push_back(std::move(job));
    }

    // Empty keys at the end are appends cut short, not jobs: they go with the keys behind the list.
    std::size_t jobs = listed.size();
    while (jobs > 0 &&
           IsEmptyKey(static_cast<std::uint32_t>(listed[jobs - 1].values.size()), listed[jobs - 1].subKeys))
        --jobs;

    ListChange change;
    if (plan) {
        std::vector<std::optional<JobBytes>> records;
        records.reserve(jobs);
        for (std::size_t k = 0; k < jobs; ++k)
            records.push_back(ExactRecord(listed[k].values));
        change = (*plan)(records);
        result.planned = true;
    }
    // Only jobs that can be told by their record go, each once.
    std::vector<bool> removed(jobs, false);
    std::vector<std::size_t> removals;
    for (std::size_t k : change.remove) {
        if (k < jobs && !removed[k] && ExactRecord(listed[k].values)) {
            removed[k] = true;
            removals.push_back(k);
        }
    }
    if (onlyWhenChanged && removals.empty() && change.add.empty()) {
        result.added.refused = AddJobResult::Stored;
        return result;
    }
    const std::size_t staying = jobs - removals.size();
    const std::size_t room =
        staying < static_cast<std::size_t>(kMaxScheduleJobs) ? kMaxScheduleJobs - staying : 0;
    std::vector<ScheduleJob> added(change.add.begin(),
                                   change.add.begin() + std::min(room, change.add.size()));
    const AddJobResult lastRefusal =
        added.size() < change.add.size() ? AddJobResult::ListFull : AddJobResult::Stored;

    const reorder::Slots target = TargetList(listed, jobs, removed, added, now);
    // Behind the new list: the keys of the jobs dropped, and the keys after the gap that ended the
    // list, which are no part of it (the key at the gap was found missing).
    const int behind = static_cast<int>(target.size()) + 1;
    const int last = static_cast<int>(listed.size());
    const int afterGap = std::max(last + 2, behind);
    bool changed = target.size() > listed.size();
    for (std::size_t k = 0; k < target.size() && k < listed.size(); ++k)
        changed = changed || listed[k].values != target[k];
    auto done = [&] {
        result.added.stored = added.size();
        result.added.refused = lastRefusal;
        result.removed = removals;
    };
    if (!changed) {
        for (ListedJob& job : listed)
            job.key.Close();
        // No job moved, so a key that cannot be deleted holds none twice.
        const bool droppedGone = reorder::DeleteJobKeys(api_, ListKey, behind, last);
        reorder::DeleteJobKeys(api_, ListKey, afterGap, kMaxScheduleJobs);
        if (droppedGone || removals.empty())
            done();
        return result;
    }
    // The subkeys of a job key cannot move with its values: such a key keeps its job, or the list
    // stays as it is, and new jobs are appended behind it.
    for (std::size_t k = 0; k < listed.size(); ++k) {
        if (listed[k].subKeys > 0 && (k >= target.size() || listed[k].values != target[k])) {
            for (ListedJob& job : listed)
                job.key.Close();
            result.added = Append(change.add.data(), change.add.size());
            return result;
        }
    }

    // What Job1 to Job30 hold now, for a later finish to tell whether someone else has changed them
    // since. Should a key behind the list not be readable, the copy keeps the ones before it.
    JobKeyStates before;
    for (ListedJob& job : listed)
        before.push_back(JobKeyState{true, std::move(job.values)});
    if (before.size() < static_cast<std::size_t>(kMaxScheduleJobs)) {
        before.push_back(JobKeyState{});
        reorder::ReadKeyStates(api_, ListKey, static_cast<int>(before.size()) + 1, kMaxScheduleJobs, before);
    }
    // A new job's key must be known before it is written over.
    if (before.size() < target.size() || !reorder::WriteCopy(api_, ListKey, target, before))
        return result;
    // From here the copy holds the whole change: cut short, it is finished from the copy.
    done();
    bool written = true;
    for (std::size_t k = 0; k < target.size() && written; ++k) {
        // Only what differs is written.
        if (k < listed.size()) {
            written = WriteKeyValues(api_, listed[k].key.get(), before[k].values, target[k]) == reg::kSuccess;
            continue;
        }
        OwnedKey key(api_);
        written = api_.CreateKey(ListKey, JobKeyName(static_cast<long long>(k) + 1), kListKeyAccess,
                                 key.out(), nullptr) == reg::kSuccess &&
                  WriteKeyValues(api_, key.get(), before[k].values, target[k]) == reg::kSuccess;
    }
    for (ListedJob& job : listed)
        job.key.Close();
    if (!written) {
        // The copy stays for the next operation, which tries again; one try now.
        (void)reorder::CompleteInterruptedReorder(api_, ListKey);
        return result;
    }
    // A key left standing may hold a job that now stands elsewhere too: the copy stays for the next
    // operation to finish.
    const bool dropped = reorder::ClearJobKeys(api_, ListKey, behind, last);
    if (reorder::ClearJobKeys(api_, ListKey, afterGap, kMaxScheduleJobs) && dropped)
        reorder::DiscardCopy(api_, ListKey);
    return result;
}

bool ScheduleJobStore::FindJobName(int index, std::string& name) {
    ListKeyScope scope(*this);
    if (index < 0 || !OpenListKey(""))
        return false;
    const std::string candidate = JobKeyName(static_cast<long long>(index) + 1);
    OwnedKey job(api_);
    if (api_.OpenKey(ListKey, candidate, reg::kQueryValue, job.out()) != reg::kSuccess)
        return false;
    job.Close();
    name = candidate;
    return true;
}

int ScheduleJobStore::CountJobs() {
    int count = 0;
    while (count < kMaxScheduleJobs) {
        OwnedKey job(api_);
        if (api_.OpenKey(ListKey, JobKeyName(count + 1), reg::kQueryValue, job.out()) != reg::kSuccess)
            break;
        job.Close();
        ++count;
    }
    return count;
}

AddJobsResult ScheduleJobStore::Append(const ScheduleJob* jobs, std::size_t count) {
    AddJobsResult result;
    if (count == 0)
        return result;
    const JobListLockScope lock(lock_);
    if (!lock.Held()) {
        result.refused = AddJobResult::ListBusy;
        return result;
    }
    ListKeyScope scope(*this);
    // Appending behind a half-applied re-order would put the jobs where the re-order's end deletes them.
    if (!OpenListKey("") || reorder::CompleteInterruptedReorder(api_, ListKey) == reorder::Recovery::Failed) {
        result.refused = AddJobResult::WriteFailed;
        return result;
    }
    int number = DropCutShortAppends(CountJobs()) + 1;
    for (; result.stored < count; ++result.stored) {
        result.refused = AppendJob(jobs[result.stored], number);
        if (result.refused != AddJobResult::Stored)
            break;
    }
    return result;
}

// Writes the job into the first key from Job<number> on that was not there yet, up to Job30, and
// moves number past it.
AddJobResult ScheduleJobStore::AppendJob(const ScheduleJob& job, int& number) {
    for (; number <= kMaxScheduleJobs; ++number) {
        const std::string name = JobKeyName(number);
        OwnedKey key(api_);
        reg::Disposition disposition = reg::Disposition::OpenedExisting;
        if (api_.CreateKey(ListKey, name, kListKeyAccess, key.out(), &disposition) != reg::kSuccess)
            return AddJobResult::WriteFailed;
        // A key that is there after all holds a job of its own: another program (the recorder, which
        // does not take the lock) was quicker, so the job goes behind it.
        if (disposition != reg::Disposition::CreatedNew)
            continue;
        const JobBytes bytes = ToBytes(job);
        const reg::Status st = api_.SetValue(key.get(), "", reg::kTypeBinary, bytes.data(), kJobRecordSize);
        key.Close();
        if (st == reg::kSuccess) {
            ++number;
            return AddJobResult::Stored;
        }
        // The key made for this job would stay in the list as a job without a record.
        api_.DeleteKey(ListKey, name);
        return AddJobResult::WriteFailed;
    }
    return AddJobResult::ListFull;
}

// An append killed between creating its key and writing the record leaves an empty key at the end
// of the list. Left there, it would count as a job for good: later appends go behind it, it takes one
// of the 30 places, and a re-order keeps it behind the ordered jobs as a job without a record. The
// recorder leaves no key without values (but for the instant between its own create and set, which
// cannot be told apart), so the empty keys that end the list are deleted, from the last back, up to
// the first that holds any value or subkey. Returns how many keys are listed afterwards.
int ScheduleJobStore::DropCutShortAppends(int listed) {
    for (; listed > 0; --listed) {
        const std::string name = JobKeyName(listed);
        {
            OwnedKey job(api_);
            reg::KeyInfo info;
            if (api_.OpenKey(ListKey, name, reg::kQueryValue, job.out()) != reg::kSuccess ||
                api_.QueryKeyInfo(job.get(), &info) != reg::kSuccess ||
                !IsEmptyKey(info.values, info.subKeys))
                break;
        }
        if (api_.DeleteKey(ListKey, name) != reg::kSuccess)
            break;
    }
    return listed;
}

bool ScheduleJobStore::FinishInterruptedReorder() {
    {
        OwnedKey copy(api_);
        const std::string path = std::string(kScheduleJobListPath) + "\\" + reorder::kCopyKeyName;
        if (api_.OpenKey(reg::kCurrentUser, path, reg::kQueryValue, copy.out()) != reg::kSuccess)
            return true;
    }
    ListKeyScope scope(*this);
    return OpenListKey("") && reorder::CompleteInterruptedReorder(api_, ListKey) != reorder::Recovery::Failed;
}
