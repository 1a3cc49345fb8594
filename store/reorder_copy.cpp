#include "store/reorder_copy.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "registry/owned_key.h"
#include "registry/raw_value.h"
#include "store/job_list_keys.h"
#include "store/reorder_finish.h"
#include "store/schedule_job.h"

namespace reorder {

const char kCopyKeyName[] = "Pending";

namespace {

// The slots and what the keys held before, as one value (job_key_state.h): written at once, so that a
// copy that has it is whole.
const char kCompleteName[] = "Complete";
// Set after it, just before the first job key is overwritten: without it, a key that changed was
// changed by someone else.
const char kStartedName[] = "Started";
// A list of jobs with nothing beside their records fits the first read.
constexpr std::size_t kCompleteFirstTry = kMaxScheduleJobs * (kJobRecordSize + 64);

enum class CopyState { Incomplete, Complete, Unreadable };

CopyState ReadCopy(reg::RegistryApi& api, reg::Key copy, Slots& slots, JobKeyStates& before, bool& started) {
    RawValue contents;
    const reg::Status st = ReadRawValue(api, copy, kCompleteName, kCompleteFirstTry, contents);
    if (st == reg::kFileNotFound)
        return CopyState::Incomplete;
    if (st != reg::kSuccess)
        return CopyState::Unreadable;
    // Contents that are not ours cannot be finished from; nor were they left by a run that began to
    // overwrite, which writes them whole before its first change.
    if (contents.type != reg::kTypeBinary || !DecodeCopyContents(contents.bytes, slots, before))
        return CopyState::Incomplete;
    std::uint32_t startedSize = 0;
    const reg::Status sst = api.QueryValue(copy, kStartedName, nullptr, nullptr, &startedSize);
    if (sst != reg::kSuccess && sst != reg::kFileNotFound)
        return CopyState::Unreadable;
    started = sst == reg::kSuccess;
    return CopyState::Complete;
}

reg::Status MarkStarted(reg::RegistryApi& api, reg::Key copy) {
    const std::uint8_t one = 1;
    return api.SetValue(copy, kStartedName, reg::kTypeBinary, &one, 1);
}

// Brings the job keys to the slots, each from what it holds now, then clears the keys after them up to
// Job30. False when a key could not be brought to its slot or one behind them is left.
bool ApplySlots(reg::RegistryApi& api, reg::Key list, const Slots& slots, const JobKeyStates& now) {
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const JobKeyState held = k < now.size() ? now[k] : JobKeyState{};
        if (held.exists && held.values == slots[k])
            continue;
        OwnedKey job(api);
        if (api.CreateKey(list, JobKeyName(static_cast<int>(k) + 1), kListKeyAccess, job.out(), nullptr) !=
                reg::kSuccess ||
            WriteKeyValues(api, job.get(), held.values, slots[k]) != reg::kSuccess)
            return false;
        job.Close();
    }
    return ClearJobKeys(api, list, static_cast<int>(slots.size()) + 1, kMaxScheduleJobs);
}

enum class Undeleted { Left, Emptied, Failed };

// A job key that could not be deleted loses its values instead. One with subkeys of its own held no
// job that the re-order moved, and one already emptied by an earlier try holds none: those are left.
Undeleted EmptyUndeletedKey(reg::RegistryApi& api, reg::Key list, int number) {
    OwnedKey job(api);
    KeyValues values;
    std::uint32_t subKeys = 0;
    if (api.OpenKey(list, JobKeyName(number), kJobKeyAccess, job.out()) != reg::kSuccess ||
        ReadKeyValues(api, job.get(), values, subKeys) != reg::kSuccess)
        return Undeleted::Failed;
    if (subKeys > 0 || values.empty())
        return Undeleted::Left;
    return WriteKeyValues(api, job.get(), values, {}) == reg::kSuccess ? Undeleted::Emptied
                                                                       : Undeleted::Failed;
}

}  // namespace

bool ReadKeyStates(reg::RegistryApi& api, reg::Key list, int first, int last, JobKeyStates& states) {
    for (int number = first; number <= last; ++number) {
        JobKeyState state;
        OwnedKey job(api);
        const reg::Status st = api.OpenKey(list, JobKeyName(number), reg::kQueryValue, job.out());
        if (st != reg::kSuccess && st != reg::kFileNotFound)
            return false;
        if (st == reg::kSuccess) {
            state.exists = true;
            std::uint32_t subKeys = 0;
            if (ReadKeyValues(api, job.get(), state.values, subKeys) != reg::kSuccess)
                return false;
            job.Close();
        }
        states.push_back(std::move(state));
    }
    return true;
}

bool WriteCopy(reg::RegistryApi& api, reg::Key list, const Slots& slots, const JobKeyStates& before) {
    OwnedKey copy(api);
    reg::Disposition disposition = reg::Disposition::OpenedExisting;
    if (api.CreateKey(list, kCopyKeyName, kJobKeyAccess, copy.out(), &disposition) != reg::kSuccess)
        return false;
    // A copy that recovery could neither finish nor delete is not ours to overwrite.
    if (disposition != reg::Disposition::CreatedNew)
        return false;
    const RawValue contents{reg::kTypeBinary, EncodeCopyContents(slots, before)};
    const bool whole = WriteRawValue(api, copy.get(), kCompleteName, contents) == reg::kSuccess &&
                       MarkStarted(api, copy.get()) == reg::kSuccess;
    copy.Close();
    if (!whole)
        DiscardCopy(api, list);
    return whole;
}

bool DiscardCopy(reg::RegistryApi& api, reg::Key list) {
    const reg::Status st = api.DeleteKey(list, kCopyKeyName);
    return st == reg::kSuccess || st == reg::kFileNotFound;
}

bool DeleteJobKeys(reg::RegistryApi& api, reg::Key list, int first, int last) {
    bool allGone = true;
    for (int number = first; number <= last; ++number) {
        const reg::Status st = api.DeleteKey(list, JobKeyName(number));
        allGone = allGone && (st == reg::kSuccess || st == reg::kFileNotFound);
    }
    return allGone;
}

bool ClearJobKeys(reg::RegistryApi& api, reg::Key list, int first, int last) {
    bool cleared = true;
    for (int number = first; number <= last; ++number) {
        const reg::Status st = api.DeleteKey(list, JobKeyName(number));
        if (st != reg::kSuccess && st != reg::kFileNotFound &&
            EmptyUndeletedKey(api, list, number) != Undeleted::Left)
            cleared = false;
    }
    return cleared;
}

Recovery CompleteInterruptedReorder(reg::RegistryApi& api, reg::Key list) {
    OwnedKey copy(api);
    const reg::Status st = api.OpenKey(list, kCopyKeyName, reg::kQueryValue, copy.out());
    if (st == reg::kFileNotFound)
        return Recovery::NothingToDo;
    if (st != reg::kSuccess)
        return Recovery::Failed;
    Slots slots;
    JobKeyStates before;
    bool started = false;
    const CopyState state = ReadCopy(api, copy.get(), slots, before, started);
    copy.Close();
    if (state == CopyState::Unreadable)
        return Recovery::Failed;
    if (state == CopyState::Incomplete) {
        DiscardCopy(api, list);
        return Recovery::NothingToDo;
    }
    // Up to Job30, so that a job added far behind the list is seen too.
    JobKeyStates now;
    if (!ReadKeyStates(api, list, 1, kMaxScheduleJobs, now))
        return Recovery::Failed;
    const std::optional<Slots> finish = SlotsToFinish(slots, before, started, now);
    if (!finish) {
        DiscardCopy(api, list);
        return Recovery::Dropped;
    }
    if (!started) {
        // Finishing overwrites keys too: cut short, it must not be taken for someone else's change.
        OwnedKey marked(api);
        if (api.OpenKey(list, kCopyKeyName, reg::kWrite, marked.out()) != reg::kSuccess ||
            MarkStarted(api, marked.get()) != reg::kSuccess)
            return Recovery::Failed;
    }
    if (!ApplySlots(api, list, *finish, now))
        return Recovery::Failed;
    // Should the copy stay, the next operation applies it once more, to the same effect.
    DiscardCopy(api, list);
    return Recovery::Completed;
}

}  // namespace reorder
