// Damage to CharacterBehaviour: hit units, thrown suit pieces, death and its result, and the
// coins a dying rival spills.
#include <algorithm>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/CloneVisual.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/combat/SparedHitPoints.h"
#include "game/behaviours/game/combat/SurvivalHud.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/modes/GameModeRules.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

constexpr float kReceiveSlowMotion = 0.35f;

constexpr float kPieceFallSeconds = 0.35f;
constexpr float kPieceFloor = -0.1f;
constexpr float kPieceShrinkDelay = 0.4f;
constexpr float kPieceShrinkSeconds = 0.5f;

constexpr float kBotSink = 1.7f;
constexpr float kBotSinkSeconds = 2.5f;
constexpr float kPlayerSink = 0.8f;
constexpr float kPlayerSinkSeconds = 1.5f;

constexpr int kMinSpilledCoins = 17;
constexpr int kMaxSpilledCoins = 22;
constexpr float kCoinStagger = 0.05f;
constexpr float kCoinSpread = 3.5f;
constexpr float kArenaInnerRadius = 10.5f;
constexpr float kCoinStartHeight = 1.0f;
constexpr float kCoinRestHeight = 0.25f;

void SetCollidersEnabled(GameObject* object, bool enabled) {
    for (Collider* collider : object->GetComponentsInChildren<Collider>(true)) collider->SetEnabled(enabled);
}

}  // namespace

void CharacterBehaviour::ApplyDamage(int attackPower) {
    if (_isDead || _shieldActivated) return;
    const GameModeRules& rules = RulesOf(_currentGameMode);
    if (rules.wavesPauseHits) {
        const SurvivalHud* hud = FindSurvivalHud();
        if (hud != nullptr && hud->IsSurvivalWaveFinished()) return;
    }
    // The dash makes a classic character untouchable; in the events modes it only thins the
    // hits out, less so with every wave.
    if (rules.dashGuard == DashGuard::Untouchable && _isAttacking) return;
    if (rules.dashGuard == DashGuard::ThinsHits && _isAttacking) {
        ++_receivedDamageWhileAttackingCount;
        if (_receivedDamageWhileAttackingCount % HitsPerDamageWhileAttacking(_currentSurvivalWave) != 0)
            return;
    }

    if (!isBot) {
        PlayHitReaction(kReceiveSlowMotion);
        PlayLocalSound(receiveDamageSfx.Get());
    }
    PlayEffect(receiveDamageEffect.Get());
    const int units = std::max(attackPower, 0) + (isBot ? 2 : 0);
    for (int unit = 0; unit < units && !_isDead; ++unit) WasteSuitPart();
}

void CharacterBehaviour::WasteSuitPart() {
    const int currentLevel =
        GameContext::Find() != nullptr ? GameContext::Current().PlayerData().CurrentLevel() : 1;
    if (SparedHitPoints::Contains(SparedHitPoints::For(currentLevel, _currentGameMode), _hitPoints)) {
        --_hitPoints;
        if (!isBot) return;
    }
    for (SuitSlot slot : ThrowOrder()) {
        if (!ThrowSuitPart(slot)) continue;
        if (auto companion = Companion(slot)) {
            if (GameObject* companionSlot = Slot(*companion)) companionSlot->SetActive(false);
        }
        return;
    }
    InitiateGameOver();
}

bool CharacterBehaviour::ThrowSuitPart(SuitSlot slot) {
    GameObject* slotObject = Slot(slot);
    if (slotObject == nullptr || !slotObject->activeSelf()) return false;
    auto* mesh = slotObject->GetComponentInChildren<MeshRenderer>(true);
    if (mesh == nullptr) return false;

    // A copy flies off from where the piece is, in the world; the piece itself stays on its
    // slot, hidden, for a later repair.
    GameObject* copy = CloneVisual(mesh->gameObject());
    slotObject->SetActive(false);
    if (copy != nullptr) {
        Transform* piece = copy->transform();
        const float r1 = Random::value();
        const float r2 = Random::Range(1.0f, 3.0f);
        const float r3 = Random::value();
        const float r4 = Random::Range(1.0f, 3.0f);
        const Vec3 from = piece->position();
        Tweens::MoveY(piece, kPieceFloor, kPieceFallSeconds).SetEase(Ease::InQuad);
        Tweens::MoveX(piece, from.x + (r1 > 0.5f ? r2 : -r2), kPieceFallSeconds).SetEase(Ease::OutQuad);
        Tweens::MoveZ(piece, from.z + (r3 > 0.5f ? r4 : -r4), kPieceFallSeconds).SetEase(Ease::OutQuad);
        const Ref<GameObject> copyRef(copy);
        Tweens::Scale(piece, 0.0f, kPieceShrinkSeconds)
            .SetDelay(kPieceShrinkDelay)
            .SetEase(Ease::InSine)
            .OnComplete([copyRef] {
                if (GameObject* go = copyRef.Get()) Object::Destroy(go);
            });
    }
    --_hitPoints;
    return true;
}

void CharacterBehaviour::InitiateGameOver() {
    if (_isDead) return;
    _isDead = true;
    if (CharacterController* controller = _characterController.Get()) controller->SetEnabled(false);
    if (Animator* animator = _animator.Get()) animator->SetBool("Falling", true);
    PlayEffect(dyingEffect.Get());

    Transform* root = transform();
    if (isBot) {
        Tweens::MoveY(root, root->position().y - kBotSink, kBotSinkSeconds)
            .SetEase(Ease::Linear)
            .OnComplete([this] {
                if (GameObject* hud = hudContainer.Get()) hud->SetActive(false);
            });
        PlayCoinsRewardAnimation();
        return;
    }
    Tweens::MoveY(root, root->position().y - kPlayerSink, kPlayerSinkSeconds).SetEase(Ease::Linear);
    ShowJoystick(false);
    if (GameContext* game = GameContext::Find()) game->Audio().Play(AudioId::CharacterDie);
    Tweens::DelayedCall(this, kDeathResultDelay, [this] { FinishAfterDeath(); });
}

void CharacterBehaviour::FinishAfterDeath() {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    if (!RulesOf(_currentGameMode).deathCompletes) {
        game->Events().RaiseLevelFailed();
        return;
    }
    // A survival run always ends as a completion with what was collected.
    UpdateMissionsProgress(false);
    const SurvivalHud* hud = FindSurvivalHud();
    const int wave = hud != nullptr ? hud->CurrentSurvivalWave() : _currentSurvivalWave;
    game->Analytics().StageFinishEventsSurvival(wave, game->PlayerData().NumberOfEventsSurvivalStarts(),
                                                "lose");
    game->Events().RaiseLevelCompleted();
}

void CharacterBehaviour::PlayCoinsRewardAnimation() {
    if (!coinTemplate) return;
    const Vec3 bot = transform()->position();
    const int count = Random::Range(kMinSpilledCoins, kMaxSpilledCoins + 1);
    for (int i = 0; i < count; ++i) {
        const float delay = kCoinStagger * static_cast<float>(i);
        Vec3 offset(Random::Range(-kCoinSpread, kCoinSpread), 0.0f, Random::Range(-kCoinSpread, kCoinSpread));
        // Coins of a rival at the edge land inside the arena.
        if (const Transform* center = _pvpArenaCenter.Get()) {
            Vec3 toCenter = center->position() - bot;
            toCenter.y = 0.0f;
            const float distance = glm::length(toCenter);
            if (distance > kArenaInnerRadius)
                offset += (distance - kArenaInnerRadius) * (toCenter / distance);
        }

        CoinBehaviour* coin = Instantiate(coinTemplate);
        if (coin == nullptr) continue;
        GameObject* coinObject = coin->gameObject();
        Transform* coinTransform = coin->transform();
        const Vec3 fullScale = coinTransform->localScale();
        coinTransform->SetLocalScale(fullScale * 0.1f);
        SetCollidersEnabled(coinObject, false);
        coinTransform->SetPosition(Vec3(bot.x, kCoinStartHeight, bot.z));

        Tweens::Scale(coinTransform, fullScale, 0.3f).SetDelay(delay);
        Tweens::MoveX(coinTransform, bot.x + offset.x, 0.5f).SetDelay(delay);
        Tweens::MoveZ(coinTransform, bot.z + offset.z, 0.5f).SetDelay(delay);
        const Ref<GameObject> coinRef(coinObject);
        Tweens::MoveY(coinTransform, kCoinRestHeight, 0.25f)
            .SetDelay(delay + 0.25f)
            .SetEase(Ease::InQuad)
            .OnComplete([coinRef] {
                if (GameObject* go = coinRef.Get()) SetCollidersEnabled(go, true);
            });
    }
}

void CharacterBehaviour::UpdateMissionsProgress(bool bossDefeated) {
    MissionsPopupBehaviour* missions = missionsPopupBehaviour.Get();
    if (missions == nullptr) return;
    const std::set<std::string> walls(_wallsDestroyedIds.begin(), _wallsDestroyedIds.end());
    missions->UpdateMissionProgress(_coinsCollected, 1, _enemiesDefeated, bossDefeated ? 1 : 0,
                                    static_cast<int>(walls.size()), _rareItemsCollected, 0, 0);
}

void CharacterBehaviour::SetSurvivalHud(Behaviour* hud) {
    _survivalHud = hud;
}

void CharacterBehaviour::SetPvpArenaCenter(Transform* center) {
    _pvpArenaCenter = center;
}

SurvivalHud* CharacterBehaviour::FindSurvivalHud() const {
    if (Behaviour* hud = _survivalHud.Get()) return dynamic_cast<SurvivalHud*>(hud);
    if (TopUIBehaviour* top = _topUIBehaviour.Get())
        return dynamic_cast<SurvivalHud*>(static_cast<Behaviour*>(top));
    return nullptr;
}

}  // namespace kestrel
