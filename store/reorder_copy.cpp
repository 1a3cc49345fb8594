#include "store/reorder_copy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/byte_order.h"
#include "registry/owned_key.h"
#include "store/job_list_keys.h"
#include "store/reorder_finish.h"
#include "store/schedule_job.h"

namespace reorder {

const char kCopyKeyName[] = "Pending";

namespace {

// The mark holds the number of slots, 4 bytes little-endian; the slots are values "Job1", "Job2", ...
// and what the job keys held before is one value. A copy without it (written before it was kept)
// takes every key as untouched.
const char kCompleteMark[] = "Complete";
constexpr std::size_t kMarkSize = 4;
const char kBeforeName[] = "Before";
// Set after the mark, just before the first job key is overwritten: without it, a key that changed
// was changed by someone else.
const char kStartedName[] = "Started";
constexpr std::size_t kBeforeFirstTry = 4096;

enum class CopyState { Incomplete, Complete, Unreadable };

CopyState ReadCopy(reg::RegistryApi& api, reg::Key copy, Slots& slots, JobKeyStates& before, bool& started) {
    std::uint8_t mark[kMarkSize] = {};
    std::uint32_t size = kMarkSize;
    std::uint32_t type = reg::kTypeNone;
    const reg::Status st = api.QueryValue(copy, kCompleteMark, &type, mark, &size);
    if (st == reg::kFileNotFound || st == reg::kMoreData)
        return CopyState::Incomplete;
    if (st != reg::kSuccess)
        return CopyState::Unreadable;
    if (type != reg::kTypeBinary || size != kMarkSize)
        return CopyState::Incomplete;
    const std::uint32_t count = GetLe32(mark);
    if (count > static_cast<std::uint32_t>(kMaxScheduleJobs))
        return CopyState::Incomplete;
    slots.assign(count, std::nullopt);
    for (std::uint32_t k = 0; k < count; ++k) {
        RawValue value;
        const reg::Status vst =
            ReadRawValue(api, copy, JobKeyName(static_cast<int>(k) + 1), kJobRecordSize, value);
        if (vst == reg::kSuccess) {
            slots[k] = std::move(value);
        } else if (vst != reg::kFileNotFound) {
            return CopyState::Unreadable;
        }
    }
    RawValue encoded;
    const reg::Status bst = ReadRawValue(api, copy, kBeforeName, kBeforeFirstTry, encoded);
    if (bst == reg::kSuccess) {
        if (!DecodeKeyStates(encoded.bytes, slots, before))
            before.clear();
    } else if (bst != reg::kFileNotFound) {
        return CopyState::Unreadable;
    }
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
            RawValue value;
            const reg::Status vst = ReadRawValue(api, job.get(), "", kJobRecordSize, value);
            if (vst == reg::kSuccess)
                state.value = std::move(value);
            else if (vst != reg::kFileNotFound)
                return false;
            job.Close();
        }
        states.push_back(std::move(state));
    }
    return true;
}

reg::Status WriteSlot(reg::RegistryApi& api, reg::Key job, const std::optional<RawValue>& slot) {
    if (slot)
        return WriteRawValue(api, job, "", *slot);
    const reg::Status st = api.DeleteValue(job, "");
    return st == reg::kFileNotFound ? reg::kSuccess : st;
}

bool WriteCopy(reg::RegistryApi& api, reg::Key list, const Slots& slots, const JobKeyStates& before) {
    OwnedKey copy(api);
    reg::Disposition disposition = reg::Disposition::OpenedExisting;
    if (api.CreateKey(list, kCopyKeyName, kJobKeyAccess, copy.out(), &disposition) != reg::kSuccess)
        return false;
    // A copy that recovery could neither finish nor delete is not ours to overwrite.
    if (disposition != reg::Disposition::CreatedNew)
        return false;
    bool whole = true;
    for (std::size_t k = 0; whole && k < slots.size(); ++k) {
        if (slots[k])
            whole = WriteRawValue(api, copy.get(), JobKeyName(static_cast<int>(k) + 1), *slots[k]) ==
                    reg::kSuccess;
    }
    if (whole) {
        const RawValue encoded{reg::kTypeBinary, EncodeKeyStates(before, slots)};
        whole = WriteRawValue(api, copy.get(), kBeforeName, encoded) == reg::kSuccess;
    }
    if (whole) {
        std::uint8_t mark[kMarkSize];
        PutLe32(mark, static_cast<std::uint32_t>(slots.size()));
        whole = api.SetValue(copy.get(), kCompleteMark, reg::kTypeBinary, mark, kMarkSize) == reg::kSuccess;
    }
    if (whole)
        whole = MarkStarted(api, copy.get()) == reg::kSuccess;
    copy.Close();
    if (!whole)
        DiscardCopy(api, list);
    return whole;
}

bool DiscardCopy(reg::RegistryApi& api, reg::Key list) {
    const reg::Status st = api.DeleteKey(list, kCopyKeyName);
    return st == reg::kSuccess || st == reg::kFileNotFound;
}

bool DeleteJobKeysFrom(reg::RegistryApi& api, reg::Key list, int first) {
    bool allGone = true;
    for (int number = first; number <= kMaxScheduleJobs; ++number) {
        const reg::Status st = api.DeleteKey(list, JobKeyName(number));
        allGone = allGone && (st == reg::kSuccess || st == reg::kFileNotFound);
    }
    return allGone;
}

bool ApplySlots(reg::RegistryApi& api, reg::Key list, const Slots& slots) {
    for (std::size_t k = 0; k < slots.size(); ++k) {
        OwnedKey job(api);
        if (api.CreateKey(list, JobKeyName(static_cast<int>(k) + 1), kListKeyAccess, job.out(), nullptr) !=
            reg::kSuccess)
            return false;
        if (WriteSlot(api, job.get(), slots[k]) != reg::kSuccess)
            return false;
        job.Close();
    }
    for (int number = static_cast<int>(slots.size()) + 1; number <= kMaxScheduleJobs; ++number) {
        const reg::Status st = api.DeleteKey(list, JobKeyName(number));
        if (st == reg::kSuccess || st == reg::kFileNotFound)
            continue;
        OwnedKey job(api);
        if (api.OpenKey(list, JobKeyName(number), kListKeyAccess, job.out()) != reg::kSuccess ||
            WriteSlot(api, job.get(), std::nullopt) != reg::kSuccess)
            return false;
        job.Close();
    }
    return true;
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
    // A copy that kept what the keys held has them up to Job30, so that a job added far behind the
    // list is seen too.
    JobKeyStates now;
    const std::size_t reach = std::min<std::size_t>(kMaxScheduleJobs, std::max(slots.size(), before.size()));
    if (!ReadKeyStates(api, list, 1, static_cast<int>(reach), now))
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
    if (!ApplySlots(api, list, *finish))
        return Recovery::Failed;
    // Should the copy stay, the next operation applies it once more, to the same effect.
    DiscardCopy(api, list);
    return Recovery::Completed;
}

}  // namespace reorder
