#pragma once

#include "engine/core/Math.h"

namespace kestrel {

class ParticleSystem;

// The bright sparks of a dash that strikes something: one world-space particle system per
// figure, moved to the contact point and emitting a short burst there. Its particle buffer is
// sized once for several bursts at a time, so a hit in steady play allocates nothing.
class HitSparks {
public:
    static constexpr int kSparksPerHit = 16;
    static constexpr int kCapacity = 64;
    static constexpr const char* kName = "HitSparks";
    // The height of a strike above the feet of the one struck.
    static constexpr float kStrikeHeight = 1.1f;
    // How far in front of the one struck the sparks fly, towards the striker.
    static constexpr float kSurfaceOffset = 0.45f;

    // Sets up `sparks` (a system on its own object) to be the burst of a hit.
    static void Configure(ParticleSystem& sparks);
    // Where a strike from `striker` meets `struck`: `height` above `struck` (a figure's feet;
    // 0 for a block's centre), on its side that faces the striker.
    static Vec3 ContactPoint(const Vec3& striker, const Vec3& struck, float height = kStrikeHeight);
    // A burst at `point`; nothing without a system.
    static void Burst(ParticleSystem* sparks, const Vec3& point);
};

}  // namespace kestrel
