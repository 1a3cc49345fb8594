// Finishing an interrupted re-order without undoing what another program (the recorder) did to the
// list in the meantime. A job key that holds what it held when the copy was made, or already its
// target, is brought to its target; a key that holds anything else was changed by someone else:
// - when the interrupted run had not yet overwritten a key, the copy is dropped and the list left
//   exactly as the other program made it (the next re-order starts again from it);
// - otherwise a changed key within the target list stays as it is, in its place (one that is gone
//   gets its target again, so that the list has no gap), and a changed key beyond the target list
//   stays listed, moved up behind it in its order.
#pragma once

#include <optional>

#include "store/job_key_state.h"
#include "store/reorder_copy.h"

namespace reorder {

// The slots to apply, or nothing when the list is to be left as it is. before and now describe
// Job1, Job2, ...; a key that before does not reach counts as untouched, and now must reach at least
// as far as target and before.
std::optional<Slots> SlotsToFinish(const Slots& target, const JobKeyStates& before, const JobKeyStates& now);

}  // namespace reorder
