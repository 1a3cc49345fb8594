#include "store/reorder_finish.h"

#include <algorithm>
#include <vector>

#include "store/job_list_keys.h"

namespace reorder {

namespace {

// Whether a key holds the same value of that name in a and b, or none in either.
bool SameAt(const KeyValues& a, const KeyValues& b, const std::string& name) {
    const NamedValue* x = FindValue(a, name);
    const NamedValue* y = FindValue(b, name);
    return x ? y && x->value == y->value : !y;
}

// A key on its way from one set of values to another, a value at a time: each of its values (and
// each it lacks) is as from had it or as to has it.
bool Between(const KeyValues& from, const KeyValues& to, const KeyValues& now) {
    for (const KeyValues* side : {&from, &to, &now}) {
        for (const NamedValue& v : *side) {
            if (!SameAt(now, from, v.name) && !SameAt(now, to, v.name))
                return false;
        }
    }
    return true;
}

}  // namespace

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
    // behind it, once. The run rewrites the keys of the target list and empties or deletes the ones
    // behind it.
    Slots slots = target;
    // Half way from what a key held before to what the run was to make it; the other program may
    // have moved the key since.
    auto byTheRun = [&](const JobKeyState& state) {
        for (std::size_t j = 0; j < before.size(); ++j) {
            if (Between(before[j].values, j < target.size() ? target[j] : KeyValues{}, state.values))
                return true;
        }
        return false;
    };
    auto heldBefore = [&](const JobKeyState& state) {
        return std::find(before.begin(), before.end(), state) != before.end();
    };
    for (std::size_t k = 0; k < now.size() && slots.size() < static_cast<std::size_t>(kMaxScheduleJobs);
         ++k) {
        const JobKeyState& state = now[k];
        if (untouched(k) || !state.exists || byTheRun(state) || heldBefore(state) ||
            std::find(slots.begin(), slots.end(), state.values) != slots.end())
            continue;
        slots.push_back(state.values);
    }
    return slots;
}

}  // namespace reorder
