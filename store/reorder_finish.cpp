#include "store/reorder_finish.h"

#include <algorithm>
#include <vector>

#include "store/job_list_keys.h"

namespace reorder {

std::optional<Slots> SlotsToFinish(const Slots& target, const JobKeyStates& before, bool started,
                                   const JobKeyStates& now) {
    auto untouched = [&](std::size_t k) { return k >= before.size() || now[k] == before[k]; };
    if (!started) {
        for (std::size_t k = 0; k < now.size(); ++k) {
            if (!untouched(k))
                return std::nullopt;
        }
        return target;
    }
    // The overwrite may have begun, so a job missing from the keys may be one that it moved: the
    // target list is applied whole, and a job that only someone else can have written is added
    // behind it, once.
    Slots slots = target;
    auto heldBefore = [&](const std::optional<RawValue>& value) {
        return std::find(before.begin(), before.end(), JobKeyState{true, value}) != before.end();
    };
    for (std::size_t k = 0; k < now.size() && slots.size() < static_cast<std::size_t>(kMaxScheduleJobs);
         ++k) {
        const std::optional<RawValue>& value = now[k].value;
        if (!untouched(k) && now[k].exists && !heldBefore(value) &&
            std::find(slots.begin(), slots.end(), value) == slots.end())
            slots.push_back(value);
    }
    return slots;
}

}  // namespace reorder
