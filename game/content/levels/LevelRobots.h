#pragma once

#include "game/configs/levels/LevelLayout.h"

namespace kestrel {

class BossRobotBehaviour;
class CharacterRobotBehaviour;
class Transform;
struct LevelPalette;

// The two giant robots at the end of a level: the character's figure scaled up, a bare frame
// of boxes on the limbs the renderer poses ("Hips", "Spine", "Head", "LeftArm", ...), the
// eighteen suit slots on those limbs (the suits fill them), the animator on the robot itself
// and the effects.
//
// Below the robot: "Figure" (scaled) / "Hips" / "Spine" / "Head", "LeftArm" / "LeftForearm",
// ..., "LeftLeg" / "LeftShin", ... The boss's limbs carry its ragdoll: a rigid body with a
// collider on the hips (BossRobotHipBehaviour) and on the spine, head, arms and legs inside
// it, so that the whole figure tumbles as one piece when it is knocked out.
class LevelRobots {
public:
    static constexpr float kScale = 2.7f;
    // Ragdoll masses (kilograms): the knock-out impulse of 1300 to 2500 gives the boss 13 to
    // 25 m/s, enough to carry it tens of metres down the runway.
    static constexpr float kHipsMass = 40.0f;
    static constexpr float kSpineMass = 26.0f;
    static constexpr float kHeadMass = 8.0f;
    static constexpr float kArmMass = 5.0f;
    static constexpr float kLegMass = 8.0f;
    static constexpr float kRagdollMass = kHipsMass + kSpineMass + kHeadMass + 2.0f * kArmMass + 2.0f * kLegMass;

    static CharacterRobotBehaviour* CharacterRobot(const LevelSpot& spot, Transform* parent,
                                                   const LevelPalette& palette);
    static BossRobotBehaviour* BossRobot(const LevelSpot& spot, Transform* parent, const LevelPalette& palette);
};

}  // namespace kestrel
