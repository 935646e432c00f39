/*
 * Holds the state of one rigid body and collects requests for the physics step without moving
 * anything itself. Forces, torques and target poses go into pending fields, while velocities are
 * set directly. Nearly every such call ends in Wake, because a sleeping body is left out of the
 * simulation. Changes of sleep state or body type are passed to the world, if the body is
 * registered with one, so it can re-sort its lists.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace kestrel {

namespace {
// All four parts are checked, since one NaN would spread through normalisation to the whole
// rotation.
bool Finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

void Rigidbody::SetMass(float value) {
    if (std::isfinite(value) && value > 0.0f) mass_ = value;
}

void Rigidbody::SetDrag(float value) {
    if (std::isfinite(value) && value >= 0.0f) drag_ = value;
}

void Rigidbody::SetAngularDrag(float value) {
    if (std::isfinite(value) && value >= 0.0f) angularDrag_ = value;
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    if (std::isfinite(value) && value >= 0.0f) maxAngularVelocity_ = value;
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    // Drops the remembered position, so motion from before the switch is not measured as kinematic
    // velocity afterwards.
    hasLastPosition_ = false;
    Wake();
    if (world_ != nullptr) world_->OnBodyTypeChanged(this);
}

void Rigidbody::SetVelocity(const Vec3& value) {
    if (!Mathf::IsFinite(value)) return;
    velocity_ = value;
    Wake();
}

void Rigidbody::SetAngularVelocity(const Vec3& value) {
    if (!Mathf::IsFinite(value)) return;
    angularVelocity_ = value;
    Wake();
}

Vec3 Rigidbody::position() const { return transform()->position(); }

Quat Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Mathf::IsFinite(force)) return;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        // The mass is applied at the time of the call: an impulse of 10 on a mass of 2 stores a
        // change of 5, and a later SetMass does not alter it. Force is stored undivided.
        case ForceMode::Impulse: pendingVelocityChange_ += force / mass_; break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
    Wake();
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!Mathf::IsFinite(torque)) return;
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        // Unlike a linear impulse, this is kept as it is and not converted to a velocity change
        // here.
        case ForceMode::Impulse: pendingAngularImpulse_ += torque; break;
        case ForceMode::VelocityChange: pendingAngularVelocityChange_ += torque; break;
    }
    Wake();
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!Mathf::IsFinite(position)) return;
    // A later call before the step replaces the target, whereas forces add up.
    pendingPosition_ = position;
    hasPendingPosition_ = true;
    Wake();
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    // A quaternion of almost zero length has no direction to normalise, so it is refused; others
    // need not be unit length.
    if (!Finite(rotation) || glm::length(rotation) < 1e-6f) return;
    pendingRotation_ = glm::normalize(rotation);
    hasPendingRotation_ = true;
    Wake();
}

void Rigidbody::Sleep() {
    // Reported only on a real change. The world just marks its lists dirty, so it does not matter
    // that sleeping_ is still false during the call.
    if (!sleeping_ && world_ != nullptr) world_->OnBodySleepChanged(this);
    sleeping_ = true;
    woken_ = false;
    quietTime_ = 0.0f;
    // Velocities are discarded, so a body woken later starts from rest; pending forces and moves
    // are left alone.
    velocity_ = Vec3(0.0f);
    angularVelocity_ = Vec3(0.0f);
}

void Rigidbody::Wake() {
    // Restarts the quiet timer even for a body that is awake, so one that keeps being pushed does
    // not drift towards sleep.
    quietTime_ = 0.0f;
    if (!sleeping_) return;
    sleeping_ = false;
    // Set only when the body really was asleep, which tells a true waking from a mere timer reset.
    woken_ = true;
    if (world_ != nullptr) world_->OnBodySleepChanged(this);
}

void Rigidbody::OnEnable() {
    if (Engine* engine = Engine::Current()) engine->Module<PhysicsWorld>().Register(this);
}

void Rigidbody::OnDisable() {
    // Leaves the world it was registered with, whichever engine is current by now.
    if (world_ != nullptr) world_->Unregister(this);
}

}  // namespace kestrel
