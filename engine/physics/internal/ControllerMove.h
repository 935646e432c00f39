#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/WorldShape.h"
#include "engine/physics/internal/Geometry.h"

namespace kestrel {
class Collider;
}

namespace kestrel::physics {

class Broadphase;

// A solid collider a controller move met, for its OnControllerColliderHit.
struct ControllerHit {
    ObjectHandle collider;
    Vec3 point, normal;
    float travelled;
};

// Buffers shared by the controller moves of a world. A handler of one move may start another
// move, so each move uses the part of `hits` past where it started.
struct ControllerScratch {
    // Room for the moves of a busy frame from the start, so none grows in the middle of play.
    ControllerScratch() {
        hits.reserve(64);
        candidates.reserve(256);
    }
    std::vector<ControllerHit> hits;
    std::vector<Collider*> candidates;
};

// One CharacterController::Move worked out, without touching the controller's transform: the
// offset it makes, the sides it touched and whether it ends on the ground. The steps, in order:
//
//   1. GatherSolids: the solid colliders within reach of the whole motion.
//   2. MeasureStartOverlaps: the solids the capsule already sits inside.
//   3. Attempt (with the step height when walking): Rise (the rising part of the motion and the
//      step height), Slide (across, along the walls met), Descend (the falling part and the step
//      height again). A step that does not land on walkable ground is attempted again without it.
//   4. RefuseDeeperOverlaps: a capsule that started inside a solid may only work its way out.
//   5. ProbeGround: ground within the skin (and a little more) below counts as standing on it.
//
// Every sweep stops skinWidth short of what it meets, so the capsule keeps that much air
// between itself and every surface.
class ControllerMove {
public:
    ControllerMove(const CharacterController& controller, Broadphase& broadphase, ControllerScratch& scratch,
                   const Vec3& motion);

    void Run();

    Vec3 offset() const { return offset_; }
    CollisionFlags flags() const { return flags_; }
    bool grounded() const { return grounded_; }
    // The hits of this move are scratch.hits from here on.
    std::size_t firstHit() const { return hitBase_; }

private:
    struct Contact {
        Collider* collider = nullptr;
        float fraction = 1.0f;
        Separation sep;
    };
    struct Overlap {
        Collider* collider;
        float depth;
        bool deep;
    };
    static constexpr int kMaxOverlaps = 8;

    void GatherSolids(Broadphase& broadphase);
    void MeasureStartOverlaps();
    bool Attempt(float stepUp);
    float Rise(float stepUp);
    void Slide();
    bool Descend(float stepRaised);
    void RefuseDeeperOverlaps();
    void ProbeGround();

    // The nearest solid met when moving by `delta` from the current offset.
    bool Sweep(const Vec3& delta, Contact& best) const;
    void RecordHit(const Contact& contact);
    bool IsWalkable(const Contact& contact) const;
    void Reset();

    const CharacterController& controller_;
    std::vector<Collider*>& candidates_;
    std::vector<ControllerHit>& hits_;
    const std::size_t hitBase_;
    const Vec3 motion_;
    const Vec3 horizontal_;
    const float horizontalLength_;
    const float skin_;
    const float walkable_;
    const WorldShape start_;

    Overlap overlaps_[kMaxOverlaps];
    int overlapCount_ = 0;
    Vec3 offset_{0.0f};
    float travelled_ = 0.0f;
    CollisionFlags flags_ = CollisionFlags::None;
    WorldShape end_;
    bool grounded_ = false;
};

}  // namespace kestrel::physics
