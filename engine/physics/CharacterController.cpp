/*
 * Moves an upright capsule on request and tells the object's behaviours what it met. Move brings
 * the world and its own shape up to date, lets a ControllerMove work out the offset, has Commit
 * apply it and then has ReportHits call the handlers. Hit records live in a scratch list held by
 * the world, which moves started from handlers use as well, so each move handles the records from
 * its own first hit onward and trims the list back to there.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BehaviourMessages.h"
#include "engine/physics/internal/ControllerMove.h"
#include "engine/physics/internal/PhysicsWorldParts.h"

namespace kestrel {

using physics::WorldShape;

// Negative values count by magnitude. The cached shape depends on the radius, so it has to be
// invalidated.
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

// Negative values become 0. BuildShape does not read this setting, so the shape stays valid.
void CharacterController::SetStepOffset(float value) {
    if (std::isfinite(value)) stepOffset_ = std::max(value, 0.0f);
}

void CharacterController::SetSkinWidth(float value) {
    if (std::isfinite(value)) skinWidth_ = std::max(value, 0.0f);
}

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
    // Half the distance between the cap centres. Radius 0.5 and height 2 at scale 1 give 0.5; a
    // height of 0.8 would give -0.1, so it is held at 0 and the capsule becomes a sphere.
    const float half = std::max(0.0f, height_ * scale.y * 0.5f - r);
    out.type = physics::ShapeType::Capsule;
    out.center = c;
    out.axes = glm::mat3(1.0f);
    out.halfExtents = Vec3(0.0f);
    out.p0 = c - Vec3(0.0f, half, 0.0f);
    out.p1 = c + Vec3(0.0f, half, 0.0f);
    out.radius = r;
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    // The early returns here and below leave velocity, flags and grounded state as the last
    // completed move set them.
    if (!isActiveAndEnabled() || world_ == nullptr || !Mathf::IsFinite(motion)) return CollisionFlags::None;
    PhysicsWorld& world = *world_;
    world.EnsureSynced();
    Refresh();
    if (!valid_) return CollisionFlags::None;
    const float distance = glm::length(motion);
    // With the default minimum of 0, even a zero motion runs and refreshes the grounded state.
    if (minMoveDistance_ > 0.0f && distance < minMoveDistance_) return CollisionFlags::None;

    physics::ControllerScratch& scratch = world.parts_->controllerScratch;
    physics::ControllerMove move(*this, world.parts_->broadphase, scratch, motion);
    move.Run();
    if (!Commit(move.offset(), move.flags(), move.grounded())) {
        // Nothing moved, so this move's hits are dropped unreported.
        scratch.hits.resize(move.firstHit());
        return CollisionFlags::None;
    }
    ReportHits(scratch, move.firstHit(), distance > 0.0f ? motion / distance : Vec3(0.0f));
    // Taken from this move and not from flags_, which a handler's own Move may have overwritten.
    return move.flags();
}

bool CharacterController::Commit(const Vec3& offset, CollisionFlags flags, bool grounded) {
    const Vec3 newPosition = transform()->position() + offset;
    // Checked before anything is written, so a refusal leaves the controller unchanged.
    if (!Mathf::IsFinite(newPosition)) return false;
    if (offset != Vec3(0.0f)) {
        transform()->SetPosition(newPosition);
        // Rebuilds the shape at the new position before any handler can look at it.
        Refresh();
    }
    const float dt = Time::deltaTime();
    // Uses the offset achieved, not the motion requested: 0.1 units in 0.02 s gives 5 units per
    // second, and a fully blocked move gives 0.
    velocity_ = dt > 0.0f ? offset / dt : Vec3(0.0f);
    grounded_ = grounded;
    flags_ = flags;
    return true;
}

// Handlers run once the move is complete, so they may move or destroy anything, this
// controller included, or start another move.
void CharacterController::ReportHits(physics::ControllerScratch& scratch, std::size_t firstHit, const Vec3& direction) {
    // Handles, not pointers, because a handler may destroy the controller or its object.
    const ObjectHandle self = handle();
    const ObjectHandle own = gameObject()->handle();
    for (std::size_t i = firstHit; i < scratch.hits.size(); ++i) {
        // Copied, because a handler that calls Move changes the same list.
        const physics::ControllerHit record = scratch.hits[i];
        physics::ForEachBehaviour(own, [&](Behaviour* behaviour) {
            // Resolved again for each behaviour, since the previous one may have destroyed either
            // collider.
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
    // Keeps the records of an outer move that is still reporting.
    scratch.hits.resize(firstHit);
}

}  // namespace kestrel
