#pragma once

namespace kestrel {

// Surface response of a collider. Two touching colliders use the average of their values.
struct PhysicsMaterial {
    // Share of the sliding speed lost per unit of contact push (Coulomb friction).
    float dynamicFriction = 0.6f;
    // Share of the approach speed kept after a bounce (0 = no bounce, 1 = elastic).
    float bounciness = 0.0f;
};

}  // namespace kestrel
