#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/configs/WeaponType.h"

namespace kestrel {

class Animator;
class CharacterBehaviour;
class CharacterController;
class GameObject;
class Material;
class ParticleSystem;
class Renderer;
class ShurikenBehaviour;

// An enemy with one weapon. It notices the character through its range trigger (a child
// carrying EnemyRangeBehaviour), or knows it from the start when super-aggressive, turns to
// it, closes in and attacks on a fixed cadence: melee weapons strike once within reach,
// ranged ones throw or shoot level from their start slot while the character is in range.
// Any dash that touches it kills it: it greys, is knocked back, shrinks and goes. Its
// projectiles are made with it and reused: one that has struck or flown its course waits
// inactive under the thrower for the next throw.
class EnemyBehaviour final : public Behaviour {
public:
    static constexpr float MovementSpeed = 6.0f;
    // Melee weapons reach this far, times the enemy's own scale.
    static constexpr float kMeleeReach = 1.5f;
    static constexpr float kDefaultShotDelay = 3.0f;
    // A projectile flies this far (times ProjectileSpeed) in the thrower's direction.
    static constexpr float kProjectileRange = 40.0f;
    static constexpr float kProjectileSpinSeconds = 0.15f;
    // Projectiles a thrower makes at its start; more are made only if these are all in flight.
    static constexpr int kSpareProjectiles = 2;
    static constexpr Color kDeadColor{0.22f, 0.22f, 0.22f, 1.0f};
    static constexpr float kDeathSeconds = 0.5f;
    // Added to the body's colour at the hit, fading out over kHitFlashSeconds.
    static constexpr Color kHitFlash{0.85f, 0.8f, 0.75f, 1.0f};
    static constexpr float kHitFlashSeconds = 0.18f;
    static constexpr float kKnockBackMin = 3.0f, kKnockBackMax = 6.0f;
    static constexpr float kShrinkDelay = 1.0f;

    // Set by the template.
    bool isSuperAggressive = false;
    int attackPower = 1;
    WeaponType weaponType = WeaponType::Dagger;
    // Where projectiles appear.
    Ref<GameObject> shurikenStartSlot;
    // A shuriken, or an arrow for a bow.
    Template<ShurikenBehaviour> shurikenTemplate;
    // Its material greys on death.
    Ref<Renderer> bodyRenderer;
    Ref<ParticleSystem> receiveDamageEffect;

    bool IsDead() const { return _isDead; }
    // Seconds of game time between two attacks; the events arena sets it per wave.
    float ShotDelay() const { return _shotDelay; }
    void SetShotDelay(float seconds) { _shotDelay = seconds; }
    // Scales the projectile's flight distance.
    float ProjectileSpeed() const { return _projectileSpeed; }
    void SetProjectileSpeed(float speed) { _projectileSpeed = speed; }

    CharacterBehaviour* target() const;
    bool targetInRange() const { return _targetInRange; }
    float timeOfLastShot() const { return _timeOfLastShot; }

    // Kills the enemy (once); the direction of the blow is not used.
    void ApplyDamage(const Vec3& direction);
    void OnCharacterInRange(CharacterBehaviour* character);
    // The enemy keeps chasing the same target.
    void OnCharacterOutOfRange();

    void Start() override;
    void Update() override;

protected:
    void Awake() override;

private:
    void Attack();
    void ChaseTarget(const Vec3& toTarget);
    void SetRunning(bool running);
    // After the weapon's wind-up: strikes the target, whether or not this enemy still lives.
    void Strike(const char* trigger, float delay);
    void Throw(const char* trigger, float delay, float flightSeconds, const Vec3& spinAxis);
    void LaunchProjectile(float flightSeconds, const Vec3& spinAxis);
    void DressInOwnMaterial();
    ShurikenBehaviour* TakeProjectile(Transform* slot);

    Ref<Transform> _transform;
    Ref<CharacterController> _characterController;
    Ref<Animator> _animator;
    Ref<CharacterBehaviour> _target;
    bool _targetInRange = false;
    float _timeOfLastShot = 0.0f;
    bool _isDead = false;
    float _shotDelay = kDefaultShotDelay;
    float _projectileSpeed = 1.0f;
    // Every projectile this enemy made; those inactive are free.
    std::vector<Ref<ShurikenBehaviour>> _projectiles;
    // The copy of the body's material that greys on death.
    std::shared_ptr<Material> _deathMaterial;
};

}  // namespace kestrel
