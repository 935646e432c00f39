// The bonuses CharacterBehaviour takes between two survival waves.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/combat/SurvivalHud.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {
namespace {

constexpr int kExtraGems = 30;
constexpr int kExtraCoins = 90;
constexpr float kBiggerFactor = 1.5f;
constexpr float kBiggerSeconds = 2.0f;
constexpr float kLongKickLength = 8.0f;
constexpr float kBonusSpeed = 13.5f;
constexpr int kExtraHitPoints = 30;

}  // namespace

void CharacterBehaviour::ApplySurvivalReward(SurvivalRewardType rewardType) {
    SurvivalHud* hud = FindSurvivalHud();
    ParticleSystem* effect = nullptr;
    AudioId sound = AudioId::RobotAssembled;
    switch (rewardType) {
        case SurvivalRewardType::RestoreSuit:
            effect = restoreSuitEffect.Get();
            RepairWholeSuit();
            break;
        case SurvivalRewardType::ExtraGems:
            _gemsCollected += kExtraGems;
            if (hud != nullptr) hud->UpdateGemsBonusLabel(_gemsCollected);
            return;
        case SurvivalRewardType::ExtraCoins:
            _coinsCollected += kExtraCoins;
            if (hud != nullptr) hud->UpdateCoinsBonusLabel(_coinsCollected);
            return;
        case SurvivalRewardType::BecomeBigger: {
            effect = becomeBiggerEffect.Get();
            // Not a tween on the transform: the next dash kills those, and the growth must
            // not stop half-way.
            const Ref<Transform> root(transform());
            const float size = kBiggerFactor * transform()->localScale().x;
            Tweens::ToVec3(
                [root] {
                    const Transform* t = root.Get();
                    return t != nullptr ? t->localScale() : Vec3(1.0f);
                },
                [root](Vec3 scale) {
                    if (Transform* t = root.Get()) t->SetLocalScale(scale);
                },
                Vec3(size), kBiggerSeconds)
                .SetLink(this);
            break;
        }
        case SurvivalRewardType::LongKick:
            effect = longKickEffect.Get();
            _attackLength = kLongKickLength;
            break;
        case SurvivalRewardType::Speed:
            effect = speedEffect.Get();
            _movementSpeed = kBonusSpeed;
            break;
        case SurvivalRewardType::IncreaseHp:
            effect = increaseHpEffect.Get();
            _hitPoints += kExtraHitPoints;
            break;
        case SurvivalRewardType::Shield:
            effect = shieldEffect.Get();
            sound = AudioId::ApplyHelmet;
            _shieldActivated = true;
            // A second shield lasts its own full time.
            _shieldCall.Kill();
            _shieldCall = Tweens::DelayedCall(this, kShieldSeconds, [this] {
                _shieldActivated = false;
                if (ParticleSystem* shield = shieldEffect.Get()) shield->gameObject()->SetActive(false);
            });
            break;
        default:
            return;
    }
    PlayEffect(effect);
    if (GameContext* game = GameContext::Find()) game->Audio().Play(sound);
}

}  // namespace kestrel
