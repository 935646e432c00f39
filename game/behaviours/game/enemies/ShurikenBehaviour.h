#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Collider;
class Transform;

// A thrown shuriken or a shot arrow, flying level from its thrower's start slot. The first
// fighter it touches takes one unit of damage; a wall block stops it harmlessly. Anything else
// it passes through. Once spent or at the end of its flight it retires: it waits inactive under
// its home (the thrower) for the next throw, or goes when the thrower is gone.
class ShurikenBehaviour final : public Behaviour {
public:
    // The end of the flight (set by the thrower, kept for reference).
    const Vec3& Destination() const { return _destination; }
    void SetDestination(const Vec3& destination) { _destination = destination; }
    // Whether it has already struck something (it is gone by the end of that frame).
    bool spent() const { return _spent; }

    // Where it waits between throws; its pose now (fresh from its template, under the slot) is
    // the one it is thrown from each time.
    void SetHome(Transform* home);
    // Back at `slot` in its first pose, active and ready to fly again.
    void Launch(Transform* slot);
    // Stops its flight and spin and puts it away.
    void Retire();

    void OnTriggerEnter(Collider* other) override;

private:
    Vec3 _destination{0.0f};
    bool _spent = false;
    Ref<Transform> _home;
    Vec3 _restPosition{0.0f};
    Quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _restScale{1.0f};
};

}  // namespace kestrel
