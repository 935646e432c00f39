#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Settings shared by a whole subtree: screens fade, lock and let touches through as groups.
class CanvasGroup final : public Component {
public:
    // The combined effect of every enabled group at and above an object.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const GameObject* go);
    // Adds one group's effect on top of its parents' (or replaces it when the group ignores them).
    void ApplyTo(State& state) const;

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // False makes every button, toggle, slider and field below ignore the pointer; their
    // graphics still catch it, so a locked screen does not let taps through.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // False lets the pointer pass through every graphic below.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

private:
    void RefreshSelectables();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace kestrel
