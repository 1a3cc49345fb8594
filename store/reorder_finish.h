// Finishing an interrupted re-order without undoing what another program (the recorder) did to the
// list in the meantime. A job key that no longer holds what it held when the copy was made was
// changed by the run or by someone else:
// - if the run had not begun to overwrite, any such key is someone else's: the copy is dropped and
//   the list left exactly as the other program made it, its additions and removals included (the
//   next re-order starts again from it);
// - once it had begun, the keys no longer tell a job that the run moved from one that the other
//   program removed, so no job is given up: the target list is applied whole, and each job that
//   neither the copy nor the old keys hold (one that only the other program can have written) is
//   kept behind it, once. A job removed there while the overwrite was under way comes back. A key
//   whose values are each as some job key held them before or as the run was to make that key is
//   one that the run was cut short in (wherever the other program has moved it), not another
//   program's job.
#pragma once

#include <optional>

#include "store/job_key_state.h"
#include "store/reorder_copy.h"

namespace reorder {

// The slots to apply, or nothing when the list is to be left as it is. before and now describe
// Job1, Job2, ...; a key that before does not reach counts as unchanged. started: the run may have
// overwritten a key.
std::optional<Slots> SlotsToFinish(const Slots& target, const JobKeyStates& before, bool started,
                                   const JobKeyStates& now);

}  // namespace reorder
