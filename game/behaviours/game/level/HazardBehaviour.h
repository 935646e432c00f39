#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// The harmful trigger of a moving obstacle (a hammer's head, a saw's blade, a flying arrow):
// what enters it is hurt as by a trap.
class HazardBehaviour final : public Behaviour {
public:
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace kestrel
