#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace kestrel {

class AnimatorController;
class CharacterBehaviour;
class Transform;

// The player's character figure: a body of primitives that the renderer poses by its limb
// names, the eighteen suit slots, a two-material body (skin, underwear), the character
// controller, the pick-up trigger, the attack reach, the animator with its states, the
// effects and the name plate.
//
// The root stands on its feet at its origin and faces +Z (the way it walks out); the model
// starts turned round to face the garage's table. In model space the figure faces +Z and
// its left side is at -X. Below the root:
//   "Model" (Animator, turns) / "Hips" / "Spine" / "Head", "LeftArm" / "LeftForearm", ...
//
// Where a suit piece sits: ApplyItem puts a piece at its slot's origin with the slot's
// orientation and scale 1, so pieces are modelled around their own origin, the figure facing
// +Z. The slot heights below are for the figure standing in its rest pose (metres above the
// feet); paired slots sit at -x (left) and +x (right).
class CharacterContent {
public:
    static constexpr const char* kObjectName = "Character";
    static constexpr const char* kModelName = "Model";

    // Joints.
    static constexpr Vec3 kHips{0.0f, 1.0f, 0.0f};
    static constexpr Vec3 kSpine{0.0f, 1.1f, 0.0f};
    static constexpr Vec3 kHead{0.0f, 1.85f, 0.0f};
    static constexpr Vec3 kLeftArm{-0.34f, 1.7f, 0.0f};
    static constexpr Vec3 kLeftForearm{-0.34f, 1.34f, 0.0f};
    static constexpr Vec3 kLeftLeg{-0.15f, 0.95f, 0.0f};
    static constexpr Vec3 kLeftShin{-0.15f, 0.5f, 0.0f};

    // Slots (the right-hand ones mirror x). Suggested piece sizes in brackets (w x h x d).
    static constexpr Vec3 kTorsoSlot{0.0f, 1.42f, 0.0f};          // chest and belly [0.62 x 0.7 x 0.4]
    static constexpr Vec3 kElementSlot{0.0f, 1.5f, 0.24f};        // in front of the chest [0.25]
    static constexpr Vec3 kHelmetSlot{0.0f, 2.05f, 0.0f};         // around the head [0.5 x 0.5 x 0.5]
    static constexpr Vec3 kHelmetCapSlot{0.0f, 2.3f, 0.0f};       // on top of the helmet [0.3 x 0.15 x 0.3]
    static constexpr Vec3 kLeftShoulderSlot{-0.34f, 1.7f, 0.0f};  // shoulder pad [0.3 x 0.22 x 0.3]
    static constexpr Vec3 kLeftElbowSlot{-0.34f, 1.34f, 0.0f};    // elbow guard [0.2 x 0.2 x 0.2]
    static constexpr Vec3 kLeftHandSlot{-0.34f, 0.98f, 0.0f};     // glove, wrist up [0.2 x 0.22 x 0.2]
    static constexpr Vec3 kLeftFingersSlot{-0.34f, 0.88f, 0.0f};  // fingers below the glove [0.18 x 0.1 x 0.18]
    static constexpr Vec3 kLeftHipSlot{-0.15f, 0.83f, 0.0f};      // thigh plate [0.24 x 0.3 x 0.26]
    static constexpr Vec3 kLeftKneeSlot{-0.15f, 0.5f, 0.0f};      // knee guard [0.2 x 0.2 x 0.22]
    static constexpr Vec3 kLeftFootSlot{-0.15f, 0.08f, 0.06f};    // boot, sole at y 0 [0.22 x 0.16 x 0.36]

    // Builds the figure under `parent` (or as a scene root) and returns its character.
    static CharacterBehaviour* Build(Transform* parent);

    // The states "Idle" (default), "Running", "Attack1".."Attack5", "Ready" (after an
    // attack), "Victory", "Dance" and "Fall", driven by the bools "Running", "Attack1".."Attack5",
    // "Idle", "Victory", "Dance" and "Falling". The idle clip fires "BoredAnimationEvent".
    static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace kestrel
