#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class GameObject;

// A floor button (this object's trigger) that fires a wall of arrows across the track. The
// arrows point along their local +z. Firing comes with the combat rules.
class WallArrowsButtonBehaviour final : public Behaviour {
public:
    std::vector<Ref<GameObject>> arrows;
    Ref<GameObject> button;

    bool alreadyUsed() const { return _alreadyUsed; }

private:
    bool _alreadyUsed = false;
};

}  // namespace kestrel
