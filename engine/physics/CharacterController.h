#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/physics/Collider.h"

namespace kestrel {

namespace physics {
struct ControllerScratch;
}

// Which sides of the controller touched something during the last Move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
inline bool HasFlag(CollisionFlags flags, CollisionFlags f) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(f)) != 0;
}

// An upright capsule moved by script. Move sweeps it through the solid colliders around it,
// sliding along what it meets and climbing steps up to stepOffset; it keeps skinWidth of air
// between itself and every surface. The controller reads its transform at every Move, so
// setting the transform's position teleports it.
//
// A Move that starts with the controller inside a solid collider may only leave it: a motion
// that would go deeper (or, with the controller's axis inside the solid, that makes no way
// out) is refused and the controller stays where it was. Non-finite motions are ignored too.
//
// The controller is also a collider: other bodies bump into its capsule, and triggers it
// touches are reported at the next physics step, not inside Move.
class CharacterController final : public Collider {
public:
    // Moves by `motion` (world units, no gravity added) and calls OnControllerColliderHit on
    // this object's behaviours, once per solid collider met, before returning. A disabled or
    // inactive controller does not move.
    CollisionFlags Move(const Vec3& motion);

    // Whether the controller stood on something when its last Move ended.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The displacement of the last Move divided by that frame's delta time.
    Vec3 velocity() const { return velocity_; }

    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float value);
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float value);
    // Steepest walkable ground, in degrees; steeper surfaces act as walls.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    // Moves shorter than this are skipped entirely.
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float value);

protected:
    void BuildShape(const Transform& transform, physics::WorldShape& out) const override;
    bool IsController() const override { return true; }

private:
    // The end of a move worked out by the move's steps: the new position, the velocity and the
    // flags. False (and nothing changed) when the position would not be finite.
    bool Commit(const Vec3& offset, CollisionFlags flags, bool grounded);
    void ReportHits(physics::ControllerScratch& scratch, std::size_t firstHit, const Vec3& direction);

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float slopeLimit_ = 45.0f;
    float minMoveDistance_ = 0.0f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0.0f};
};

}  // namespace kestrel
