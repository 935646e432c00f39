/*
 * Advances the awake dynamic bodies by one step. SimulateBodies copies each into a BodyState with
 * its solid shapes, turns pending forces into velocities, collects the colliders in its way, then
 * alternates moving and contact solving over substeps. Until WriteBack all of this happens on the
 * copies, apart from strikes on sleepers, which change the sleeper itself. Contacts are reported
 * to the event recorder and to the sleep islands as they are resolved. A state's position, shapes
 * and bounds must always change together, which PushBody and UpdateBodyShapes take care of.
 */
#include "engine/physics/internal/Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Geometry.h"

namespace kestrel::physics {

namespace {

// Shapes closer than this count as touching, which keeps resting contacts steady.
constexpr float kContactSlop = 0.005f;
constexpr int kMaxSubsteps = 8;
constexpr int kSolverIterations = 2;
// Bodies meeting a sleeper faster than this wake it; resting on it they do not.
constexpr float kStrikeSpeed = 0.5f;

// Half the thickness of the shape at its thinnest, which SubstepCount measures travel against.
float SmallestExtent(const WorldShape& s) {
    if (s.IsRound()) return s.radius;
    return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}

}  // namespace

// Linear terms are weighted by mass, so that dividing the sums by the total mass in ApplyForces
// gives the joint result. A velocity change of 3 on a 2 kg body adds 6; with a 1 kg body welded to
// it, both gain 6 / 3 = 2. The angular velocity change and acceleration are summed unweighted.
void Solver::AddPendingForces(BodyState& s, const Rigidbody* b) {
    s.mass += b->mass_;
    s.momentum += b->pendingVelocityChange_ * b->mass_;
    s.force += b->pendingForce_ + b->pendingAcceleration_ * b->mass_;
    s.spinChange += b->pendingAngularVelocityChange_;
    s.angularImpulse += b->pendingAngularImpulse_;
    s.torque += b->pendingTorque_;
    s.angularAcceleration += b->pendingAngularAcceleration_;
}

void Solver::ClearPendingForces(Rigidbody* b) {
    b->pendingVelocityChange_ = b->pendingForce_ = b->pendingAcceleration_ = Vec3(0.0f);
    b->pendingAngularVelocityChange_ = b->pendingAngularImpulse_ = b->pendingTorque_ = b->pendingAngularAcceleration_ =
        Vec3(0.0f);
}

void Solver::SetGravity(const Vec3& value) {
    // A non-finite value is ignored and the previous gravity stays.
    if (Mathf::IsFinite(value)) gravity_ = value;
}

void Solver::SetBounceThreshold(float value) {
    if (std::isfinite(value) && value >= 0.0f) bounceThreshold_ = value;
}

void Solver::Reserve() {
    // GatherBodies writes into this by body index without resizing it, so it must be sized again
    // whenever the body list changes.
    stateOfBody_.assign(registry_.bodies().size(), -1);
    states_.reserve(registry_.bodies().size());
    shapes_.reserve(registry_.bodyColliderCount());
    candidates_.reserve(16 * registry_.bodyColliderCount());
}

void Solver::ApplyPendingMoves() {
    for (Rigidbody* b : registry_.bodies()) {
        if (!b->hasPendingPosition_ && !b->hasPendingRotation_) continue;
        Transform* t = b->transform();
        if (b->hasPendingPosition_) t->SetPosition(b->pendingPosition_);
        if (b->hasPendingRotation_) t->SetRotation(b->pendingRotation_);
        // Each requested move is applied once; later changes to the transform are not overridden.
        b->hasPendingPosition_ = b->hasPendingRotation_ = false;
    }
}

// Kinematic bodies are moved through their transforms, so their velocity is measured: 0.1 m since
// the last call at a dt of 0.02 gives 5 m/s. A move made by ApplyPendingMoves is included only if
// that ran before.
void Solver::UpdateKinematicVelocities(float dt) {
    for (Rigidbody* b : registry_.bodies()) {
        if (!b->isKinematic_) {
            // Forgetting the position means a body that turns kinematic again starts at zero
            // velocity, instead of one measured from an old place.
            b->hasLastPosition_ = false;
            continue;
        }
        const Vec3 p = b->transform()->position();
        b->kinematicVelocity_ = b->hasLastPosition_ ? (p - b->lastPosition_) / dt : Vec3(0.0f);
        // Also covers a zero dt, where the division gives NaN or infinity.
        if (!Mathf::IsFinite(b->kinematicVelocity_)) b->kinematicVelocity_ = Vec3(0.0f);
        b->lastPosition_ = p;
        b->hasLastPosition_ = true;
    }
}

void Solver::SimulateBodies(float dt) {
    islands_.BeginStep();
    GatherBodies();
    ApplyForces(dt);
    if (states_.empty()) return;

    // The order matters: the swept areas need the velocities from ApplyForces, and SubstepCount
    // needs the candidates and sweeps found here.
    GatherCandidates(dt);
    const int substeps = SubstepCount(dt);
    const float h = dt / static_cast<float>(substeps);
    for (int sub = 0; sub < substeps; ++sub) {
        Integrate(h);
        for (int iteration = 0; iteration < kSolverIterations; ++iteration) ResolveContacts();
        // Settling waits until both contact passes are done, as it uses the ground normal and
        // friction they collected since Integrate reset them.
        for (BodyState& s : states_) {
            if (s.touching) Settle(s, h);
        }
    }
    WriteBack(dt);
    islands_.FallAsleep(dt);
}

// One state per awake dynamic body that is not welded to another, holding its solid shapes;
// welded bodies add their mass and forces to their owner's.
void Solver::GatherBodies() {
    states_.clear();
    shapes_.clear();
    candidates_.clear();
    std::fill(stateOfBody_.begin(), stateOfBody_.end(), -1);
    for (Rigidbody* b : registry_.bodies()) {
        if (b->isKinematic_) {
            // Forces do not move kinematic bodies, nor wait for them to turn dynamic.
            ClearPendingForces(b);
            continue;
        }
        // A sleeping body keeps its pending forces, since they are cleared only for bodies that
        // get a state.
        if (b->weldOwner_ != nullptr || b->sleeping_ || b->index_ < 0) continue;
        Transform* t = b->transform();
        BodyState s{};
        s.body = b;
        s.bodyIndex = static_cast<std::uint32_t>(b->index_);
        s.startPosition = s.position = t->position();
        s.startRotation = s.rotation = t->rotation();
        s.firstShape = static_cast<std::uint32_t>(shapes_.size());
        s.minExtent = std::numeric_limits<float>::infinity();
        const auto range = registry_.BodyColliderRange(s.bodyIndex);
        Aabb bounds{s.position, s.position};
        for (std::uint32_t i = 0; i < range.second; ++i) {
            Collider* c = registry_.BodyCollider(range.first + i);
            if (!c->valid_ || c->isTrigger_) continue;
            // The first copy of the shape moves with the body, the second stays as the pose at the
            // start of the step.
            shapes_.push_back(BodyShape{c, c->shape_, c->shape_, c->aabb_});
            bounds = s.shapeCount == 0 ? c->aabb_ : bounds.Merged(c->aabb_);
            s.minExtent = std::min(s.minExtent, SmallestExtent(c->shape_));
            ++s.shapeCount;
        }
        s.bounds = bounds;
        // A body without solid shapes still has an infinite extent here and gets the 0.02 floor,
        // which also keeps the division in SubstepCount away from zero.
        s.minExtent = std::max(std::isfinite(s.minExtent) ? s.minExtent : 0.0f, 0.02f);
        AddPendingForces(s, b);
        ClearPendingForces(b);
        // The state and the island entry are added together, so both number the body alike.
        stateOfBody_[s.bodyIndex] = static_cast<int>(states_.size());
        states_.push_back(s);
        islands_.Add(b);
    }
    // A second pass, because an owner may come after its welded bodies in the list. If the owner
    // has no state, as when it sleeps, the forces stay pending.
    for (Rigidbody* b : registry_.bodies()) {
        if (b->weldOwner_ == nullptr || b->isKinematic_) continue;
        const int owner = stateOfBody_[static_cast<std::size_t>(b->weldOwner_->index_)];
        if (owner < 0) continue;
        AddPendingForces(states_[static_cast<std::size_t>(owner)], b);
        ClearPendingForces(b);
    }
}

// The frame's forces, gravity and drag turned into each state's velocities.
void Solver::ApplyForces(float dt) {
    for (BodyState& s : states_) {
        Rigidbody* b = s.body;
        s.inverseMass = 1.0f / s.mass;
        const Vec3 ext = s.bounds.extents();
        // The body's inertia is taken as that of a solid sphere, 0.4 * m * r * r, with r the mean
        // extent of its bounds. A mass of 1 and r of 0.5 give an inverse inertia of 10. The 0.05
        // floor keeps tiny or shapeless bodies from spinning up without limit.
        const float r = std::max((ext.x + ext.y + ext.z) / 3.0f, 0.05f);
        const float inverseInertia = 1.0f / (0.4f * s.mass * r * r);
        Vec3 v = b->velocity_ + (s.momentum + s.force * dt) * s.inverseMass;
        Vec3 w = b->angularVelocity_ + s.spinChange + s.angularImpulse * inverseInertia +
                 (s.torque * inverseInertia + s.angularAcceleration) * dt;
        if (b->useGravity_) v += gravity_ * dt;
        // The factor stops at 0, so strong drag halts a body but cannot reverse it: drag 60 at dt
        // 0.02 would otherwise give -0.2.
        v *= std::max(0.0f, 1.0f - b->drag_ * dt);
        w *= std::max(0.0f, 1.0f - b->angularDrag_ * dt);
        const float spin = glm::length(w);
        if (spin > b->maxAngularVelocity_) w *= b->maxAngularVelocity_ / spin;
        if (b->freezeRotation_) w = Vec3(0.0f);
        // Overflowing forces are dropped rather than turning the body into NaN.
        if (!Mathf::IsFinite(v)) v = Mathf::IsFinite(b->velocity_) ? b->velocity_ : Vec3(0.0f);
        if (!Mathf::IsFinite(w)) w = Vec3(0.0f);
        s.velocity = v;
        s.angularVelocity = w;
    }
}

// Fast bodies take several substeps so they cannot pass through thin walls; one with nothing
// along its way (falling through empty space) needs none.
int Solver::SubstepCount(float dt) const {
    float worst = 0.0f;
    for (const BodyState& s : states_) {
        const float ratio = glm::length(s.velocity) * dt / s.minExtent;
        // The overlap search runs only for a body that would raise the count.
        if (ratio > worst && MayMeetSomething(s)) worst = ratio;
    }
    // Each substep should cover at most half the smallest extent. Moving 0.12 m with an extent of
    // 0.1 gives a ratio of 1.2, then 2.4, so 3 substeps. The cap of 64 comes before the conversion
    // because a huge float does not fit an int; the clamp then limits the count to 8.
    return std::clamp(static_cast<int>(std::ceil(std::min(worst / 0.5f, 64.0f))), 1, kMaxSubsteps);
}

bool Solver::MayMeetSomething(const BodyState& s) const {
    if (s.candidateCount > 0) return true;
    for (const BodyState& t : states_) {
        // Awake bodies are not candidates of each other, so their sweeps are compared here.
        if (&t != &s && t.sweep.Overlaps(s.sweep)) return true;
    }
    return false;
}

// The solid colliders each body may meet during the step: what lies along its swept bounds,
// except awake dynamic bodies (met pairwise) and what hangs below the body.
void Solver::GatherCandidates(float dt) {
    for (BodyState& s : states_) {
        // The list is built once and serves all substeps, so the area covers the whole step's
        // travel plus a margin of 0.025.
        const Aabb area = s.bounds.Swept(s.velocity * dt).Inflated(kContactSlop + 0.02f);
        s.sweep = area;
        s.firstCandidate = static_cast<std::uint32_t>(candidates_.size());
        const GameObject* own = s.body->gameObject();
        broadphase_.VisitNear(area, [&](Collider* c) {
            if (!c->valid_ || c->isTrigger_ || !c->aabb_.Overlaps(area)) return;
            // Awake dynamic bodies meet each other pairwise below; sleeping ones stand still.
            if (c->role_ == Collider::Role::Dynamic &&
                (c->body_ == nullptr || !c->body_->sleeping_ || c->body_ == s.body))
                return;
            // What hangs below the body moves with it.
            for (const GameObject* go = c->gameObject(); go != nullptr; go = go->parent()) {
                if (go == own) return;
            }
            candidates_.push_back(c);
        });
        // A body's candidates lie in one unbroken run of the shared vector, described by its start
        // and count.
        s.candidateCount = static_cast<std::uint32_t>(candidates_.size()) - s.firstCandidate;
    }
}

void Solver::Integrate(float h) {
    for (BodyState& s : states_) {
        s.position += s.velocity * h;
        const float spin = glm::length(s.angularVelocity);
        // The turn is multiplied from the left, as the angular velocity is in world space. The
        // test avoids dividing by a zero spin, and normalising stops rounding errors from building
        // up.
        if (spin > 1e-9f) s.rotation = glm::normalize(glm::angleAxis(spin * h, s.angularVelocity / spin) * s.rotation);
        UpdateBodyShapes(s);
        s.touching = false;
        // Straight down is the lowest a unit normal can point, so the first contact with a higher
        // normal replaces it. Without contacts it stays below the limit in Settle.
        s.groundNormal = Vec3(0.0f, -1.0f, 0.0f);
        s.friction = 0.0f;
    }
}

// One pass over every body's contacts: with its candidates, then with the bodies after it.
void Solver::ResolveContacts() {
    // Contacts are solved one after another, each seeing the positions and velocities left by
    // those before it. Fixing one can disturb another, which is why SimulateBodies runs this more
    // than once per substep.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        BodyState& s = states_[i];
        for (std::uint32_t k = 0; k < s.shapeCount; ++k) {
            const BodyShape& bs = shapes_[s.firstShape + k];
            for (std::uint32_t n = 0; n < s.candidateCount; ++n) {
                Collider* other = candidates_[s.firstCandidate + n];
                if (!bs.aabb.Inflated(kContactSlop).Overlaps(other->aabb_)) continue;
                if (other->gameObject() == bs.collider->gameObject() || registry_.IsIgnored(bs.collider, other))
                    continue;
                const Separation sep = ShapeDistance(bs.shape, other->shape_, kContactSlop);
                // A gap smaller than the slop passes with a negative depth: the body is not
                // pushed, but its approach is still stopped.
                if (sep.distance >= kContactSlop) continue;
                ResolveAgainstFixed(s, bs, other, -sep.distance, sep.normal, sep.pointOnB);
            }
        }
        // Starting at i + 1 visits each pair of bodies once.
        for (std::size_t j = i + 1; j < states_.size(); ++j) {
            BodyState& t = states_[j];
            if (!s.bounds.Inflated(kContactSlop).Overlaps(t.bounds)) continue;
            for (std::uint32_t k = 0; k < s.shapeCount; ++k) {
                for (std::uint32_t m = 0; m < t.shapeCount; ++m) {
                    const BodyShape& a = shapes_[s.firstShape + k];
                    const BodyShape& b = shapes_[t.firstShape + m];
                    if (!a.aabb.Inflated(kContactSlop).Overlaps(b.aabb)) continue;
                    if (a.collider->gameObject() == b.collider->gameObject() ||
                        registry_.IsIgnored(a.collider, b.collider))
                        continue;
                    const Separation sep = ShapeDistance(a.shape, b.shape, kContactSlop);
                    if (sep.distance >= kContactSlop) continue;
                    ResolveBodyPair(s, t, a, b, -sep.distance, sep.normal, sep.pointOnB);
                }
            }
        }
    }
}

// The states back onto the bodies and their transforms; a state gone non-finite is undone.
void Solver::WriteBack(float dt) {
    for (BodyState& s : states_) {
        Rigidbody* b = s.body;
        // One bad component resets the whole state, since a NaN would otherwise reach the
        // transform and spread to whatever the body touches.
        if (!Mathf::IsFinite(s.position) || !IsFinite(s.rotation) || !Mathf::IsFinite(s.velocity) ||
            !Mathf::IsFinite(s.angularVelocity)) {
            s.position = s.startPosition;
            s.rotation = s.startRotation;
            s.velocity = s.angularVelocity = Vec3(0.0f);
        }
        b->velocity_ = s.velocity;
        b->angularVelocity_ = s.angularVelocity;
        if (s.position != s.startPosition || s.rotation != s.startRotation)
            b->transform()->SetPositionAndRotation(s.position, s.rotation);
        // The angle between two unit quaternions is 2 * acos of their dot product. The absolute
        // value is needed because q and -q are the same rotation, and the minimum keeps rounding
        // above 1 from producing NaN.
        const float turned = 2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(s.rotation, s.startRotation))));
        islands_.NoteMotion(IndexOf(s), glm::length(s.position - s.startPosition) / dt, turned / dt);
    }
    for (Rigidbody* b : registry_.bodies()) {
        if (b->weldOwner_ == nullptr) continue;
        const int owner = stateOfBody_[static_cast<std::size_t>(b->weldOwner_->index_)];
        // The owner had no state this step, so the welded body keeps its velocity.
        if (owner < 0) continue;
        b->velocity_ = states_[static_cast<std::size_t>(owner)].velocity;
        b->angularVelocity_ = states_[static_cast<std::size_t>(owner)].angularVelocity;
    }
    for (const BodyState& s : states_) {
        const auto range = registry_.BodyColliderRange(s.bodyIndex);
        for (std::uint32_t i = 0; i < range.second; ++i) {
            Collider* c = registry_.BodyCollider(range.first + i);
            // The bounds are refreshed first, so that the call below records the new ones and the
            // next sync does not take the solver's move for one made by game code.
            c->Refresh();
            SleepIslands::NoteSolverMoved(*c);
        }
    }
}

// The velocity a contact should treat as the surface's own. Static colliders and sleeping bodies
// count as standing still.
Vec3 Solver::VelocityOf(const Collider* c) {
    switch (c->role_) {
        case Collider::Role::Kinematic: return c->body_ ? c->body_->kinematicVelocity_ : Vec3(0.0f);
        case Collider::Role::Controller: return static_cast<const CharacterController*>(c)->velocity();
        default: return Vec3(0.0f);
    }
}

void Solver::UpdateBodyShapes(BodyState& s) {
    // Only the rotation since the start of the step is applied, always to the starting pose, so
    // errors do not add up over the substeps. Pushes made in between survive because they are part
    // of s.position.
    const glm::mat3 r = glm::mat3_cast(s.rotation * glm::inverse(s.startRotation));
    auto place = [&](const Vec3& p) { return s.position + r * (p - s.startPosition); };
    bool first = true;
    for (std::uint32_t k = 0; k < s.shapeCount; ++k) {
        BodyShape& bs = shapes_[s.firstShape + k];
        bs.shape.center = place(bs.start.center);
        bs.shape.p0 = place(bs.start.p0);
        bs.shape.p1 = place(bs.start.p1);
        bs.shape.axes = r * bs.start.axes;
        bs.aabb = ShapeBounds(bs.shape);
        s.bounds = first ? bs.aabb : s.bounds.Merged(bs.aabb);
        first = false;
    }
    if (first) s.bounds = Aabb{s.position, s.position};
}

// Moves position, shapes and bounds by the same offset, so the contacts tested next see the
// corrected place without a full rebuild.
void Solver::PushBody(BodyState& s, const Vec3& offset) {
    s.position += offset;
    for (std::uint32_t k = 0; k < s.shapeCount; ++k) {
        BodyShape& bs = shapes_[s.firstShape + k];
        bs.shape.Translate(offset);
        bs.aabb = bs.aabb.Translated(offset);
    }
    s.bounds = s.bounds.Translated(offset);
}

void Solver::ResolveAgainstFixed(BodyState& s, const BodyShape& shape, Collider* other, float depth, const Vec3& normal,
                                 const Vec3& point) {
    // The other side does not give way, so the body takes the whole depth.
    if (depth > 0.0f) PushBody(s, normal * depth);
    const Vec3 carried = VelocityOf(other);
    // Riding or pushed by something that moves by itself: not at rest.
    if (carried != Vec3(0.0f)) islands_.Hold(IndexOf(s));
    const Vec3 relative = s.velocity - carried;
    // Recorded before the early return below, so touching shapes that are moving apart are
    // reported too.
    events_.RecordContact(shape.collider, other, point, normal, relative);
    const float friction = 0.5f * (shape.collider->material_.dynamicFriction + other->material_.dynamicFriction);
    s.touching = true;
    if (normal.y > s.groundNormal.y) s.groundNormal = normal;
    s.friction = std::max(s.friction, friction);
    const float vn = glm::dot(relative, normal);
    if (vn >= 0.0f) return;
    float bounce = 0.5f * (shape.collider->material_.bounciness + other->material_.bounciness);
    if (-vn < bounceThreshold_) bounce = 0.0f;
    // Here jn is a change of velocity, not an impulse. An approach of 4 (vn = -4) with bounce 0.5
    // gives 6, which turns -4 into +2.
    float jn = -(1.0f + bounce) * vn;
    // A sleeper stands still under a resting body, but a strike wakes it and shares the blow
    // out by the masses, so it sets off at the next step.
    Rigidbody* sleeper = other->role_ == Collider::Role::Dynamic ? other->body_ : nullptr;
    if (sleeper != nullptr && -vn > kStrikeSpeed) {
        // The lighter side takes the larger share. A 1 kg body striking a 3 kg sleeper gets 1 / (1
        // + 1/3) = 0.75 of jn and the sleeper 0.25, which are equal and opposite momenta.
        const float share = s.inverseMass / (s.inverseMass + 1.0f / sleeper->mass_);
        sleeper->velocity_ -= normal * (jn * (1.0f - share));
        jn *= share;
        sleeper->Wake();
    }
    const Vec3 tangent = relative - normal * vn;
    s.velocity += normal * jn;
    const float slide = glm::length(tangent);
    // Friction is limited by the normal push and by the sliding speed itself, so it can stop the
    // slide but not reverse it. Sliding at 3 with friction 0.4 and jn 5 loses 2; with jn 10 it
    // loses all 3, not 4.
    if (slide > 1e-7f) s.velocity -= tangent * (std::min(slide, friction * jn) / slide);
}

void Solver::ResolveBodyPair(BodyState& s, BodyState& t, const BodyShape& a, const BodyShape& b, float depth,
                             const Vec3& normal, const Vec3& point) {
    const float wa = s.inverseMass;
    const float wb = t.inverseMass;
    const float sum = wa + wb;
    if (sum <= 0.0f) return;
    if (depth > 0.0f) {
        // The overlap is shared by inverse mass: at depth 0.04, bodies of 1 kg and 3 kg move 0.03
        // and 0.01 apart.
        PushBody(s, normal * (depth * wa / sum));
        PushBody(t, -normal * (depth * wb / sum));
    }
    // Linked even when the bodies are separating, as touching is enough to share an island.
    islands_.Link(IndexOf(s), IndexOf(t));
    const Vec3 relative = s.velocity - t.velocity;
    events_.RecordContact(a.collider, b.collider, point, normal, relative);
    const float friction = 0.5f * (a.collider->material_.dynamicFriction + b.collider->material_.dynamicFriction);
    s.touching = t.touching = true;
    if (normal.y > s.groundNormal.y) s.groundNormal = normal;
    // The normal points from t towards s, so for t the ground direction is its opposite.
    if (-normal.y > t.groundNormal.y) t.groundNormal = -normal;
    s.friction = std::max(s.friction, friction);
    t.friction = std::max(t.friction, friction);
    const float vn = glm::dot(relative, normal);
    if (vn >= 0.0f) return;
    float bounce = 0.5f * (a.collider->material_.bounciness + b.collider->material_.bounciness);
    if (-vn < bounceThreshold_) bounce = 0.0f;
    // Unlike in ResolveAgainstFixed this is a true impulse. Masses 1 and 3 closing at 4 without
    // bounce give 4 / (4/3) = 3, changing the velocities by 3 and 1, which cancels the approach.
    const float j = -(1.0f + bounce) * vn / sum;
    s.velocity += normal * (j * wa);
    t.velocity -= normal * (j * wb);
    const Vec3 tangent = relative - normal * vn;
    const float slide = glm::length(tangent);
    if (slide > 1e-7f) {
        // slide / sum is the impulse that would end the sliding completely; friction * j is the
        // most this contact can supply.
        const float jt = std::min(slide / sum, friction * j);
        const Vec3 dir = tangent / slide;
        s.velocity -= dir * (jt * wa);
        t.velocity += dir * (jt * wb);
    }
}

// Ground contact brakes the spin, and a slow body tips over onto its nearest face.
void Solver::Settle(BodyState& s, float h) {
    if (s.body->freezeRotation_) return;
    // With friction 0.5 and h 0.02 the factor is 1 - 5 * 0.02 = 0.9 per substep.
    s.angularVelocity *= std::max(0.0f, 1.0f - (2.0f + 6.0f * s.friction) * h);
    const Vec3 n = s.groundNormal;
    // Only ground whose normal is within 60 degrees of straight up lets a body settle.
    if (n.y < 0.5f || s.shapeCount == 0) return;
    if (glm::length(s.velocity) > 2.0f || glm::length(s.angularVelocity) > 2.0f) return;
    // The first shape alone decides how a body made of several settles.
    const WorldShape& shape = shapes_[s.firstShape].shape;
    Vec3 from, to;
    if (shape.type == ShapeType::Box) {
        int best = 0;
        float bestDot = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float d = glm::dot(shape.axes[k], n);
            if (std::fabs(d) > std::fabs(bestDot)) {
                bestDot = d;
                best = k;
            }
        }
        // The box axis closest to the ground normal, flipped if it points away from it, gives the
        // smallest turn that lays a face flat.
        from = shape.axes[best] * (bestDot >= 0.0f ? 1.0f : -1.0f);
        to = n;
    } else if (shape.type == ShapeType::Capsule) {
        const Vec3 d = shape.p1 - shape.p0;
        const float len = glm::length(d);
        if (len < 1e-6f) return;
        from = d / len;
        const float c = glm::dot(from, n);
        const Vec3 lying = from - n * c;
        // The capsule tips towards its own axis projected onto the ground. One already lying needs
        // no turn, and one exactly upright has no projection and so no direction to fall in.
        if (std::fabs(c) < 1e-4f || glm::length(lying) < 1e-6f) return;
        to = glm::normalize(lying);
    } else {
        return;
    }
    const Vec3 axis = glm::cross(from, to);
    const float sinA = glm::length(axis);
    // The directions already agree, and a zero axis could not be normalised below.
    if (sinA < 1e-5f) return;
    const float angle = std::atan2(sinA, glm::dot(from, to));
    // Each substep closes a fixed part of the remaining angle: at h 0.02 it is 16 percent, so 0.5
    // rad shrinks by 0.08. The minimum prevents overshoot when h exceeds 0.125.
    const float step = angle * std::min(1.0f, 8.0f * h);
    s.rotation = glm::normalize(glm::angleAxis(step, axis / sinA) * s.rotation);
    UpdateBodyShapes(s);
}

}  // namespace kestrel::physics
