/*
 * Moves an upright capsule through solid colliders with sweeps up, across and down. Move refreshes
 * the capsule, gathers nearby colliders once and sweeps with a step height, then repeats without
 * it when the step ends badly. The result is checked against overlaps present at the start before
 * the transform and the stored ground, flag and velocity state change. Hits wait in a list owned
 * by the PhysicsWorld and reach the behaviours last, because a handler may call Move again or
 * destroy the controller.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"

namespace kestrel {

using physics::Aabb;
using physics::WorldShape;

namespace {

// How far below the skin a surface still counts as ground.
constexpr float kGroundProbe = 0.01f;
// Floor for the skin used by Move, so a skin width of zero still leaves a small gap to the
// surface.
constexpr float kMinSkin = 1e-3f;
// Limits the sweeps across in one attempt; motion still left after the last one is dropped.
constexpr int kMaxSlides = 5;
// Contacts whose normal points up at least this much are below the controller.
constexpr float kBelowNormalY = 0.05f;
// Overlaps shallower than this are touching, not inside.
constexpr float kOverlapTolerance = 1e-4f;
constexpr int kMaxOverlaps = 8;

// The fraction is a share of the delta given to one sweep, not of the whole motion. The normal in
// sep points from the collider towards the controller.
struct Contact {
    Collider* collider = nullptr;
    float fraction = 1.0f;
    physics::Separation sep;
};

}  // namespace

// A negative size is taken as its absolute value. Without the invalidation, Refresh would see an
// unchanged matrix and keep the old capsule.
void CharacterController::SetRadius(float value) {
    if (!std::isfinite(value)) return;
    radius_ = std::fabs(value);
    InvalidateShape();
}

void CharacterController::SetHeight(float value) {
    if (!std::isfinite(value)) return;
    height_ = std::fabs(value);
    InvalidateShape();
}

// BuildShape does not use the step offset, so the cached shape stays valid; Move reads the new
// value directly.
void CharacterController::SetStepOffset(float value) {
    if (std::isfinite(value)) stepOffset_ = std::max(value, 0.0f);
}

void CharacterController::SetSkinWidth(float value) {
    if (std::isfinite(value)) skinWidth_ = std::max(value, 0.0f);
}

// The cosine falls steadily from 0 to 180 degrees, which lets Move compare it directly with the y
// of a unit normal.
void CharacterController::SetSlopeLimit(float degrees) {
    if (std::isfinite(degrees)) slopeLimit_ = Mathf::Clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::SetMinMoveDistance(float value) {
    if (std::isfinite(value)) minMoveDistance_ = std::max(value, 0.0f);
}

void CharacterController::BuildShape(const Transform& transform, WorldShape& out) const {
    Vec3 c, scale;
    Placement(transform, center(), c, scale);
    // Always upright, whatever the object's rotation.
    const float r = radius_ * std::max(scale.x, scale.z);
    // The height includes both caps, so the core segment is shorter by one radius at each end.
    // Radius 0.5 and height 2 at unit scale give half = 0.5, a core 1 long and 2 overall. A height
    // below twice the radius clamps to 0 and leaves a sphere.
    const float half = std::max(0.0f, height_ * scale.y * 0.5f - r);
    out.type = physics::ShapeType::Capsule;
    out.center = c;
    out.axes = glm::mat3(1.0f);
    // Only boxes use the half extents, but ShapeIsFinite tests every field whatever the type, so
    // they need a finite value here.
    out.halfExtents = Vec3(0.0f);
    out.p0 = c - Vec3(0.0f, half, 0.0f);
    out.p1 = c + Vec3(0.0f, half, 0.0f);
    out.radius = r;
}

// The early returns leave the grounded state, flags and velocity of the last completed Move
// untouched.
CollisionFlags CharacterController::Move(const Vec3& motion) {
    if (!isActiveAndEnabled() || world_ == nullptr || !Mathf::IsFinite(motion)) return CollisionFlags::None;
    PhysicsWorld& world = *world_;
    world.EnsureSynced();
    Refresh();
    if (!valid_) return CollisionFlags::None;
    const float distance = glm::length(motion);
    // With the threshold at 0, a zero motion still goes on and renews the grounded state through
    // the probe near the end.
    if (minMoveDistance_ > 0.0f && distance < minMoveDistance_) return CollisionFlags::None;

    const float skin = std::max(skinWidth_, kMinSkin);
    const WorldShape start = shape_;
    const float capsuleHeight = glm::length(start.p1 - start.p0) + 2.0f * start.radius;
    const Vec3 horizontal(motion.x, 0.0f, motion.z);
    const float horizontalLength = glm::length(horizontal);
    // Wide enough for every sweep of both attempts, so the candidates are gathered once. With the
    // default sizes a motion of 0.1 gives 0.1 + 0.6 + 0.08 + 0.01 + 0.05 = 0.84.
    const float reach = distance + 2.0f * stepOffset_ + skin + kGroundProbe + 0.05f;
    std::vector<Collider*>& candidates = world.controllerCandidates_;
    world.GatherSolidsFor(*this, aabb_.Inflated(reach), candidates);

    struct Overlap {
        Collider* collider;
        float depth;
        bool deep;
    };
    Overlap overlaps[kMaxOverlaps];
    int overlapCount = 0;
    for (Collider* c : candidates) {
        // Depths are measured before any movement, as the baseline for the check that may refuse
        // the motion below.
        const physics::Separation sep = physics::ShapeDistance(start, c->shape_);
        if (sep.distance < -kOverlapTolerance && overlapCount < kMaxOverlaps)
            overlaps[overlapCount++] = Overlap{c, -sep.distance, sep.deep};
    }

    auto& hits = world.controllerHits_;
    // A handler may call Move while an outer Move is still delivering, so the list can already
    // hold entries. This call owns those from hitBase on and cuts the list back to it before
    // leaving.
    const std::size_t hitBase = hits.size();
    CollisionFlags flags = CollisionFlags::None;
    Vec3 offset(0.0f);
    float travelled = 0.0f;
    // A plane tilted by some angle has a normal whose y is the cosine of that angle. A limit of 45
    // degrees gives about 0.707, so a 30 degree slope (0.866) passes and a 60 degree one (0.5)
    // does not.
    const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad);

    // Finds the earliest contact from the current offset. The swept bounds grow by the skin
    // because contact is declared that far from the surface. On equal fractions the earlier
    // candidate wins.
    auto sweep = [&](const Vec3& delta, Contact& best) {
        const WorldShape from = start.Translated(offset);
        const Aabb area = physics::ShapeBounds(from).Swept(delta).Inflated(skin + 1e-3f);
        bool found = false;
        for (Collider* c : candidates) {
            if (!c->aabb_.Overlaps(area)) continue;
            physics::SweepHit hit;
            if (!physics::SweepShape(from, delta, c->shape_, skin, hit)) continue;
            if (!found || hit.fraction < best.fraction) {
                found = true;
                best = Contact{c, hit.fraction, hit.contact};
            }
        }
        return found;
    };
    // Keeps the first contact with each collider, so sliding along one wall for several sweeps
    // still gives one message.
    auto record = [&](const Contact& contact) {
        const ObjectHandle h = contact.collider->handle();
        for (std::size_t i = hitBase; i < hits.size(); ++i) {
            if (hits[i].collider == h) return;
        }
        hits.push_back(PhysicsWorld::ControllerHit{h, contact.sep.pointOnB, contact.sep.normal, travelled});
    };
    // Whether the controller may walk up the surface it met: a face gentler than the slope
    // limit. The rim of a box (an edge or corner) is a wall, however the capsule's rounded
    // bottom meets it, so only the step offset lifts the controller over ledges.
    auto isWalkable = [&](const Contact& contact) {
        if (contact.sep.normal.y < walkable) return false;
        const WorldShape& other = contact.collider->shape_;
        if (other.IsRound()) return true;
        // Counts the axes on which the point lies at the box's limit. With half extents of 1,
        // (0.2, 1, 0.3) counts one and is on a face, while (1, 1, 0.3) counts two and is on an
        // edge.
        const Vec3 local = glm::abs(other.ToLocal(contact.sep.pointOnB));
        int onRim = 0;
        for (int i = 0; i < 3; ++i) onRim += local[i] >= other.halfExtents[i] - 1e-3f ? 1 : 0;
        return onRim < 2;
    };

    // One attempt: up (the rising part of the motion and the step height), across (sliding
    // along walls), then down (the falling part and the step height again). Returns whether
    // the landing was walkable ground.
    auto run = [&](float stepUp) {
        // Each attempt starts from nothing, so a second run fully replaces the offset, flags and
        // hits of the first.
        offset = Vec3(0.0f);
        travelled = 0.0f;
        flags = CollisionFlags::None;
        hits.resize(hitBase);
        const float rise = std::max(motion.y, 0.0f) + stepUp;
        float raised = 0.0f;
        if (rise > 0.0f) {
            Contact contact;
            if (sweep(Vec3(0.0f, rise, 0.0f), contact)) {
                raised = rise * contact.fraction;
                // A ceiling that only cuts short the lift for a step is not reported, since the
                // caller asked for no upward motion.
                if (motion.y > 0.0f) {
                    flags |= CollisionFlags::Above;
                    record(contact);
                }
            } else {
                raised = rise;
            }
            offset.y += raised;
            travelled += std::min(raised, std::max(motion.y, 0.0f));
        }
        // The part of the lift owed to the step alone, which the fall must take back. With
        // motion.y 0.1 and a ceiling stopping the lift at 0.25, it is 0.15.
        const float stepRaised = std::max(0.0f, raised - std::max(motion.y, 0.0f));

        if (horizontalLength > 1e-6f) {
            Vec3 remaining = horizontal;
            Vec3 planes[3];
            int planeCount = 0;
            for (int slide = 0; slide < kMaxSlides && glm::length(remaining) > 1e-6f; ++slide) {
                Contact contact;
                if (!sweep(remaining, contact)) {
                    offset += remaining;
                    travelled += glm::length(remaining);
                    break;
                }
                offset += remaining * contact.fraction;
                travelled += glm::length(remaining) * contact.fraction;
                record(contact);
                Vec3 n = contact.sep.normal;
                const bool ground = isWalkable(contact);
                if (ground) {
                    flags |= CollisionFlags::Below;
                } else if (n.y <= -walkable) {
                    flags |= CollisionFlags::Above;
                } else {
                    flags |= CollisionFlags::Sides;
                }
                if (!ground) {
                    // Flattening the normal turns a steep face into an upright wall, so sliding
                    // cannot push the controller up it. A face with no sideways part gives no
                    // direction to slide in, and the motion ends.
                    n.y = 0.0f;
                    const float len = glm::length(n);
                    if (len < 1e-6f) break;
                    n /= len;
                }
                remaining *= 1.0f - contact.fraction;
                // Removes the part heading into the surface. With (1, 0, 1) left, a hit at 0.5 and
                // normal (-1, 0, 0), the rest is (0.5, 0, 0.5) and becomes (0, 0, 0.5). On
                // walkable ground the normal keeps its y, so the motion turns uphill.
                remaining -= n * glm::dot(remaining, n);
                // Stay off the walls met before: run along the crease between them.
                for (int p = 0; p < planeCount; ++p) {
                    if (glm::dot(remaining, planes[p]) >= -1e-6f) continue;
                    // Two upright walls have a vertical crease, so horizontal motion projects to
                    // zero and stops in the corner. Parallel planes have no crease and also end
                    // the motion.
                    Vec3 crease = glm::cross(planes[p], n);
                    const float len = glm::length(crease);
                    if (len < 1e-6f) {
                        remaining = Vec3(0.0f);
                        break;
                    }
                    crease /= len;
                    remaining = crease * glm::dot(remaining, crease);
                }
                planes[planeCount < 3 ? planeCount++ : 2] = n;
            }
        }

        const float fall = std::max(-motion.y, 0.0f) + stepRaised;
        bool landedOnGround = false;
        if (fall > 0.0f) {
            Contact contact;
            if (sweep(Vec3(0.0f, -fall, 0.0f), contact)) {
                offset.y -= fall * contact.fraction;
                // Touching from above needs only a slightly upward normal, but a landing that
                // justifies a step must meet the slope limit. With a 45 degree limit, a 60 degree
                // slope sets Below and still returns false.
                flags |= contact.sep.normal.y > kBelowNormalY ? CollisionFlags::Below : CollisionFlags::Sides;
                landedOnGround = contact.sep.normal.y >= walkable;
                record(contact);
            } else {
                offset.y -= fall;
            }
            travelled += std::max(-motion.y, 0.0f);
        }
        return landedOnGround;
    };

    const float stepUp = horizontalLength > 1e-6f ? std::min(stepOffset_, capsuleHeight) : 0.0f;
    const bool landed = run(stepUp);
    // A step may only end on walkable ground; otherwise walk again without stepping.
    if (stepUp > 0.0f && !landed && offset.y > motion.y + 1e-4f) run(0.0f);

    // A controller that started inside something may only work its way out.
    WorldShape end = start.Translated(offset);
    for (int i = 0; i < overlapCount; ++i) {
        const float depthAfter = -physics::ShapeDistance(end, overlaps[i].collider->shape_).distance;
        // With the axis inside, the depth must shrink: from 0.2 it has to reach 0.1999 or less.
        // Otherwise it may stay the same, or grow by no more than the tolerance. One failing
        // collider cancels the whole motion.
        const bool worse = overlaps[i].deep ? depthAfter > overlaps[i].depth - kOverlapTolerance
                                            : depthAfter > overlaps[i].depth + kOverlapTolerance;
        if (worse) {
            offset = Vec3(0.0f);
            flags = CollisionFlags::None;
            hits.resize(hitBase);
            end = start;
            break;
        }
    }

    bool grounded = HasFlag(flags, CollisionFlags::Below);
    // Catches ground that no sweep reported, as when the motion is zero or purely sideways without
    // a step. With the default skin, a surface up to 0.09 away counts.
    for (std::size_t i = 0; !grounded && i < candidates.size(); ++i) {
        const physics::Separation sep = physics::ShapeDistance(end, candidates[i]->shape_);
        grounded = sep.distance <= skin + kGroundProbe && sep.normal.y > kBelowNormalY;
    }
    if (grounded) flags |= CollisionFlags::Below;

    const Vec3 newPosition = transform()->position() + offset;
    // Must come before any member is written, so an overflowing position leaves the controller as
    // it was.
    if (!Mathf::IsFinite(newPosition)) {
        hits.resize(hitBase);
        return CollisionFlags::None;
    }
    if (offset != Vec3(0.0f)) {
        transform()->SetPosition(newPosition);
        Refresh();
    }
    const float dt = Time::deltaTime();
    // Uses the displacement achieved, not the one requested, so pushing against a wall gives no
    // speed into it.
    velocity_ = dt > 0.0f ? offset / dt : Vec3(0.0f);
    grounded_ = grounded;
    flags_ = flags;

    // Handlers run once the move is complete, so they may move or destroy anything.
    const Vec3 direction = distance > 0.0f ? motion / distance : Vec3(0.0f);
    const ObjectHandle self = handle();
    const ObjectHandle own = gameObject()->handle();
    for (std::size_t i = hitBase; i < hits.size(); ++i) {
        // Copied because a nested Move can append to the list and reallocate it. Both handles are
        // resolved again for each behaviour, since the previous handler may have destroyed either
        // object.
        const PhysicsWorld::ControllerHit record = hits[i];
        PhysicsWorld::ForEachBehaviour(own, [&](Behaviour* behaviour) {
            auto* controller = static_cast<CharacterController*>(ObjectTable::Resolve(self));
            auto* collider = static_cast<Collider*>(ObjectTable::Resolve(record.collider));
            if (controller == nullptr || collider == nullptr) return;
            ControllerColliderHit hit;
            hit.controller = controller;
            hit.collider = collider;
            hit.point = record.point;
            hit.normal = record.normal;
            hit.moveDirection = direction;
            hit.moveLength = record.travelled;
            behaviour->OnControllerColliderHit(hit);
        });
    }
    hits.resize(hitBase);
    return flags;
}

}  // namespace kestrel
