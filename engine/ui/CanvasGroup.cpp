/*
 * Combines the groups above an object into one alpha, interactable and raycast state. Resolve
 * computes this afresh on each call and stores nothing, but selectables are told to refresh when a
 * setting that affects interactability changes.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace kestrel {

CanvasGroup::State CanvasGroup::Resolve(const GameObject* go) {
    // Innermost first, until a group that ignores its parents.
    std::vector<const CanvasGroup*> groups;
    for (const GameObject* g = go; g != nullptr; g = g->parent()) {
        const auto* cg = g->GetComponent<CanvasGroup>();
        if (cg == nullptr || !cg->enabled()) continue;
        groups.push_back(cg);
        if (cg->ignoreParentGroups_) break;
    }
    State state;
    // Applied from the outermost group inwards, so a group that ignores its parents starts afresh
    // and those inside it still add to it. Two nested groups of alpha 0.5 give 0.25.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->ApplyTo(state);
    return state;
}

void CanvasGroup::ApplyTo(State& state) const {
    if (ignoreParentGroups_) {
        state = {alpha_, interactable_, blocksRaycasts_};
        return;
    }
    state.alpha *= alpha_;
    state.interactable = state.interactable && interactable_;
    state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts_;
}

// Infinite and NaN values are dropped, keeping the old alpha; others are clamped to 0..1.
void CanvasGroup::SetAlpha(float alpha) {
    if (!std::isfinite(alpha)) return;
    alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    RefreshSelectables();
}

// Ignoring or rejoining the parents can change interactability below, hence the refresh.
void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ == value) return;
    ignoreParentGroups_ = value;
    RefreshSelectables();
}

void CanvasGroup::RefreshSelectables() {
    if (gameObject() == nullptr) return;
    std::vector<Selectable*> selectables;
    gameObject()->GetComponentsInChildren(selectables, true);
    for (Selectable* s : selectables) s->RefreshState();
}

}  // namespace kestrel
