// The bonuses a character takes between two survival waves.
#include "game/behaviours/game/character/CharacterCombat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/CharacterMovement.h"
#include "game/behaviours/game/character/CharacterPickups.h"
#include "game/behaviours/game/combat/SurvivalHud.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {
namespace {

constexpr int kExtraGems = 30;
constexpr int kExtraCoins = 90;
// Multiplies the scale the character has at that moment, so repeated bonuses compound: 1.0 grows
// to 1.5, and a second one taken after that to 2.25.
constexpr float kBiggerFactor = 1.5f;
constexpr float kBiggerSeconds = 2.0f;
constexpr float kLongKickLength = 8.0f;
constexpr float kBonusSpeed = 13.5f;
constexpr int kExtraHitPoints = 30;

}  // namespace

// Cases that end in break share the tail, which plays the chosen effect and sound. Gems and coins
// return early, since they only change a counter and its label, and an unlisted type returns
// without doing anything.
void CharacterCombat::ApplySurvivalReward(SurvivalRewardType rewardType) {
    CharacterBehaviour& character = Character();
    CharacterPickups& pickups = character.Pickups();
    // May be null, so the counters are raised first and the labels are refreshed only when there
    // is a HUD.
    SurvivalHud* hud = character.FindSurvivalHud();
    ParticleSystem* effect = nullptr;
    AudioId sound = AudioId::RobotAssembled;
    switch (rewardType) {
        case SurvivalRewardType::RestoreSuit:
            effect = character.restoreSuitEffect.Get();
            character.RepairWholeSuit();
            break;
        case SurvivalRewardType::ExtraGems:
            pickups.AddGems(kExtraGems);
            // The label gets the total after the addition, not the 30 just granted.
            if (hud != nullptr) hud->UpdateGemsBonusLabel(pickups.GemsCollected());
            return;
        case SurvivalRewardType::ExtraCoins:
            pickups.AddCoins(kExtraCoins);
            if (hud != nullptr) hud->UpdateCoinsBonusLabel(pickups.CoinsCollected());
            return;
        case SurvivalRewardType::BecomeBigger: {
            effect = character.becomeBiggerEffect.Get();
            // Not a tween on the transform: the next dash kills those, and the growth must
            // not stop half-way.
            const Ref<Transform> root(transform());
            // Only x is read and the result goes to all three axes, so the growth ends in a
            // uniform scale.
            const float size = kBiggerFactor * transform()->localScale().x;
            Tweens::ToVec3(
                [root] {
                    // The tween outlives this call, so both lambdas look the transform up through
                    // the Ref on every step instead of keeping a raw pointer.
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
            effect = character.longKickEffect.Get();
            // Assigned, not added: a second long kick leaves the length at 8. The speed bonus
            // works the same way, while extra hit points add up.
            _attackLength = kLongKickLength;
            break;
        case SurvivalRewardType::Speed:
            effect = character.speedEffect.Get();
            character.Movement().SetMovementSpeed(kBonusSpeed);
            break;
        case SurvivalRewardType::IncreaseHp:
            effect = character.increaseHpEffect.Get();
            _hitPoints += kExtraHitPoints;
            break;
        case SurvivalRewardType::Shield:
            effect = character.shieldEffect.Get();
            sound = AudioId::ApplyHelmet;
            _shieldActivated = true;
            // A second shield lasts its own full time.
            _shieldCall.Kill();
            // With the earlier call still pending, its callback would clear the flag while the
            // newer shield was running.
            _shieldCall = Tweens::DelayedCall(this, CharacterBehaviour::kShieldSeconds, [this] {
                _shieldActivated = false;
                // The flag and the visible shield end together; the effect is looked up again
                // because it may be gone by then.
                if (ParticleSystem* shield = Character().shieldEffect.Get()) shield->gameObject()->SetActive(false);
            });
            break;
        default: return;
    }
    character.PlayEffect(effect);
    if (GameContext* game = GameContext::Find()) game->Audio().Play(sound);
}

}  // namespace kestrel
