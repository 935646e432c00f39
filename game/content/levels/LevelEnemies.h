#pragma once

#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "game/configs/WeaponType.h"

namespace kestrel {

class AnimatorController;
class EnemyBehaviour;
class ShurikenBehaviour;
class Transform;
struct LevelPalette;

// The enemies and their projectiles, drawn with primitives.
//
// An enemy's tree ("Enemy" is the root, facing +z, its feet at the origin):
//   Enemy              CharacterController, EnemyBehaviour
//     Model            Animator (Controller()); a figure with the limbs the renderer poses:
//                      Hips/Spine/Head, Spine/LeftArm/LeftForearm, Hips/LeftLeg/LeftShin, ... The
//                      torso ("Spine/Torso") is the body renderer; every part in the weapon's
//                      colour wears the same material and greys with it. The weapon hangs from
//                      the right hand (RightForearm/Hand/<Weapon>).
//     ShurikenStartSlot  where projectiles appear, at chest height in front of the right hand
//     Range            EnemyRangeBehaviour with its sphere trigger
//     ReceiveDamageEffect
//
// A projectile's tree: the root carries ShurikenBehaviour and a trigger; its first drawn child
// ("Mesh") is what spins in flight.
class LevelEnemies {
public:
    struct Options {
        WeaponType weaponType = WeaponType::Dagger;
        bool superAggressive = false;
        int attackPower = 1;
        // Metres within which the enemy notices the character, whatever its scale.
        float range = 8.0f;
        float scale = 1.0f;
    };

    static constexpr float kHeight = 1.8f;
    static constexpr float kRadius = 0.4f;

    // State names: "Idle", "Running", "ShurikenAttack", "BowAttack", "DaggerAttack",
    // "HammerAttack", "Fall". Parameters: the bools "Running" and "Falling", the triggers
    // "ShurikenThrow", "BowAttack", "DaggerAttack" and "HammerAttack".
    static std::shared_ptr<const AnimatorController> Controller();

    static EnemyBehaviour* Build(const Options& options, Transform* parent, const LevelPalette& palette);
    // "Enemy_<weapon>": a plain enemy of that weapon, for the arenas that spawn enemies.
    static std::shared_ptr<const Template<EnemyBehaviour>> MakeTemplate(WeaponType weaponType);

    // A shuriken (for the shuriken weapon) or an arrow (for the bow).
    static Template<ShurikenBehaviour> ProjectileTemplate(WeaponType weaponType, const LevelPalette& palette);
};

}  // namespace kestrel
