// The dash of a character and what it does to whatever its attack range touches.
#include "game/behaviours/game/character/CharacterCombat.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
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
#include "game/behaviours/game/character/CharacterMovement.h"
#include "game/behaviours/game/character/CharacterPickups.h"
#include "game/behaviours/game/combat/HitSparks.h"
#include "game/behaviours/game/combat/SlowMotion.h"
#include "game/behaviours/game/combat/SurvivalHud.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"
#include "game/behaviours/modes/GameModeRules.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {
namespace {

constexpr float kReachForward = 1.5f;
constexpr float kHitSlowMotion = 0.3f;
constexpr float kHitReactionDelay = 0.1f;
// Applied to each component of a unit direction, so it is the speed of a struck block along the
// dash before the random lift is added.
constexpr float kBlockSpeed = 20.0f;

// Vectors too short to have a direction become zero instead of being divided by almost nothing. A
// dash without a direction then stays on the spot and feeds no invalid numbers to the controller.
Vec3 Normalized(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

// The dash's own progress, shared by its animation's callbacks.
}  // namespace

void CharacterCombat::RememberFixedStep() {
    // Must be read before this figure's first attack: Attack and PlayHitReaction hand this value
    // to SlowMotion as the normal step. The two reserves let the lists fill during a fight without
    // growing at first.
    _defaultFixedDeltaTime = Time::fixedDeltaTime();
    _timeScaleTweens.reserve(SlowMotion::kHandlesAtOnce);
    _wallsDestroyedIds.reserve(kWallsReserved);
}

ParticleSystem* CharacterCombat::currentAttackEffect() const { return _currentAttackEffect.Get(); }

ParticleSystem* CharacterCombat::currentAttackTrail(int index) const {
    // Two feet, two trails; an index other than 0 or 1 gives null instead of reading outside the
    // array.
    return index == 0 || index == 1 ? _currentAttackTrails[index].Get() : nullptr;
}

void CharacterCombat::SetAttackEffects(ElementType element) {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    const CharacterBehaviour& character = Character();
    const WarehouseManager& warehouse = game->Warehouse();
    // The attack effect and the trails are looked up separately, so an element without a trail
    // template still gets its attack effect before the return below.
    if (const auto* attack = warehouse.AttackEffectTemplate(element)) {
        _currentAttackEffect = Instantiate(*attack, character.Model());
    }
    const auto* trail = warehouse.TrailEffectTemplate(element);
    if (trail == nullptr) return;
    if (GameObject* left = character.leftFootSlot.Get()) {
        ParticleSystem* effect = Instantiate(*trail, left->transform());
        // The negative x scale mirrors the effect, which lets one template serve both feet.
        if (effect != nullptr) effect->transform()->SetLocalScale(Vec3(-1.0f, 1.0f, 1.0f));
        _currentAttackTrails[0] = effect;
    }
    if (GameObject* right = character.rightFootSlot.Get())
        _currentAttackTrails[1] = Instantiate(*trail, right->transform());
}

void CharacterCombat::Attack(const std::string& attackName) {
    (void)attackName;
    Haptics::Current().Medium();
    // Comes before the dash so that slow motion left from the previous hit does not stretch into
    // it.
    SlowMotion::Reset(_defaultFixedDeltaTime, _timeScaleTweens);
    StartDash(_attackLength, kAttackSeconds);
    // The camera glides instead of jumping while the figure dashes and, outside PvP, pulls up
    // and back for a moment.
    CharacterBehaviour& character = Character();
    character.Movement().GlideForDash(RulesOf(character.CurrentGameMode()).dashZoomsOut);
}

void CharacterCombat::BotAttack(const std::string& attackName) {
    (void)attackName;
    // A rival's dash is longer in time and always of the plain length; its animation slows
    // down with it and leaves the time scale and the camera alone.
    if (Animator* animator = Character().animator()) animator->SetSpeed(kBotDashAnimatorSpeed);
    // The animator speed set above is undone by the completion callback in StartDash, which puts
    // it back to 1 for a bot. The two have to be changed together.
    StartDash(kDefaultAttackLength, kBotAttackSeconds);
}

void CharacterCombat::StartDash(float distance, float seconds) {
    CharacterBehaviour& character = Character();
    // Raised here and not left to the first tween update, because the reach may touch something
    // before that and hits are ignored while this is false.
    _isAttacking = true;
    Transform* root = transform();
    Tweens::Kill(root);
    // The whole way of the dash, fixed at its start: turning later does not bend it. Normalizing
    // keeps the stick's strength out of it, so direction (0, 0, 2) with distance 4 gives (0, 0,
    // 4), not (0, 0, 8).
    const Vec3 target = Normalized(character.lastDirection()) * distance;

    // The reach sweeps ahead of the figure during the dash and snaps back when it ends.
    if (CapsuleCollider* reach = character.attackCollider.Get()) {
        Transform* reachTransform = reach->transform();
        // An earlier sweep still running would keep pulling the reach forward, so it is ended
        // before the position is reset.
        Tweens::Kill(reachTransform);
        reachTransform->SetLocalPosition(Vec3(0.0f));
        // The callback holds a Ref and checks it, because the collider may be gone by the time the
        // sweep ends.
        const Ref<Transform> reachRef(reachTransform);
        Tweens::LocalMoveZ(reachTransform, kReachForward, kAttackSeconds).SetEase(Ease::OutSine).OnComplete([reachRef] {
            if (Transform* t = reachRef.Get()) t->SetLocalPosition(Vec3(0.0f));
        });
    }

    for (const Ref<ParticleSystem>& trail : _currentAttackTrails) character.PlayEffect(trail.Get());
    character.PlayEffect(_currentAttackEffect.Get());
    if (GameContext* game = GameContext::Find()) game->Audio().PlayAttackSfx();

    // The dash moves the controller by the growth of the eased progress, so walls stop it. A
    // dash started before the last one ended runs beside it; each update keeps the figure
    // attacking until both are over.
    DashProgress* dash = &_dashes[_nextDash];
    // Slots are used in turn so that a new dash does not reset the progress of one still running.
    // A slot comes round again only after as many dashes as there are slots.
    _nextDash = (_nextDash + 1) % _dashes.size();
    *dash = DashProgress{};
    const bool bot = character.isBot;
    _dashTween = Tweens::ToFloat([dash] { return dash->progress; }, [dash](float p) { dash->progress = p; }, 1.0f,
                                 seconds)
                     .SetEase(Ease::OutSine)
                     .SetLink(this)
                     .OnUpdate([this, dash, target] {
                         if (Character().IsDead()) return;
                         _isAttacking = true;
                         // Moves by the difference to what was already asked for: with a target of
                         // (0, 0, 4), progress 0.5 gives a step of 2 and progress 0.75 a further
                         // 1. The sum counts requested distance, so way lost against a wall is not
                         // made up afterwards.
                         const Vec3 step = target * dash->progress - dash->travelled;
                         dash->travelled += step;
                         if (CharacterController* controller = Character().Controller()) controller->Move(step);
                     })
                     .OnComplete([this, bot] {
                         _isAttacking = false;
                         for (const Ref<ParticleSystem>& trail : _currentAttackTrails) {
                             if (ParticleSystem* effect = trail.Get()) effect->Stop();
                         }
                         if (!bot) return;
                         if (Animator* animator = Character().animator()) animator->SetSpeed(1.0f);
                     });
}

bool CharacterCombat::InFront(const Vec3& position) const {
    const Transform* model = Character().Model();
    // Only the sign matters, so nothing is normalized. For a model at the origin facing +z, (5, 0,
    // 0.1) gives 0.1 and counts as in front, while (0, 0, -1) gives -1 and does not. Exactly
    // sideways is 0 and still counts.
    return glm::dot(model->forward(), position - model->position()) >= 0.0f;
}

void CharacterCombat::OnEnemyInRange(EnemyBehaviour* enemy) {
    // The reach can touch things outside a dash too, and those contacts do nothing. The dead check
    // keeps a fallen enemy from being counted and paid for again.
    if (!_isAttacking || enemy == nullptr || enemy->IsDead()) return;
    const Vec3 enemyPosition = enemy->transform()->position();
    if (!InFront(enemyPosition)) return;
    CharacterBehaviour& character = Character();
    enemy->ApplyDamage(character.lastDirection());
    HitSparks::Burst(character.hitSparksEffect.Get(),
                     HitSparks::ContactPoint(character.transform()->position(), enemyPosition));
    ++_enemiesDefeated;

    if (RulesOf(character.CurrentGameMode()).killsPay) {
        CharacterPickups& pickups = character.Pickups();
        pickups.AddCoins(1);
        // A gem on every third defeat, on top of the coin: seven defeats pay seven coins and two
        // gems.
        if (_enemiesDefeated % 3 == 0) pickups.AddGems(1);
        // Called after the additions because it passes the new totals, not the gain.
        if (SurvivalHud* hud = character.FindSurvivalHud())
            hud->UpdateSurvivalEventBars(pickups.CoinsCollected(), pickups.GemsCollected(), enemyPosition);
    }
    if (character.isBot) return;
    const float now = Time::time();
    // Damage, count and pay above apply to each enemy, while the sound and the slow motion happen
    // once per gap. A dash into five enemies at once hurts all five but makes one punch sound and
    // one reaction.
    if (now - _timeOfLastHit <= kHitSoundGap) return;
    if (GameContext* game = GameContext::Find()) game->Audio().PlayPunchSfx();
    _timeOfLastHit = now;
    Tweens::DelayedCall(this, kHitReactionDelay, [this] { PlayHitReaction(kHitSlowMotion); });
}

void CharacterCombat::OnObstacleInRange(ObstacleBehaviour* obstacle) {
    if (!_isAttacking || obstacle == nullptr) return;
    const Vec3 n = Normalized(Character().lastDirection());
    const float r = Random::value();
    // The random part from r goes only into the height, so blocks of one wall fly apart. With
    // direction (0, 0, 1) and r = 0.5 the velocity is (0, 10, 20).
    if (Rigidbody* body = obstacle->GetComponent<Rigidbody>())
        body->SetVelocity(Vec3(n.x * kBlockSpeed, (n.y + r) * kBlockSpeed, n.z * kBlockSpeed));
    // Each wall once: the missions count walls, and a strike meets many blocks of one wall.
    if (Transform* wall = obstacle->transform()->parent()) {
        // The parent's name identifies the wall, so walls that should count separately need
        // different names.
        const std::string& id = wall->gameObject()->name();
        if (std::find(_wallsDestroyedIds.begin(), _wallsDestroyedIds.end(), id) == _wallsDestroyedIds.end())
            _wallsDestroyedIds.push_back(id);
    }
    // A wall is many blocks touched at once: one burst for the strike, on the first block.
    const float now = Time::time();
    // Has its own time stamp, apart from _timeOfLastHit, so striking a wall does not silence a
    // punch that lands right after it.
    if (now - _timeOfLastBlockSparks <= kHitSoundGap) return;
    _timeOfLastBlockSparks = now;
    const Vec3 block = obstacle->transform()->position();
    const Vec3 striker = Character().transform()->position();
    HitSparks::Burst(Character().hitSparksEffect.Get(), HitSparks::ContactPoint(striker, block, 0.0f));
}

void CharacterCombat::OnCharacterEnemyInRange(CharacterBehaviour* enemy) {
    if (!_isAttacking || enemy == nullptr || enemy->IsDead()) return;
    const Vec3 enemyPosition = enemy->transform()->position();
    if (!InFront(enemyPosition)) return;
    enemy->ApplyDamage(1);
    HitSparks::Burst(Character().hitSparksEffect.Get(),
                     HitSparks::ContactPoint(Character().transform()->position(), enemyPosition));

    const float now = Time::time();
    if (now - _timeOfLastHit <= kHitSoundGap) return;
    // Stamped before the bot branch, so rivals keep to the sound gap as well. Damage and sparks
    // come before the test and happen on every hit.
    _timeOfLastHit = now;
    CharacterBehaviour& character = Character();
    AudioManager* audio = GameContext::FindAudio();
    if (character.isBot) {
        if (audio != nullptr) audio->Play(AudioId::BotPunch);
        // A rival's hit ends here, which leaves the time scale untouched: slow motion answers only
        // the player's own blows.
        return;
    }
    if (audio != nullptr) audio->PlayPunchSfx();
    const std::vector<Ref<ParticleSystem>>& effects = character.dealDamagePvpFxs;
    if (!effects.empty()) {
        // The result is used directly as an index, so the upper bound has to be exclusive: four
        // effects need a pick from 0 to 3. The empty check above guarantees there is something to
        // pick.
        const int pick = Random::Range(0, static_cast<int>(effects.size()));
        character.PlayEffect(effects[static_cast<std::size_t>(pick)].Get());
    }
    Tweens::DelayedCall(this, kHitReactionDelay, [this] { PlayHitReaction(kHitSlowMotion); });
}

void CharacterCombat::PlayHitReaction(float factor) {
    // Uses the same tween list as the reset in Attack, which is how the next attack can reach a
    // reaction that is still running.
    SlowMotion::React(factor, _defaultFixedDeltaTime, _timeScaleTweens);
}

}  // namespace kestrel
