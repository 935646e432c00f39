// The boss fight of a character's level end: the complete robot walks into the arena, the player's
// taps on the joystick area make it strike, the boss strikes back on its own clock, and the
// first robot to fall decides the level.
#include "game/behaviours/game/character/CharacterLevelEnd.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/behaviours/game/level/FightingSpotBehaviour.h"
#include "game/behaviours/game/level/FinalArenaBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

constexpr float kRobotTurnSeconds = 0.5f;
const Vec3 kRobotTurn(0.0f, -171.0f, 0.0f);
constexpr float kWalkInDelay = 0.4f;
constexpr float kWalkInSeconds = 2.0f;
constexpr float kFightReadyDelay = 1.6f;
// Four and a half metres further back along its view than a close-up, and a little higher,
// so both robots stand whole in the picture (heads under the health bars, fists and feet
// inside) at 9:16 and 9:19.5.
const Vec3 kCameraAtArena(14.28f, 5.3f, 8.72f);
const Vec3 kCameraAtArenaEuler(11.5f, -69.6f, 0.0f);
constexpr float kBossTickSeconds = 0.6f;
constexpr float kFailedResultDelay = 1.0f;
constexpr const char* kFightState = "IdleFight";

// Boss hits take 5 % to 10 %, and from level 20 on a tenth more.
constexpr float kBossHitMin = 0.05f;
constexpr float kBossHitMax = 0.1f;
constexpr int kLevelsPerBonus = 20;
constexpr float kLevelBonus = 0.1f;
// The robot's hits take 15 % to 30 % of the boss.
constexpr float kRobotHitMin = 0.15f;
constexpr float kRobotHitMax = 0.3f;

constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeStrength = 1.0f;
constexpr int kShakeVibrato = 3;
constexpr float kShakeRandomness = 90.0f;

// An animator trigger and the seconds from firing it until the damage is applied. The delay
// belongs to that one animation and has to change with it.
struct Strike {
    const char* trigger;
    float hitDelay;
};

// With even draws from 0 to 1 the chances are 25 % Punch, 37.5 % Kick (0.75 * 0.5), about 28 %
// Kick2 (0.375 * 0.75) and about 9 % Punch2. Changing one threshold also shifts the share of the
// strikes below it.
Strike ChooseBossStrike() {
    // Each draw is made only when the one before it fell through.
    if (Random::value() > 0.75f) return {"Punch", 0.3f};
    if (Random::value() > 0.5f) return {"Kick", 0.5f};
    if (Random::value() > 0.25f) return {"Kick2", 0.4f};
    return {"Punch2", 0.5f};
}

// Works like the boss's choice with two draws: 34 % Punch, about 44 % Kick (0.66 * 0.67) and about
// 22 % Punch2.
Strike ChooseRobotStrike() {
    if (Random::value() > 0.66f) return {"Punch", 0.7f};
    if (Random::value() > 0.33f) return {"Kick", 0.5f};
    return {"Punch2", 0.5f};
}

bool InFightState(Animator* animator) { return animator != nullptr && animator->IsInState(kFightState); }

}  // namespace

float CharacterLevelEnd::BossHitBonus(int currentLevel) {
    return static_cast<float>(std::clamp(currentLevel / kLevelsPerBonus, 0, 1)) * kLevelBonus;
}

void CharacterLevelEnd::StartArenaFighting() {
    CharacterRobotBehaviour* robot = _characterRobot.Get();
    if (FinalArenaBehaviour* arena = _finalArena.Get()) arena->OpenDoors();
    if (robot != nullptr) {
        Tweens::LocalRotate(robot->transform(), kRobotTurn, kRobotTurnSeconds, RotateMode::LocalAxisAdd);
        if (Animator* animator = robot->GetAnimator()) animator->SetBool("Walking", true);
    }
    if (TopUIBehaviour* top = Character().TopUI()) {
        top->HideAssemblyBar();
        top->HideSettings(false);
        top->HideResourcesBars(false);
    }

    Tweens::DelayedCall(this, kWalkInDelay, [this] {
        CharacterRobotBehaviour* walker = _characterRobot.Get();
        FightingSpotBehaviour* spot = _fightingSpot.Get();
        if (walker != nullptr && spot != nullptr)
            Tweens::Move(walker->transform(), spot->transform()->position(), kWalkInSeconds);
        if (Camera* camera = Character().MainCamera()) {
            Transform* cameraTransform = camera->transform();
            Tweens::LocalMove(cameraTransform, kCameraAtArena, kWalkInSeconds).SetEase(Ease::InOutSine);
            Tweens::LocalRotate(cameraTransform, kCameraAtArenaEuler, kWalkInSeconds).SetEase(Ease::InOutSine);
        }
        Tweens::DelayedCall(this, kFightReadyDelay, [this] {
            CharacterBehaviour& character = Character();
            if (TopUIBehaviour* top = character.TopUI()) {
                top->ShowHealthBars();
                top->ShowTapToFight();
            }
            if (CharacterRobotBehaviour* fighter = _characterRobot.Get()) {
                if (Animator* animator = fighter->GetAnimator()) animator->SetBool(kFightState, true);
            }
            if (Joystick* stick = character.joystick.Get()) {
                const Ref<CharacterBehaviour> self(&character);
                stick->SetPointerDownCallback([self] {
                    if (CharacterBehaviour* character = self.Get()) character->OnTapFight();
                });
            }
            RobotStartsFighting();
        });
    });
}

void CharacterLevelEnd::RobotStartsFighting() {
    _robotFightingTween.Kill();
    _robotFightingTween = Tweens::DelayedCall(this, kBossTickSeconds, [this] { OnBossTick(); }).SetLoops(-1);
}

bool CharacterLevelEnd::FightOver() const {
    const CharacterRobotBehaviour* robot = _characterRobot.Get();
    const BossRobotBehaviour* boss = _bossRobot.Get();
    return robot == nullptr || boss == nullptr || robot->IsDead || boss->IsDead;
}

void CharacterLevelEnd::OnBossTick() {
    if (FightOver()) return;
    BossRobotBehaviour* boss = _bossRobot.Get();
    Animator* animator = boss->GetAnimator();
    // Still in an attack: this tick is lost, so the boss strikes less often than its clock.
    if (!InFightState(animator)) return;
    const Strike strike = ChooseBossStrike();
    animator->SetTrigger(strike.trigger);
    if (GameContext* game = GameContext::Find()) game->Audio().PlayBossRobotAttackSfx();
    Tweens::DelayedCall(this, strike.hitDelay, [this] { LandBossHit(); });
}

void CharacterLevelEnd::LandBossHit() {
    if (FightOver()) return;
    CharacterRobotBehaviour* robot = _characterRobot.Get();
    CharacterBehaviour& character = Character();
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    const int currentLevel = profile != nullptr ? profile->CurrentLevel() : 1;
    robot->Health -= Random::Range(kBossHitMin, kBossHitMax) + BossHitBonus(currentLevel);
    character.LightVibrationWithMinDelay(CharacterBehaviour::kVibrationGap);
    ShakeCamera();
    robot->PlayHitEffect();
    if (GameContext* game = GameContext::Find()) game->Audio().Play(AudioId::Punch2);
    if (TopUIBehaviour* top = character.TopUI()) top->UpdateCharHealthBar(std::max(robot->Health, 0.0f), true);
    if (robot->Health > 0.0f) return;

    robot->IsDead = true;
    _robotFightingTween.Kill();
    character.ShowJoystick(false);
    if (PlayerDataManager* data = GameContext::FindPlayerData()) {
        data->SetRobotAssemblyProgress(0.0f);
        data->SetCurrentCharRobotIndex(SaturatingAdd(data->CurrentCharRobotIndex(), 1));
    }
    if (Animator* animator = _bossRobot->GetAnimator()) animator->SetTrigger("Dance");
    if (Animator* animator = robot->GetAnimator()) animator->SetTrigger("Fall");
    if (_levelCompletedRaised) return;
    _levelCompletedRaised = true;
    // The fight is decided: its hint must not linger under the result screen.
    if (TopUIBehaviour* top = Character().TopUI()) top->HideTapToFight();
    Tweens::DelayedCall(this, kFailedResultDelay, [] {
        if (GameContext* game = GameContext::Find()) game->Events().RaiseLevelFailed();
    });
}

void CharacterLevelEnd::OnTapFight() {
    if (TopUIBehaviour* top = Character().TopUI()) top->HideTapToFight();
    // Once a robot is down the taps have nothing left to do.
    if (FightOver() || _levelCompletedRaised) return;
    Animator* animator = _characterRobot->GetAnimator();
    if (!InFightState(animator)) return;
    const Strike strike = ChooseRobotStrike();
    animator->SetTrigger(strike.trigger);
    if (GameContext* game = GameContext::Find()) game->Audio().PlayCharRobotAttackSfx();
    Tweens::DelayedCall(this, strike.hitDelay, [this] { LandRobotHit(); });
}

void CharacterLevelEnd::LandRobotHit() {
    if (FightOver()) return;
    BossRobotBehaviour* boss = _bossRobot.Get();
    boss->Health -= Random::Range(kRobotHitMin, kRobotHitMax);
    boss->PlayHitEffect();
    CharacterBehaviour& character = Character();
    character.LightVibrationWithMinDelay(CharacterBehaviour::kVibrationGap);
    ShakeCamera();
    if (TopUIBehaviour* top = character.TopUI()) top->UpdateBossHealthBar(std::max(boss->Health, 0.0f), true);
    GameContext* game = GameContext::Find();
    if (boss->Health > 0.0f) {
        if (game != nullptr) game->Audio().Play(AudioId::Punch1);
        return;
    }

    boss->IsDead = true;
    _robotFightingTween.Kill();
    character.ShowJoystick(false);
    boss->PlayDyingEffect();
    if (game != nullptr) {
        game->Audio().Play(AudioId::FinalBossPunch);
        game->Audio().Play(AudioId::BossRobotDeath);
        PlayerDataManager& profile = game->PlayerData();
        profile.SetRobotAssemblyProgress(0.0f);
        profile.SetCurrentCharRobotIndex(SaturatingAdd(profile.CurrentCharRobotIndex(), 1));
        profile.SetCurrentBossRobotIndex(SaturatingAdd(profile.CurrentBossRobotIndex(), 1));
    }
    UpdateMissionsProgress(true);
    // The boss's flight books the win when it comes to rest.
    _levelCompletedRaised = true;
    // The fight is decided: its hint must not linger under the result screen.
    if (TopUIBehaviour* top = Character().TopUI()) top->HideTapToFight();
}

void CharacterLevelEnd::ShakeCamera() {
    Camera* camera = Character().MainCamera();
    if (camera == nullptr) return;
    // A shake starts from the rotation it finds; finishing the last one first keeps quick hits
    // from tilting the camera for good.
    _cameraShakeTween.Kill(true);
    _cameraShakeTween = Tweens::ShakeRotation(camera->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                              kShakeRandomness, true);
}

}  // namespace kestrel
