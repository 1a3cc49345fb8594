// The safety copy of a re-order in progress: the complete target list below the list key, in a
// subkey that the recorder does not read. It is written as one value before the first job key changes
// and deleted after the last, so a re-order cut short at any registry step can be finished later from
// it; a copy without that value was cut short before any job key changed. The copy also keeps what
// the job keys held before, so that finishing it days later does not undo what the recorder has done
// to the list since (reorder_finish.h).
//
// A job is everything its key holds: the record as its default value and whatever named values the
// recorder or another tool keeps beside it. The re-order moves each job's values whole from key to
// key. A job key with subkeys of its own cannot be moved that way: a re-order does not begin when it
// would have to move such a key's job or put another job in its place.
#pragma once

#include <vector>

#include "registry/key_values.h"
#include "registry/registry_api.h"
#include "store/job_key_state.h"

namespace reorder {

extern const char kCopyKeyName[];  // "Pending"

// The values that Job1, Job2, ... are to hold.
using Slots = std::vector<KeyValues>;

// Writes the copy below the open list key: the slots and what the job keys hold before the re-order
// changes them, then the mark that the overwrite begins. False when the copy could not be made whole,
// e.g. a copy key that could not be cleared was found.
bool WriteCopy(reg::RegistryApi& api, reg::Key list, const Slots& slots, const JobKeyStates& before);

// Appends what Job<first> to Job<last> hold now to states. False when a key could not be looked at;
// the keys before it are appended.
bool ReadKeyStates(reg::RegistryApi& api, reg::Key list, int first, int last, JobKeyStates& states);

// Deletes the copy; true when it is gone.
bool DiscardCopy(reg::RegistryApi& api, reg::Key list);

// Deletes Job<first> to Job<last>, going on past failures; true when none of them is left.
bool DeleteJobKeys(reg::RegistryApi& api, reg::Key list, int first, int last);

// Deletes Job<first> to Job<last> behind the re-ordered list. A key that cannot be deleted is emptied
// instead, so that no job stays in two places, and the result is false, so that the copy stays for the
// next operation to try again. One that is empty already (a key that the registry keeps refusing to
// delete) or has subkeys (one that held no moved job) is left as it is.
bool ClearJobKeys(reg::RegistryApi& api, reg::Key list, int first, int last);

enum class Recovery {
    NothingToDo,  // no copy, or an incomplete one that was discarded
    Completed,    // an interrupted re-order was finished from its copy, keeping others' changes
    Dropped,      // the run had changed nothing and the list has been changed since: left as it is
    Failed,       // a complete copy is there but could not be read or applied; the list is not safe to change
};

// Run before any change to the list.
Recovery CompleteInterruptedReorder(reg::RegistryApi& api, reg::Key list);

}  // namespace reorder
