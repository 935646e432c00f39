#include "engine/physics/internal/ControllerMove.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/Broadphase.h"

namespace kestrel::physics {

namespace {

// How far below the skin a surface still counts as ground.
constexpr float kGroundProbe = 0.01f;
constexpr float kMinSkin = 1e-3f;
constexpr int kMaxSlides = 5;
// Contacts whose normal points up at least this much are below the controller.
constexpr float kBelowNormalY = 0.05f;
// Overlaps shallower than this are touching, not inside.
constexpr float kOverlapTolerance = 1e-4f;

}  // namespace

ControllerMove::ControllerMove(const CharacterController& controller, Broadphase& broadphase,
                               ControllerScratch& scratch, const Vec3& motion)
    : controller_(controller),
      candidates_(scratch.candidates),
      hits_(scratch.hits),
      hitBase_(scratch.hits.size()),
      motion_(motion),
      horizontal_(motion.x, 0.0f, motion.z),
      horizontalLength_(glm::length(horizontal_)),
      skin_(std::max(controller.skinWidth(), kMinSkin)),
      walkable_(std::cos(controller.slopeLimit() * Mathf::Deg2Rad)),
      start_(controller.shape_) {
    GatherSolids(broadphase);
}

void ControllerMove::Run() {
    MeasureStartOverlaps();
    const float capsuleHeight = glm::length(start_.p1 - start_.p0) + 2.0f * start_.radius;
    const float stepUp = horizontalLength_ > 1e-6f ? std::min(controller_.stepOffset(), capsuleHeight) : 0.0f;
    const bool landed = Attempt(stepUp);
    // A step may only end on walkable ground; otherwise walk again without stepping.
    if (stepUp > 0.0f && !landed && offset_.y > motion_.y + 1e-4f) Attempt(0.0f);
    RefuseDeeperOverlaps();
    ProbeGround();
}

void ControllerMove::GatherSolids(Broadphase& broadphase) {
    const float reach = glm::length(motion_) + 2.0f * controller_.stepOffset() + skin_ + kGroundProbe + 0.05f;
    broadphase.GatherSolidsFor(controller_, controller_.aabb_.Inflated(reach), candidates_);
}

void ControllerMove::MeasureStartOverlaps() {
    for (Collider* c : candidates_) {
        const Separation sep = ShapeDistance(start_, c->shape_);
        if (sep.distance < -kOverlapTolerance && overlapCount_ < kMaxOverlaps)
            overlaps_[overlapCount_++] = Overlap{c, -sep.distance, sep.deep};
    }
}

void ControllerMove::Reset() {
    offset_ = Vec3(0.0f);
    travelled_ = 0.0f;
    flags_ = CollisionFlags::None;
    hits_.resize(hitBase_);
}

// One attempt: up, across, then down. Returns whether the landing was walkable ground.
bool ControllerMove::Attempt(float stepUp) {
    Reset();
    const float stepRaised = Rise(stepUp);
    if (horizontalLength_ > 1e-6f) Slide();
    return Descend(stepRaised);
}

// The rising part of the motion and the step height; returns how much of the rise was the step.
float ControllerMove::Rise(float stepUp) {
    const float rise = std::max(motion_.y, 0.0f) + stepUp;
    float raised = 0.0f;
    if (rise > 0.0f) {
        Contact contact;
        if (Sweep(Vec3(0.0f, rise, 0.0f), contact)) {
            raised = rise * contact.fraction;
            if (motion_.y > 0.0f) {
                flags_ |= CollisionFlags::Above;
                RecordHit(contact);
            }
        } else {
            raised = rise;
        }
        offset_.y += raised;
        travelled_ += std::min(raised, std::max(motion_.y, 0.0f));
    }
    return std::max(0.0f, raised - std::max(motion_.y, 0.0f));
}

// The horizontal part: sweep, and at each wall keep the part of the motion along it.
void ControllerMove::Slide() {
    Vec3 remaining = horizontal_;
    Vec3 planes[3];
    int planeCount = 0;
    for (int slide = 0; slide < kMaxSlides && glm::length(remaining) > 1e-6f; ++slide) {
        Contact contact;
        if (!Sweep(remaining, contact)) {
            offset_ += remaining;
            travelled_ += glm::length(remaining);
            break;
        }
        offset_ += remaining * contact.fraction;
        travelled_ += glm::length(remaining) * contact.fraction;
        RecordHit(contact);
        Vec3 n = contact.sep.normal;
        const bool ground = IsWalkable(contact);
        if (ground) {
            flags_ |= CollisionFlags::Below;
        } else if (n.y <= -walkable_) {
            flags_ |= CollisionFlags::Above;
        } else {
            flags_ |= CollisionFlags::Sides;
        }
        if (!ground) {
            n.y = 0.0f;
            const float len = glm::length(n);
            if (len < 1e-6f) break;
            n /= len;
        }
        remaining *= 1.0f - contact.fraction;
        remaining -= n * glm::dot(remaining, n);
        // Stay off the walls met before: run along the crease between them.
        for (int p = 0; p < planeCount; ++p) {
            if (glm::dot(remaining, planes[p]) >= -1e-6f) continue;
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

// The falling part of the motion and the step height raised; returns whether it landed on
// walkable ground.
bool ControllerMove::Descend(float stepRaised) {
    const float fall = std::max(-motion_.y, 0.0f) + stepRaised;
    bool landedOnGround = false;
    if (fall > 0.0f) {
        Contact contact;
        if (Sweep(Vec3(0.0f, -fall, 0.0f), contact)) {
            offset_.y -= fall * contact.fraction;
            flags_ |= contact.sep.normal.y > kBelowNormalY ? CollisionFlags::Below : CollisionFlags::Sides;
            landedOnGround = contact.sep.normal.y >= walkable_;
            RecordHit(contact);
        } else {
            offset_.y -= fall;
        }
        travelled_ += std::max(-motion_.y, 0.0f);
    }
    return landedOnGround;
}

void ControllerMove::RefuseDeeperOverlaps() {
    end_ = start_.Translated(offset_);
    for (int i = 0; i < overlapCount_; ++i) {
        const float depthAfter = -ShapeDistance(end_, overlaps_[i].collider->shape_).distance;
        const bool worse = overlaps_[i].deep ? depthAfter > overlaps_[i].depth - kOverlapTolerance
                                             : depthAfter > overlaps_[i].depth + kOverlapTolerance;
        if (worse) {
            Reset();
            end_ = start_;
            break;
        }
    }
}

void ControllerMove::ProbeGround() {
    bool grounded = HasFlag(flags_, CollisionFlags::Below);
    for (std::size_t i = 0; !grounded && i < candidates_.size(); ++i) {
        const Separation sep = ShapeDistance(end_, candidates_[i]->shape_);
        grounded = sep.distance <= skin_ + kGroundProbe && sep.normal.y > kBelowNormalY;
    }
    if (grounded) flags_ |= CollisionFlags::Below;
    grounded_ = grounded;
}

bool ControllerMove::Sweep(const Vec3& delta, Contact& best) const {
    const WorldShape from = start_.Translated(offset_);
    const Aabb area = ShapeBounds(from).Swept(delta).Inflated(skin_ + 1e-3f);
    bool found = false;
    for (Collider* c : candidates_) {
        if (!c->aabb_.Overlaps(area)) continue;
        SweepHit hit;
        if (!SweepShape(from, delta, c->shape_, skin_, hit)) continue;
        if (!found || hit.fraction < best.fraction) {
            found = true;
            best = Contact{c, hit.fraction, hit.contact};
        }
    }
    return found;
}

// Each collider met is reported once, with where the move first met it.
void ControllerMove::RecordHit(const Contact& contact) {
    const ObjectHandle h = contact.collider->handle();
    for (std::size_t i = hitBase_; i < hits_.size(); ++i) {
        if (hits_[i].collider == h) return;
    }
    hits_.push_back(ControllerHit{h, contact.sep.pointOnB, contact.sep.normal, travelled_});
}

// Whether the controller may walk up the surface it met: a face gentler than the slope limit.
// The rim of a box (an edge or corner) is a wall, however the capsule's rounded bottom meets
// it, so only the step offset lifts the controller over ledges.
bool ControllerMove::IsWalkable(const Contact& contact) const {
    if (contact.sep.normal.y < walkable_) return false;
    const WorldShape& other = contact.collider->shape_;
    if (other.IsRound()) return true;
    const Vec3 local = glm::abs(other.ToLocal(contact.sep.pointOnB));
    int onRim = 0;
    for (int i = 0; i < 3; ++i) onRim += local[i] >= other.halfExtents[i] - 1e-3f ? 1 : 0;
    return onRim < 2;
}

}  // namespace kestrel::physics
