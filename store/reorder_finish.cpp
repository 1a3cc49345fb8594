#include "store/reorder_finish.h"

#include <vector>

namespace reorder {

std::optional<Slots> SlotsToFinish(const Slots& target, const JobKeyStates& before, const JobKeyStates& now) {
    const std::size_t listed = target.size();
    auto wanted = [&](std::size_t k) { return k < listed ? JobKeyState{true, target[k]} : JobKeyState{}; };
    auto untouched = [&](std::size_t k) { return k >= before.size() || now[k] == before[k]; };
    // The run overwrites first and deletes the surplus keys after: only an overwritten key shows that
    // it had begun, and until then a surplus key that changed was changed by someone else.
    bool started = false;
    for (std::size_t k = 0; k < listed && k < now.size(); ++k)
        started = started || (!untouched(k) && now[k] == wanted(k));
    std::vector<bool> foreign(now.size(), false);
    bool someForeign = false;
    for (std::size_t k = 0; k < now.size(); ++k) {
        foreign[k] = !untouched(k) && (now[k] != wanted(k) || (k >= listed && !started));
        someForeign = someForeign || foreign[k];
    }
    if (someForeign && !started)
        return std::nullopt;

    Slots slots;
    for (std::size_t k = 0; k < listed; ++k)
        slots.push_back(k < now.size() && foreign[k] && now[k].exists ? now[k].value : target[k]);
    for (std::size_t k = listed; k < now.size(); ++k) {
        if (foreign[k] && now[k].exists)
            slots.push_back(now[k].value);
    }
    return slots;
}

}  // namespace reorder
