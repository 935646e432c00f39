/*
 * Runs an enemy that faces, chases and attacks the character until a single hit kills it.
 * Super-aggressive enemies find their target in Start, others get it from OnCharacterInRange;
 * Update then closes the distance or, once the delay between shots has passed, calls Attack.
 * Attack starts the animation and leaves the blow or the throw to a delayed call. Projectiles come
 * from a pool filled in Start and are retired when their flight ends. ApplyDamage sets _isDead,
 * which halts Update and throws still pending, and destroys the object after the death animation.
 */
#include "game/behaviours/game/level/EnemyBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/enemies/EnemyWeapons.h"
#include "game/behaviours/game/enemies/ShurikenBehaviour.h"

namespace kestrel {
namespace {

// Vectors too short to have a usable direction give zero instead of a division by almost nothing,
// so an enemy standing on its target does not move. (0, 3, 4) has length 5 and gives (0, 0.6,
// 0.8).
Vec3 Normalized(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

}  // namespace

CharacterBehaviour* EnemyBehaviour::target() const { return _target.Get(); }

void EnemyBehaviour::Awake() {
    _transform = transform();
    _characterController = GetComponent<CharacterController>();
    _animator = GetComponentInChildren<Animator>(true);
}

void EnemyBehaviour::Start() {
    // With a target from the start, such an enemy gives chase at once; the others stand still
    // until the character first comes into range.
    if (isSuperAggressive) _target = FindObjectOfType<CharacterBehaviour>();
    DressInOwnMaterial();
    // Spares are made with the level, so that a throw usually finds one ready instead of creating
    // it in the middle of a fight.
    if (GameObject* slot = shurikenStartSlot.Get(); slot != nullptr && shurikenTemplate) {
        _projectiles.reserve(kSpareProjectiles * 2);
        for (int i = 0; i < kSpareProjectiles; ++i) {
            if (ShurikenBehaviour* spare = Instantiate(shurikenTemplate, slot->transform())) {
                spare->SetHome(transform());
                spare->Retire();
                _projectiles.emplace_back(spare);
            }
        }
    }
}

ShurikenBehaviour* EnemyBehaviour::TakeProjectile(Transform* slot) {
    for (const Ref<ShurikenBehaviour>& ref : _projectiles) {
        ShurikenBehaviour* spare = ref.Get();
        // An inactive projectile is a free one; those in flight are active and stay in the list,
        // to be found again once retired.
        if (spare == nullptr || spare->gameObject()->activeSelf()) continue;
        spare->Launch(slot);
        return spare;
    }
    // All spares are in the air, so the pool grows by one. Entries whose projectile has been
    // destroyed are dropped here, outside the loop above, because erasing there would upset its
    // iteration.
    std::erase_if(_projectiles, [](const Ref<ShurikenBehaviour>& ref) { return ref.IsNull(); });
    ShurikenBehaviour* made = Instantiate(shurikenTemplate, slot);
    if (made == nullptr) return nullptr;
    made->SetHome(transform());
    _projectiles.emplace_back(made);
    return made;
}

void EnemyBehaviour::DressInOwnMaterial() {
    // Its own copy, so the other enemies keep the shared colour when this one greys; every part
    // dressed in the body's material wears the copy. Made with the level, not at the fatal hit.
    Renderer* body = bodyRenderer.Get();
    // Makes repeated calls harmless: once the body wears its own copy, there is nothing left to
    // do.
    if (body == nullptr || body->IsOwnMaterial(0)) return;
    // The shared material has to be read before the copy is made, as it is what the loop below
    // compares each part's materials with.
    const std::shared_ptr<Material> shared = body->sharedMaterial(0);
    const std::shared_ptr<Material> own = body->material(0);
    if (shared == nullptr || own == nullptr) return;
    for (Renderer* part : gameObject()->GetComponentsInChildren<Renderer>(true)) {
        for (std::size_t i = 0; i < part->materialCount(); ++i) {
            if (part->sharedMaterial(i) == shared) part->SetSharedMaterial(own, i);
        }
    }
}

void EnemyBehaviour::SetRunning(bool running) {
    if (Animator* animator = _animator.Get()) animator->SetBool("Running", running);
}

void EnemyBehaviour::Update() {
    CharacterBehaviour* character = _target.Get();
    if (character == nullptr || _isDead || character->IsDead()) {
        SetRunning(false);
        return;
    }
    Transform* self = transform();
    const Vec3 targetPosition = character->transform()->position();
    self->LookAt(targetPosition);
    const Vec3 toTarget = targetPosition - self->position();
    // The delay is counted from the start of the previous attack, not from the moment its blow or
    // projectile landed.
    const bool ready = Time::time() - _timeOfLastShot >= _shotDelay;

    if (!EnemyWeapons::Of(weaponType).thrown()) {
        // The reach grows with the figure: an enemy scaled to 2 strikes from twice as far as one
        // at 1.
        if (glm::length(toTarget) > kMeleeReach * self->localScale().x) {
            ChaseTarget(toTarget);
            return;
        }
        SetRunning(false);
        if (ready) Attack();
        return;
    }
    // For throwers the range is the one reported by OnCharacterInRange and OnCharacterOutOfRange,
    // not a distance measured here.
    if (_targetInRange) {
        SetRunning(false);
        if (ready) Attack();
        return;
    }
    // Out of range, a thrower follows the character until it is in range again.
    if (glm::length(toTarget) > kMeleeReach * self->localScale().x) {
        ChaseTarget(toTarget);
    } else {
        SetRunning(true);
    }
}

void EnemyBehaviour::ChaseTarget(const Vec3& toTarget) {
    // The direction has length 1, so the pace does not depend on the distance: at a speed of 3, a
    // frame of 0.02 s moves the enemy 0.06.
    if (CharacterController* controller = _characterController.Get())
        controller->Move(Normalized(toTarget) * Time::deltaTime() * MovementSpeed);
    SetRunning(true);
}

void EnemyBehaviour::Attack() {
    _timeOfLastShot = Time::time();
    const EnemyWeapon& weapon = EnemyWeapons::Of(weaponType);
    if (weapon.thrown()) {
        Throw(weapon.attackTrigger, weapon.hitDelay, weapon.flightSeconds, weapon.spin);
    } else {
        Strike(weapon.attackTrigger, weapon.hitDelay);
    }
}

void EnemyBehaviour::Strike(const char* trigger, float delay) {
    if (Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
    // The blow lands without a distance check, even if this enemy was killed in its wind-up.
    Tweens::DelayedCall(this, delay, [this] {
        // The target is looked up when the blow lands, so one that has gone by then is simply not
        // hit.
        if (CharacterBehaviour* character = _target.Get()) character->ApplyDamage(attackPower);
    });
}

void EnemyBehaviour::Throw(const char* trigger, float delay, float flightSeconds, const Vec3& spinAxis) {
    if (Animator* animator = _animator.Get()) {
        animator->SetBool("Running", false);
        animator->SetTrigger(trigger);
    }
    Tweens::DelayedCall(this, delay, [this, flightSeconds, spinAxis] {
        // Unlike a blow in Strike, a throw is called off if the enemy dies during the wind-up. The
        // flight time and axis are captured by value, since the arguments are gone by the time
        // this runs.
        if (!_isDead) LaunchProjectile(flightSeconds, spinAxis);
    });
}

void EnemyBehaviour::LaunchProjectile(float flightSeconds, const Vec3& spinAxis) {
    GameObject* slot = shurikenStartSlot.Get();
    CharacterBehaviour* character = _target.Get();
    if (slot == nullptr || character == nullptr || !shurikenTemplate) return;
    ShurikenBehaviour* projectile = TakeProjectile(slot->transform());
    if (projectile == nullptr) return;
    Transform* flying = projectile->transform();
    // Detached with its world position kept, so that the projectile no longer follows the hand;
    // the start point below is read from there.
    flying->SetParent(nullptr, true);

    if (auto* mesh = projectile->GetComponentInChildren<MeshRenderer>(true)) {
        Tweens::LocalRotate(mesh->transform(), spinAxis, kProjectileSpinSeconds, RotateMode::LocalAxisAdd)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    }
    const Vec3 start = flying->position();
    // The direction is normalised with its height still in it, so a height difference shortens the
    // level path. For an offset of (3, 4, 0) it is (0.6, 0.8, 0), and the projectile covers 0.6 of
    // the reach along x.
    const Vec3 n = Normalized(character->transform()->position() - start);
    const float reach = kProjectileRange * _projectileSpeed;
    // Level at the slot's height: a character above or below it can be missed.
    const Vec3 destination = start + Vec3(n.x * reach, 0.0f, n.z * reach);
    projectile->SetDestination(destination);
    // The projectile may be destroyed in flight, so the end of the flight checks a reference
    // before retiring it.
    const Ref<ShurikenBehaviour> flown(projectile);
    Tweens::Move(flying, destination, flightSeconds).SetEase(Ease::OutSine).OnComplete([flown] {
        if (ShurikenBehaviour* p = flown.Get()) p->Retire();
    });
}

void EnemyBehaviour::OnCharacterInRange(CharacterBehaviour* character) {
    if (character == nullptr) return;
    _target = character;
    _targetInRange = true;
}

// The target is kept, which is what lets a thrower run after a character that has left its range.
void EnemyBehaviour::OnCharacterOutOfRange() { _targetInRange = false; }

void EnemyBehaviour::ApplyDamage(const Vec3&) {
    // There is no health to count down: the first hit is fatal, and later ones must not start the
    // death animations again.
    if (_isDead) return;
    _isDead = true;
    // Switched off so that the controller takes no part while the animation below pushes the body
    // back.
    if (CharacterController* controller = _characterController.Get()) controller->SetEnabled(false);
    if (ParticleSystem* effect = receiveDamageEffect.Get()) effect->Play();
    if (Animator* animator = _animator.Get()) animator->SetBool("Falling", true);

    // Does nothing if Start has already made the copy; it covers an enemy hit before that.
    DressInOwnMaterial();
    if (Renderer* body = bodyRenderer.Get()) {
        // The body (and the tweens, which die with it) keep the material alive.
        _deathMaterial = body->material(0);
        if (Material* material = _deathMaterial.get()) {
            Tweens::ToColor([material] { return material->color(); }, [material](Color c) { material->SetColor(c); },
                            kDeadColor, kDeathSeconds)
                .SetTarget(body);
            // The hit flashes white on the figure and fades within a few frames.
            const Color glow = material->emissionColor();
            material->SetEmissionColor(kHitFlash);
            Tweens::ToColor([material] { return material->emissionColor(); },
                            [material](Color c) { material->SetEmissionColor(c); }, glow, kHitFlashSeconds)
                .SetTarget(body);
        }
    }
    Transform* self = transform();
    if (CharacterBehaviour* character = _target.Get()) {
        const Vec3 position = self->position();
        // This vector points towards the character, so subtracting it below pushes the enemy back.
        // With the enemy at x 0, the character at x 5 and a distance of 2, the enemy ends at x -2.
        const Vec3 away = Normalized(character->transform()->position() - position);
        const float distance = Random::Range(kKnockBackMin, kKnockBackMax);
        Tweens::Move(self, position - away * distance, kDeathSeconds);
    }
    const Ref<GameObject> object(gameObject());
    // The object is destroyed only when the shrinking ends, kShrinkDelay plus kDeathSeconds after
    // the hit; the reference covers the case that something else removes it sooner.
    Tweens::Scale(self, 0.0f, kDeathSeconds).SetDelay(kShrinkDelay).OnComplete([object] {
        if (GameObject* go = object.Get()) Object::Destroy(go);
    });
}

}  // namespace kestrel
