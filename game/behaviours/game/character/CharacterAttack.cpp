// The dash of CharacterBehaviour and what it does to whatever its attack range touches.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/combat/SlowMotion.h"
#include "game/behaviours/game/combat/SurvivalHud.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"
#include "game/behaviours/modes/GameModeRules.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {
namespace {

constexpr float kReachForward = 1.5f;
constexpr float kCameraGlideDelay = 0.5f;
constexpr float kCameraGlideFade = 0.35f;
constexpr float kZoomOutY = 3.0f;
constexpr float kZoomOutZ = -2.0f;
constexpr float kZoomBackDelay = 0.6f;
constexpr float kZoomBackSeconds = 1.0f;
constexpr float kHitSlowMotion = 0.3f;
constexpr float kHitReactionDelay = 0.1f;
constexpr float kBlockSpeed = 20.0f;

Vec3 Normalized(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

// The dash's own progress, shared by its animation's callbacks.
struct Dash {
    float progress = 0.0f;
    Vec3 travelled{0.0f};
};

}  // namespace

void CharacterBehaviour::Attack(const std::string& attackName) {
    (void)attackName;
    _isAttacking = true;
    Transform* root = transform();
    Tweens::Kill(root);
    Haptics::Current().Medium();

    const Vec3 target = Normalized(_lastDirection) * _attackLength;
    SlowMotion::Reset(_defaultFixedDeltaTime, _timeScaleTweens);

    // The reach sweeps ahead of the figure during the dash and snaps back when it ends.
    if (CapsuleCollider* reach = attackCollider.Get()) {
        Transform* reachTransform = reach->transform();
        Tweens::Kill(reachTransform);
        reachTransform->SetLocalPosition(Vec3(0.0f));
        const Ref<Transform> reachRef(reachTransform);
        Tweens::LocalMoveZ(reachTransform, kReachForward, kAttackSeconds)
            .SetEase(Ease::OutSine)
            .OnComplete([reachRef] {
                if (Transform* t = reachRef.Get()) t->SetLocalPosition(Vec3(0.0f));
            });
    }

    for (const Ref<ParticleSystem>& trail : _currentAttackTrails) PlayEffect(trail.Get());
    PlayEffect(_currentAttackEffect.Get());
    if (GameContext* game = GameContext::Find()) game->Audio().PlayAttackSfx();

    // The dash moves the controller by the growth of the eased progress, so walls stop it. A
    // dash started before the last one ended runs beside it; each update keeps the figure
    // attacking until both are over.
    auto dash = std::make_shared<Dash>();
    _dashTween = Tweens::ToFloat([dash] { return dash->progress; }, [dash](float p) { dash->progress = p; },
                                 1.0f, kAttackSeconds)
                     .SetEase(Ease::OutSine)
                     .SetLink(this)
                     .OnUpdate([this, dash, target] {
                         if (_isDead) return;
                         _isAttacking = true;
                         const Vec3 step = target * dash->progress - dash->travelled;
                         dash->travelled += step;
                         if (CharacterController* controller = _characterController.Get())
                             controller->Move(step);
                     })
                     .OnComplete([this] {
                         _isAttacking = false;
                         for (const Ref<ParticleSystem>& trail : _currentAttackTrails) {
                             if (ParticleSystem* effect = trail.Get()) effect->Stop();
                         }
                     });

    // The camera glides instead of jumping while the figure dashes and, outside PvP, pulls up
    // and back for a moment.
    for (const TweenHandle& tween : _cameraTweens) tween.Kill();
    _cameraTweens.clear();
    _cameraTweenDelay = kAttackSeconds;
    _cameraTweens.push_back(Tweens::ToFloat([this] { return _cameraTweenDelay; },
                                            [this](float v) { _cameraTweenDelay = v; }, 0.0f,
                                            kCameraGlideFade)
                                .SetDelay(kCameraGlideDelay)
                                .SetEase(Ease::Linear)
                                .SetLink(this));
    if (RulesOf(_currentGameMode).dashZoomsOut) {
        _cameraCorrectionY = kZoomOutY;
        _cameraCorrectionZ = kZoomOutZ;
        _cameraTweens.push_back(Tweens::ToFloat([this] { return _cameraCorrectionY; },
                                                [this](float v) { _cameraCorrectionY = v; }, 0.0f,
                                                kZoomBackSeconds)
                                    .SetDelay(kZoomBackDelay)
                                    .SetEase(Ease::InOutSine)
                                    .SetLink(this));
        _cameraTweens.push_back(Tweens::ToFloat([this] { return _cameraCorrectionZ; },
                                                [this](float v) { _cameraCorrectionZ = v; }, 0.0f,
                                                kZoomBackSeconds)
                                    .SetDelay(kZoomBackDelay)
                                    .SetEase(Ease::InOutSine)
                                    .SetLink(this));
    }
}

bool CharacterBehaviour::InFront(const Vec3& position) const {
    const Transform* model = Model();
    return glm::dot(model->forward(), position - model->position()) >= 0.0f;
}

void CharacterBehaviour::OnEnemyInRange(EnemyBehaviour* enemy) {
    if (!_isAttacking || enemy == nullptr || enemy->IsDead()) return;
    const Vec3 enemyPosition = enemy->transform()->position();
    if (!InFront(enemyPosition)) return;
    enemy->ApplyDamage(_lastDirection);
    ++_enemiesDefeated;

    if (RulesOf(_currentGameMode).killsPay) {
        ++_coinsCollected;
        if (_enemiesDefeated % 3 == 0) ++_gemsCollected;
        if (SurvivalHud* hud = FindSurvivalHud())
            hud->UpdateSurvivalEventBars(_coinsCollected, _gemsCollected, enemyPosition);
    }
    if (isBot) return;
    const float now = Time::time();
    if (now - _timeOfLastHit <= kHitSoundGap) return;
    if (GameContext* game = GameContext::Find()) game->Audio().PlayPunchSfx();
    _timeOfLastHit = now;
    Tweens::DelayedCall(this, kHitReactionDelay, [this] { PlayHitReaction(kHitSlowMotion); });
}

void CharacterBehaviour::OnObstacleInRange(ObstacleBehaviour* obstacle) {
    if (!_isAttacking || obstacle == nullptr) return;
    const Vec3 n = Normalized(_lastDirection);
    const float r = Random::value();
    if (Rigidbody* body = obstacle->GetComponent<Rigidbody>())
        body->SetVelocity(Vec3(n.x * kBlockSpeed, (n.y + r) * kBlockSpeed, n.z * kBlockSpeed));
    if (Transform* wall = obstacle->transform()->parent())
        _wallsDestroyedIds.push_back(wall->gameObject()->name());
}

void CharacterBehaviour::OnCharacterEnemyInRange(CharacterBehaviour* enemy) {
    if (!_isAttacking || enemy == nullptr || enemy->IsDead()) return;
    if (!InFront(enemy->transform()->position())) return;
    enemy->ApplyDamage(1);

    const float now = Time::time();
    if (now - _timeOfLastHit <= kHitSoundGap) return;
    _timeOfLastHit = now;
    const bool audio = GameContext::Find() != nullptr;
    if (isBot) {
        if (audio) GameContext::Current().Audio().Play(AudioId::BotPunch);
        return;
    }
    if (audio) GameContext::Current().Audio().PlayPunchSfx();
    if (!dealDamagePvpFxs.empty()) {
        const int pick = Random::Range(0, static_cast<int>(dealDamagePvpFxs.size()));
        PlayEffect(dealDamagePvpFxs[static_cast<std::size_t>(pick)].Get());
    }
    Tweens::DelayedCall(this, kHitReactionDelay, [this] { PlayHitReaction(kHitSlowMotion); });
}

void CharacterBehaviour::PlayHitReaction(float factor) {
    SlowMotion::React(factor, _defaultFixedDeltaTime, _timeScaleTweens);
}

}  // namespace kestrel
