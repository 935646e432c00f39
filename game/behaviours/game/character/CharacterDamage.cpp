// Damage to a character: hit units, thrown suit pieces, death and its result, and the coins a
// dying rival spills.
#include "game/behaviours/game/character/CharacterCombat.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/combat/HitFlash.h"
#include "game/behaviours/game/combat/SparedHitPoints.h"
#include "game/behaviours/game/combat/SurvivalHud.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/modes/GameModeRules.h"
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

// A hit passes its filters in order: death or shield, a finished wave, then the dash. Only a hit
// that reaches the dash filter raises the tally kept there. What remains is split into units, and
// WasteSuitPart handles them one at a time.
void CharacterCombat::ApplyDamage(int attackPower) {
    CharacterBehaviour& character = Character();
    if (character.IsDead() || _shieldActivated) return;
    const GameModeRules& rules = RulesOf(character.CurrentGameMode());
    if (rules.wavesPauseHits) {
        const SurvivalHud* hud = character.FindSurvivalHud();
        if (hud != nullptr && hud->IsSurvivalWaveFinished()) return;
    }
    // The dash makes a classic character untouchable; in the events modes it only thins the
    // hits out, less so with every wave.
    if (rules.dashGuard == DashGuard::Untouchable && _isAttacking) return;
    if (rules.dashGuard == DashGuard::ThinsHits && _isAttacking) {
        ++_receivedDamageWhileAttackingCount;
        // Were the divisor 3, the third, sixth and ninth hits taken while dashing would get
        // through. The tally is not reset here, so it carries on from one dash to the next.
        if (_receivedDamageWhileAttackingCount % HitsPerDamageWhileAttacking(character.CurrentSurvivalWave()) != 0)
            return;
    }

    if (!character.isBot) {
        PlayHitReaction(kReceiveSlowMotion);
        character.PlayLocalSound(character.receiveDamageSfx.Get());
    }
    character.PlayEffect(character.receiveDamageEffect.Get());
    HitFlash::Play(character.gameObject());
    // An attack power of 1 costs the player one unit and a bot three. Negative power counts as
    // zero, which still costs a bot two. The loop ends early once a unit has killed the character.
    const int units = std::max(attackPower, 0) + (character.isBot ? 2 : 0);
    for (int unit = 0; unit < units && !character.IsDead(); ++unit) WasteSuitPart();
}

// Spends one unit of damage. Death comes when no slot in the throw order has a piece left to
// throw, not when the hit points reach a certain number.
void CharacterCombat::WasteSuitPart() {
    const CharacterBehaviour& character = Character();
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    const int currentLevel = profile != nullptr ? profile->CurrentLevel() : 1;
    // On a spared count the player loses only the point and keeps the suit. A bot goes on to lose
    // a piece as well, so the same unit takes two points from it, the second in ThrowSuitPart.
    if (SparedHitPoints::Contains(SparedHitPoints::For(currentLevel, character.CurrentGameMode()), _hitPoints)) {
        --_hitPoints;
        if (!character.isBot) return;
    }
    for (SuitSlot slot : SuitSlots::ThrowOrder()) {
        if (!ThrowSuitPart(slot)) continue;
        // The companion slot is switched off along with the thrown piece, without a flying copy or
        // a hit point of its own.
        if (auto companion = SuitSlots::Companion(slot)) {
            if (GameObject* companionSlot = character.Slot(*companion)) companionSlot->SetActive(false);
        }
        return;
    }
    InitiateGameOver();
}

void CharacterCombat::PrepareFlyingPieces() { _flyingPieces.Prepare(Character()); }

void CharacterCombat::OnDestroy() { _flyingPieces.Clear(); }

// A false result leaves the slot and the hit points untouched, so the caller can try the next
// slot. When no copy could be launched the piece is still hidden, the point still spent and the
// result true.
bool CharacterCombat::ThrowSuitPart(SuitSlot slot) {
    GameObject* slotObject = Character().Slot(slot);
    if (slotObject == nullptr || !slotObject->activeSelf()) return false;
    auto* mesh = slotObject->GetComponentInChildren<MeshRenderer>(true);
    if (mesh == nullptr) return false;

    // A copy flies off from where the piece is, in the world; the piece itself stays on its
    // slot, hidden, for a later repair.
    GameObject* copy = _flyingPieces.Launch(mesh->gameObject());
    slotObject->SetActive(false);
    if (copy != nullptr) {
        Transform* piece = copy->transform();
        const float r1 = Random::value();
        const float r2 = Random::Range(1.0f, 3.0f);
        const float r3 = Random::value();
        const float r4 = Random::Range(1.0f, 3.0f);
        const Vec3 from = piece->position();
        Tweens::MoveY(piece, kPieceFloor, kPieceFallSeconds).SetEase(Ease::InQuad);
        // Each axis draws its own side and a distance of 1 to 3, so a piece at x 2 with r1 at 0.7
        // and r2 at 1.5 lands at 3.5. The drift slows while the fall speeds up, which bends the
        // path into an arc.
        Tweens::MoveX(piece, from.x + (r1 > 0.5f ? r2 : -r2), kPieceFallSeconds).SetEase(Ease::OutQuad);
        Tweens::MoveZ(piece, from.z + (r3 > 0.5f ? r4 : -r4), kPieceFallSeconds).SetEase(Ease::OutQuad);
        const Ref<GameObject> copyRef(copy);
        const Ref<CharacterCombat> self(this);
        // The shrink waits 0.4 s, just past the 0.35 s fall, and ends 0.9 s after the throw. Copy
        // and character may both be gone by then, so the callback holds them by Ref.
        Tweens::Scale(piece, 0.0f, kPieceShrinkSeconds)
            .SetDelay(kPieceShrinkDelay)
            .SetEase(Ease::InSine)
            .OnComplete([copyRef, self] {
                GameObject* go = copyRef.Get();
                if (go == nullptr) return;
                CharacterCombat* combat = self.Get();
                // The copy goes back to the flying pieces if they accept it. If they refuse, or
                // the character no longer exists, it is destroyed here so that it does not stay in
                // the scene.
                if (combat == nullptr || !combat->_flyingPieces.Land(go)) Object::Destroy(go);
            });
    }
    --_hitPoints;
    return true;
}

void CharacterCombat::InitiateGameOver() {
    CharacterBehaviour& character = Character();
    if (character.IsDead()) return;
    // Setting the flag first makes a second call return at the check above, and it also ends the
    // unit loop in ApplyDamage.
    character.SetDead(true);
    if (CharacterController* controller = character.Controller()) controller->SetEnabled(false);
    if (Animator* animator = character.animator()) animator->SetBool("Falling", true);
    character.PlayEffect(character.dyingEffect.Get());

    Transform* root = transform();
    // A bot's death only sinks the body, hides its HUD once the sinking ends and spills coins. It
    // returns before the joystick, the sound and the level result, which belong to the player.
    if (character.isBot) {
        Tweens::MoveY(root, root->position().y - kBotSink, kBotSinkSeconds).SetEase(Ease::Linear).OnComplete([this] {
            if (GameObject* hud = Character().hudContainer.Get()) hud->SetActive(false);
        });
        PlayCoinsRewardAnimation();
        return;
    }
    Tweens::MoveY(root, root->position().y - kPlayerSink, kPlayerSinkSeconds).SetEase(Ease::Linear);
    character.ShowJoystick(false);
    if (GameContext* game = GameContext::Find()) game->Audio().Play(AudioId::CharacterDie);
    Tweens::DelayedCall(this, CharacterBehaviour::kDeathResultDelay, [this] { FinishAfterDeath(); });
}

// Turns the player's death into the level's result, which the mode's rules decide: either a
// failure straight away, or a completion after missions and analytics have been brought up to
// date.
void CharacterCombat::FinishAfterDeath() {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    CharacterBehaviour& character = Character();
    if (!RulesOf(character.CurrentGameMode()).deathCompletes) {
        game->Events().RaiseLevelFailed();
        return;
    }
    // A survival run always ends as a completion with what was collected.
    character.UpdateMissionsProgress(false);
    const SurvivalHud* hud = character.FindSurvivalHud();
    // The HUD's wave is preferred, and the character's own count stands in when there is no HUD.
    const int wave = hud != nullptr ? hud->CurrentSurvivalWave() : character.CurrentSurvivalWave();
    game->Analytics().StageFinishEventsSurvival(wave, game->PlayerData().NumberOfEventsSurvivalStarts(), "lose");
    game->Events().RaiseLevelCompleted();
}

void CharacterCombat::PlayCoinsRewardAnimation() {
    const CharacterBehaviour& character = Character();
    if (!character.coinTemplate) return;
    const Vec3 bot = transform()->position();
    // The + 1 makes 22 a possible count. With 0.05 s between coins, the last of 22 sets off after
    // 1.05 s.
    const int count = Random::Range(kMinSpilledCoins, kMaxSpilledCoins + 1);
    for (int i = 0; i < count; ++i) {
        const float delay = kCoinStagger * static_cast<float>(i);
        Vec3 offset(Random::Range(-kCoinSpread, kCoinSpread), 0.0f, Random::Range(-kCoinSpread, kCoinSpread));
        // Coins of a rival at the edge land inside the arena.
        if (const Transform* center = character.PvpArenaCenter()) {
            Vec3 toCenter = center->position() - bot;
            toCenter.y = 0.0f;
            const float distance = glm::length(toCenter);
            // A rival 12.5 from the centre has every coin shifted 2 towards it, on top of the
            // random spread. The comparison also keeps the division away from a distance of zero.
            if (distance > kArenaInnerRadius) offset += (distance - kArenaInnerRadius) * (toCenter / distance);
        }

        CoinBehaviour* coin = Instantiate(character.coinTemplate);
        if (coin == nullptr) continue;
        GameObject* coinObject = coin->gameObject();
        Transform* coinTransform = coin->transform();
        const Vec3 fullScale = coinTransform->localScale();
        coinTransform->SetLocalScale(fullScale * 0.1f);
        // The colliders stay off until the coin has come to rest, when the last tween's callback
        // turns them on again.
        SetCollidersEnabled(coinObject, false);
        coinTransform->SetPosition(Vec3(bot.x, kCoinStartHeight, bot.z));

        Tweens::Scale(coinTransform, fullScale, 0.3f).SetDelay(delay);
        Tweens::MoveX(coinTransform, bot.x + offset.x, 0.5f).SetDelay(delay);
        Tweens::MoveZ(coinTransform, bot.z + offset.z, 0.5f).SetDelay(delay);
        const Ref<GameObject> coinRef(coinObject);
        // The drop starts 0.25 s after the sideways move and lasts 0.25 s, so both end together.
        // The coin with index 10 sets off at 0.5 s and lands at 1.0 s.
        Tweens::MoveY(coinTransform, kCoinRestHeight, 0.25f)
            .SetDelay(delay + 0.25f)
            .SetEase(Ease::InQuad)
            .OnComplete([coinRef] {
                if (GameObject* go = coinRef.Get()) SetCollidersEnabled(go, true);
            });
    }
}

}  // namespace kestrel
