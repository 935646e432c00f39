#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace kestrel {

class Collider;

// A thrown shuriken or a shot arrow, flying level from its thrower's start slot. The first
// fighter it touches takes one unit of damage; a wall block stops it harmlessly. Anything else
// it passes through.
class ShurikenBehaviour final : public Behaviour {
public:
    // The end of the flight (set by the thrower, kept for reference).
    const Vec3& Destination() const { return _destination; }
    void SetDestination(const Vec3& destination) { _destination = destination; }
    // Whether it has already struck something (it is gone by the end of that frame).
    bool spent() const { return _spent; }

    void OnTriggerEnter(Collider* other) override;

private:
    Vec3 _destination{0.0f};
    bool _spent = false;
};

}  // namespace kestrel
