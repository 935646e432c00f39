/*
 * Prepares a particle system, works out where a blow lands and throws a burst of sparks there.
 * Configure turns off the system's own sources of particles, which leaves Emit in Burst to make
 * them, so it belongs before the first Burst. ContactPoint depends on its arguments alone, and its
 * result is the kind of point Burst takes.
 */
#include "game/behaviours/game/combat/HitSparks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace kestrel {

void HitSparks::Configure(ParticleSystem& sparks) {
    ParticleMainSettings& main = sparks.main();
    main.duration = 0.3f;
    main.loop = false;
    main.playOnAwake = false;
    main.startLifetime = RandomRange(0.18f, 0.35f);
    main.startSpeed = RandomRange(3.0f, 7.0f);
    main.startSize = RandomRange(0.2f, 0.36f);
    // Hot yellow to orange: they read on a pale road as on a dark one.
    main.startColor = RandomColor(Color(1.0f, 0.92f, 0.45f, 1.0f), Color(1.0f, 0.55f, 0.08f, 1.0f));
    main.gravityModifier = 1.2f;
    main.maxParticles = kCapacity;
    // In world space, sparks still flying from an earlier hit stay where they are when Burst moves
    // the system to the next one.
    main.simulationSpace = ParticleSimulationSpace::World;
    sparks.emission().rateOverTime = 0.0f;
    sparks.emission().bursts.clear();
    sparks.shape().type = ParticleShapeType::Sphere;
    sparks.shape().radius = 0.12f;
    sparks.sizeOverLifetime().enabled = true;
    sparks.sizeOverLifetime().size.keys = {{0.0f, 1.0f}, {0.6f, 0.7f}, {1.0f, 0.0f}};
    sparks.colorOverLifetime().enabled = true;
    sparks.colorOverLifetime().color.keys = {{0.0f, Color(1.0f, 1.0f, 1.0f, 1.0f)},
                                             {0.6f, Color(1.0f, 0.8f, 0.6f, 1.0f)},
                                             {1.0f, Color(1.0f, 0.5f, 0.3f, 0.0f)}};
}

Vec3 HitSparks::ContactPoint(const Vec3& striker, const Vec3& struck, float height) {
    Vec3 toward(striker.x - struck.x, 0.0f, striker.z - struck.z);
    // The height difference is left out, so the offset is level. A striker at (0, 0, 3) and a
    // figure at the origin give (0, 0, 1), and with height 1.1 the point is (0, 1.1, 0.45).
    const float length = glm::length(toward);
    // Two figures on the same spot have no direction between them; the zero vector avoids a
    // division by zero and leaves the point straight above the one struck.
    toward = length > 1e-4f ? toward / length : Vec3(0.0f);
    return Vec3(struck.x, struck.y + height, struck.z) + toward * kSurfaceOffset;
}

void HitSparks::Burst(ParticleSystem* sparks, const Vec3& point) {
    if (sparks == nullptr) return;
    sparks->gameObject()->SetActive(true);
    sparks->transform()->SetPosition(point);
    sparks->Emit(kSparksPerHit);
}

}  // namespace kestrel
