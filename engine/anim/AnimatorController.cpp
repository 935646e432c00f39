/*
 * Looks up states, parameters and outgoing transitions by scanning the lists in order; the index
 * found is what transitions and conditions store in place of a name.
 */
#include "engine/anim/AnimatorController.h"

namespace kestrel {

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<int>& AnimatorController::TransitionsFrom(int state) const {
    // One shared empty list, so a state of -1 or past the end still yields a valid reference.
    static const std::vector<int> none;
    if (state < 0 || static_cast<std::size_t>(state) >= byState_.size()) return none;
    return byState_[static_cast<std::size_t>(state)];
}

}  // namespace kestrel
