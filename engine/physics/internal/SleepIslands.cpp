/*
 * Decides which bodies sleep and which wake. Waking is a worklist: the sync notes changed places
 * in vacated_, and WakePending turns those and the freshly woken bodies into entries of waking_,
 * each of which wakes the sleepers touching it. Sleeping uses a union-find over the step's bodies:
 * BeginStep, then Add, then Link, Hold and NoteMotion by index, and FallAsleep last. Welded bodies
 * are left out of both and copy their owner's state in MatchWelded.
 */
#include "engine/physics/internal/SleepIslands.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Broadphase.h"
#include "engine/physics/internal/ColliderRegistry.h"

namespace kestrel::physics {

namespace {

bool SameBox(const Aabb& a, const Aabb& b) { return a.min == b.min && a.max == b.max; }

}  // namespace

void SleepIslands::Reserve(std::size_t bodyCount) {
    for (auto* v : {&waking_, &bodies_}) v->reserve(bodyCount);
    parent_.reserve(bodyCount);
    held_.reserve(bodyCount);
    still_.reserve(bodyCount);
    islandQuiet_.reserve(bodyCount);
    vacated_.reserve(256);
}

void SleepIslands::NoteSynced(Collider& c) {
    if (c.syncedValid_ == c.valid_ && (!c.valid_ || SameBox(c.syncedAabb_, c.aabb_))) return;
    const bool hadPlace = c.syncedValid_;
    // The old bounds are copied before being overwritten, as they are the place to wake below.
    const Aabb before = c.syncedAabb_;
    c.syncedAabb_ = c.aabb_;
    c.syncedValid_ = c.valid_;
    // A controller stops at its skin and never pushes a body, so walking up to sleepers or
    // pressing against them (an enemy chasing someone behind a wall) leaves them asleep.
    if (c.isTrigger_ || c.role_ == Collider::Role::Controller) return;
    Rigidbody* body = c.role_ == Collider::Role::Dynamic ? c.body_ : nullptr;
    // The solver moves awake bodies and meets whatever they run into.
    if (body != nullptr && !body->sleeping_) return;
    if (body != nullptr) {
        // A sleeper moved by game code wakes, and what touches it where it is now wakes with it;
        // one put to sleep as it appeared stays asleep.
        if (!hadPlace) return;
        Wake(body);
        vacated_.push_back(before);
    } else if (hadPlace && c.valid_) {
        // One box spans the old and new place, so sleepers between the two wake as well.
        vacated_.push_back(before.Merged(c.aabb_));
    } else if (hadPlace || c.valid_) {
        // Only one place exists here: the old one if the collider became invalid, the new one if
        // it just appeared.
        vacated_.push_back(hadPlace ? before : c.aabb_);
    }
}

void SleepIslands::NoteSolverMoved(Collider& c) {
    // With the synced copy equal to the current bounds, NoteSynced returns at its first test
    // unless something else moves the collider afterwards.
    c.syncedAabb_ = c.aabb_;
    c.syncedValid_ = c.valid_;
}

void SleepIslands::NoteVacated(const Collider& c) {
    if (!c.isTrigger_ && c.valid_) vacated_.push_back(c.aabb_);
}

bool SleepIslands::WakePending() {
    bool woke = !waking_.empty();
    for (Rigidbody* b : registry_.bodies()) {
        if (!b->woken_) continue;
        b->woken_ = false;
        // A welded body is replaced by its owner.
        waking_.push_back(b->weldOwner_ != nullptr ? b->weldOwner_ : b);
        woke = true;
    }
    // The noted areas go first because they add bodies to waking_, which the loop below then
    // drains.
    for (const Aabb& area : vacated_) WakeTouching(area.Inflated(kTouchMargin));
    vacated_.clear();
    woke = woke || !waking_.empty();
    while (!waking_.empty()) {
        Rigidbody* b = waking_.back();
        waking_.pop_back();
        // Bodies that left the world, have no index or are kinematic do not spread the waking.
        if (b->world_ == nullptr || b->index_ < 0 || b->isKinematic_) continue;
        const auto range = registry_.BodyColliderRange(static_cast<std::uint32_t>(b->index_));
        for (std::uint32_t i = 0; i < range.second; ++i) {
            const Collider* c = registry_.BodyCollider(range.first + i);
            if (c->valid_ && !c->isTrigger_) WakeTouching(c->aabb_.Inflated(kTouchMargin));
        }
    }
    if (woke) MatchWelded();
    return woke;
}

void SleepIslands::WakeTouching(const Aabb& area) {
    broadphase_.VisitNear(area, [&](Collider* c) {
        if (c->role_ != Collider::Role::Dynamic || c->body_ == nullptr || !c->body_->sleeping_) return;
        if (!c->valid_ || c->isTrigger_ || !c->aabb_.Overlaps(area)) return;
        Wake(c->body_);
    });
}

bool SleepIslands::Wake(Rigidbody* body) {
    if (body->weldOwner_ != nullptr) body = body->weldOwner_;
    // The quiet time restarts even for a body already awake, so the call also delays its sleep.
    body->quietTime_ = 0.0f;
    if (!body->sleeping_) return false;
    // Clearing the flag before queueing keeps WakeTouching from queueing the body again, which is
    // what ends the spread through a ring of touching bodies.
    body->sleeping_ = false;
    body->woken_ = false;
    waking_.push_back(body);
    registry_.MarkListsDirty();
    return true;
}

void SleepIslands::Add(Rigidbody* body) {
    const auto index = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(body);
    parent_.resize(bodies_.size());
    held_.resize(bodies_.size());
    still_.resize(bodies_.size());
    // Each body starts as its own island. The buffers keep values from earlier steps, so all three
    // entries are set here.
    parent_[index] = index;
    held_[index] = still_[index] = 0;
}

void SleepIslands::NoteMotion(std::uint32_t a, float speed, float turnRate) {
    still_[a] = speed < kLinearSpeed && turnRate < kAngularSpeed ? 1 : 0;
}

std::uint32_t SleepIslands::Root(std::uint32_t a) {
    while (parent_[a] != a) {
        // Pointing each visited entry at its grandparent shortens the path for later lookups.
        parent_[a] = parent_[parent_[a]];
        a = parent_[a];
    }
    return a;
}

void SleepIslands::FallAsleep(float dt) {
    const std::size_t n = bodies_.size();
    // An island's quiet time is the minimum over its members, hence the infinite start; one
    // restless or held body keeps the whole island awake.
    islandQuiet_.assign(n, std::numeric_limits<float>::infinity());
    for (std::uint32_t i = 0; i < n; ++i) {
        Rigidbody* b = bodies_[i];
        const bool still = held_[i] == 0 && still_[i] != 0;
        b->quietTime_ = still ? b->quietTime_ + dt : 0.0f;
        float& island = islandQuiet_[Root(i)];
        island = std::min(island, b->quietTime_);
    }
    // A little under the quiet time, so that whole steps adding up to it are enough.
    const float enough = kQuietTime - 0.25f * dt;
    bool slept = false;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (islandQuiet_[Root(i)] < enough) continue;
        bodies_[i]->Sleep();
        slept = true;
    }
    if (slept) MatchWelded();
}

void SleepIslands::MatchWelded() {
    for (Rigidbody* b : registry_.bodies()) {
        if (b->weldOwner_ == nullptr || b->sleeping_ == b->weldOwner_->sleeping_) continue;
        b->sleeping_ = b->weldOwner_->sleeping_;
        b->woken_ = false;
        // A body that falls asleep with its owner must not keep a velocity from before.
        if (b->sleeping_) b->velocity_ = b->angularVelocity_ = Vec3(0.0f);
    }
}

}  // namespace kestrel::physics
