// The safety copy of a re-order in progress: the complete target list below the list key, in a
// subkey that the recorder does not read. It is written and marked complete before the first job
// key changes and deleted after the last, so a re-order cut short at any registry step can be
// finished later from it; a copy without its mark was cut short before any job key changed. The
// copy also keeps what the job keys held before, so that finishing it days later does not undo what
// the recorder has done to the list since (reorder_finish.h).
#pragma once

#include <optional>
#include <vector>

#include "store/job_key_state.h"
#include "registry/raw_value.h"
#include "registry/registry_api.h"

namespace reorder {

extern const char kCopyKeyName[];  // "Pending"

// The default value that Job1, Job2, ... are to hold; nothing for a key without a default value.
using Slots = std::vector<std::optional<RawValue>>;

// Writes the copy below the open list key: the slots, what the job keys hold before the re-order
// changes them, its completeness mark and, last, the mark that the overwrite begins. False when the copy
// could not be made whole, e.g. a copy key that could not be cleared was found.
bool WriteCopy(reg::RegistryApi& api, reg::Key list, const Slots& slots, const JobKeyStates& before);

// Appends what Job<first> to Job<last> hold now to states. False when a key could not be looked at;
// the keys before it are appended.
bool ReadKeyStates(reg::RegistryApi& api, reg::Key list, int first, int last, JobKeyStates& states);

// Deletes the copy; true when it is gone.
bool DiscardCopy(reg::RegistryApi& api, reg::Key list);

// Brings the job keys to the slots, opening each by name, then deletes the keys after them up to
// Job30; a key that cannot be deleted loses its default value instead, so that no record stays in
// two places. False when a job key could not be brought to its slot.
bool ApplySlots(reg::RegistryApi& api, reg::Key list, const Slots& slots);

// Sets a job key's default value to the slot, or removes it for an empty slot.
reg::Status WriteSlot(reg::RegistryApi& api, reg::Key job, const std::optional<RawValue>& slot);

// Deletes Job<first> to Job30, going on past failures; true when none of them is left.
bool DeleteJobKeysFrom(reg::RegistryApi& api, reg::Key list, int first);

enum class Recovery {
    NothingToDo,  // no copy, or an incomplete one that was discarded
    Completed,    // an interrupted re-order was finished from its copy, keeping others' changes
    Dropped,      // the run had changed nothing and the list has been changed since: left as it is
    Failed,       // a complete copy is there but could not be read or applied; the list is not safe to change
};

// Run before any change to the list.
Recovery CompleteInterruptedReorder(reg::RegistryApi& api, reg::Key list);

}  // namespace reorder
