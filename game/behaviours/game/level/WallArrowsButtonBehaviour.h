#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class GameObject;

// A floor button (this object's trigger) that fires a wall of arrows across the track, once,
// for whoever steps on it first: the character or an enemy. The arrows point along their
// local +z and carry their own harm.
class WallArrowsButtonBehaviour final : public Behaviour {
public:
    static constexpr float kPressedY = -0.93f;
    static constexpr float kPressSeconds = 0.15f;
    static constexpr float kArrowReach = 30.0f;
    static constexpr float kArrowSeconds = 3.0f;
    static constexpr float kArrowDelayMin = 0.05f, kArrowDelayMax = 0.25f;

    std::vector<Ref<GameObject>> arrows;
    Ref<GameObject> button;

    bool alreadyUsed() const { return _alreadyUsed; }
    void AttackWithArrows();

    void OnTriggerEnter(Collider* other) override;

private:
    bool _alreadyUsed = false;
};

}  // namespace kestrel
