#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/game/character/SuitSlots.h"
#include "game/configs/ElementType.h"
#include "game/configs/GameMode.h"
#include "game/configs/SurvivalRewardType.h"

namespace kestrel {

class Animator;
class AudioSource;
class Camera;
class CapsuleCollider;
class CharacterController;
class CharacterRobotBehaviour;
class BossRobotBehaviour;
class CoinBehaviour;
class DraggableSuitBehaviour;
class EnemyBehaviour;
class FightingSpotBehaviour;
class FinalArenaBehaviour;
class GarageBehaviour;
class GarageDoorBehaviour;
class Joystick;
class Label;
class LoadingSpotBehaviour;
class MissionsPopupBehaviour;
class ObstacleBehaviour;
class ParticleSystem;
class SkinnedMeshRenderer;
class SpriteRenderer;
class StartBorderBehaviour;
class SurvivalHud;
class TopUIBehaviour;
class TorsoBehaviour;

// A fighter figure: the player's character or a PvP rival (isBot). It runs from the joystick,
// attacks by releasing it after a move, keeps the camera on itself, picks up what it touches
// and wears the suit it is dressed in on its eighteen slots.
//
// Frame order: Update moves the figure; LateUpdate follows with the camera and holds the
// figure at its floor height.
class CharacterBehaviour final : public Behaviour, public SuitSlots {
public:
    static constexpr float kDefaultMovementSpeed = 7.5f;
    static constexpr float kDefaultAttackLength = 5.0f;
    static constexpr int kDefaultHitPoints = 100;
    static constexpr float kVibrationGap = 0.1f;
    static constexpr float kHeightTolerance = 0.02f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kLookAheadDistance = 1.2f;
    static constexpr int kAttackVariants = 5;
    static constexpr float kAttackSeconds = 0.45f;
    static constexpr float kHitSoundGap = 0.1f;
    static constexpr float kDeathResultDelay = 1.5f;
    static constexpr float kShieldSeconds = 15.0f;

    // Set in the scene or the template.
    bool isBot = false;
    Ref<Joystick> joystick;
    Ref<MissionsPopupBehaviour> missionsPopupBehaviour;
    Ref<CapsuleCollider> attackCollider;
    Ref<ParticleSystem> pickupWrenchEffect, dyingEffect, suitEngagedEffect, receiveDamageEffect;
    Ref<ParticleSystem> activationEffectTorso, activationEffectLegs, activationEffectHands,
        activationEffectHelmet;
    Ref<ParticleSystem> shieldEffect, increaseHpEffect, restoreSuitEffect, becomeBiggerEffect, speedEffect,
        longKickEffect;
    // The eighteen slots come from SuitSlots.
    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    Ref<AudioSource> pickupCoinSfx, pickupWrenchSfx, receiveDamageSfx;
    Ref<GameObject> hudContainer;
    Ref<Label> playerNameLabel;
    Ref<SpriteRenderer> playerCountry;
    Template<CoinBehaviour> coinTemplate;
    std::vector<Ref<ParticleSystem>> dealDamagePvpFxs;

    // The level's objects, handed over each time a level has been instantiated.
    void InitReferences(GameObject* levelContent, CharacterRobotBehaviour* characterRobot,
                        LoadingSpotBehaviour* loadingSpot, FinalArenaBehaviour* finalArena,
                        FightingSpotBehaviour* fightingSpot, BossRobotBehaviour* bossRobot);
    // The PvP arena the walk-out raises into place.
    void SetPvpArena(Transform* pvpArena);
    void ApplyNameAndFlag(const std::string& playerName, const std::string& flagSprite);

    // Dressing. ApplySuit takes the dragged item itself; ApplySuitItem is the same for any item
    // object with its id.
    void ApplySuit(DraggableSuitBehaviour* suitBehaviour);
    void ApplySuitItem(GameObject* item, const std::string& itemId);
    void ApplySpecificSuit(const std::string& bodyId, const std::string& handsId, const std::string& legsId,
                           const std::string& helmetId, const std::string& elementId);
    void SetAttackEffects();
    void ApplyUnderwearColor(const std::string& itemId, TorsoBehaviour* torso);
    void RepairSuitPart();
    void RepairWholeSuit();

    // The player's attack; the caller has already set the animator flag `attackName`.
    void Attack(const std::string& attackName);
    void LightVibrationWithMinDelay(float minDelay);

    // Combat. The attack range reports what the dash touches; enemies, projectiles, traps and
    // rivals call ApplyDamage with the units of a hit.
    void OnEnemyInRange(EnemyBehaviour* enemy);
    void OnObstacleInRange(ObstacleBehaviour* obstacle);
    void OnCharacterEnemyInRange(CharacterBehaviour* enemy);
    void ApplyDamage(int attackPower);
    // One unit of damage: spared by the hit counter, or a suit piece thrown, or death.
    void WasteSuitPart();
    void InitiateGameOver();
    // A rival that died in the PvP arena spills its coins around it.
    void PlayCoinsRewardAnimation();
    // The bonus the player picked between two survival waves, for the rest of the run.
    void ApplySurvivalReward(SurvivalRewardType rewardType);

    // The finish line reached by the attack range.
    void InitiateGameEndSuccess();
    void InitiateGameEndSuccessPvpMode();
    void UpdateMissionsProgress(bool bossDefeated);

    // The classic finish at the loading spot: the pieces fly into the robot one by one until
    // none is left or the robot is complete; then the arena scene either wins the level or,
    // with a complete robot, opens the fight, in which each tap on the joystick area makes the
    // robot strike while the boss strikes on its own clock.
    static constexpr float kUnloadSpacing = 0.2f;
    static constexpr float kPieceFlightSeconds = 0.25f;
    static constexpr float kProgressPerPiece = 0.02f;
    void UnloadSuitParts();
    void StartArenaScene();
    void StartArenaFighting();
    void RobotStartsFighting();
    void OnTapFight();
    // What every boss hit takes beyond its draw at this level: a tenth from level 20 on.
    static float BossHitBonus(int currentLevel);

    // The HUD that runs the events clocks (found as the top layer of the screen when that
    // implements SurvivalHud; tests and the events screens may hand another).
    void SetSurvivalHud(Behaviour* hud);
    void SetPvpArenaCenter(Transform* center);

    // Bus handlers.
    void OnLevelStarted();
    void OnSuitEngaged();
    void OnPvpArenaCountdownFinished();
    void OnBoredAnimationStarted();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

    bool IsDead() const { return _isDead; }
    bool IsBot() const { return isBot; }
    bool IsAttacking() const { return _isAttacking; }
    const std::string& PlayerCountrySprite() const;
    // The coins of this game: picked up, and in survival earned by kills and bonuses. This is
    // the game's one tally; the level controller and the result screens read it here.
    int CoinsCollected() const { return _coinsCollected; }
    // A coin picked up: counted, and announced on the bus (the level controller credits it).
    void CollectCoin();
    int GemsCollected() const { return _gemsCollected; }
    bool IsKeyCollected() const { return _isKeyCollected; }
    int EnemiesKilled() const { return _enemiesDefeated; }
    int RareItemsCollected() const { return _rareItemsCollected; }
    GameMode CurrentGameMode() const { return _currentGameMode; }
    void SetCurrentGameMode(GameMode mode) { _currentGameMode = mode; }
    int CurrentSurvivalWave() const { return _currentSurvivalWave; }
    void SetCurrentSurvivalWave(int wave) { _currentSurvivalWave = wave; }

    // Read by the level end sequences, the HUD and tests.
    bool levelStarted() const { return _levelStarted; }
    bool levelCompleted() const { return _levelCompleted; }
    bool arenaSceneStarted() const { return _arenaSceneStarted; }
    // The boss fight's result is decided (one robot is down).
    bool levelCompletedRaised() const { return _levelCompletedRaised; }
    void SetLevelCompleted(bool value) { _levelCompleted = value; }
    void SetDead(bool value) { _isDead = value; }
    bool movementStarted() const { return _movementStarted; }
    const Vec3& lastDirection() const { return _lastDirection; }
    const Vec3& cameraCorrection() const { return _cameraCorrection; }
    float characterPositionY() const { return _characterPositionY; }
    ElementType elementType() const { return _elementType; }
    int hitPoints() const { return _hitPoints; }
    void SetHitPoints(int value) { _hitPoints = value; }
    bool shieldActivated() const { return _shieldActivated; }
    float attackLength() const { return _attackLength; }
    float movementSpeed() const { return _movementSpeed; }
    const std::vector<std::string>& wallsDestroyedIds() const { return _wallsDestroyedIds; }
    float cameraCorrectionY() const { return _cameraCorrectionY; }
    float cameraCorrectionZ() const { return _cameraCorrectionZ; }
    float cameraTweenDelay() const { return _cameraTweenDelay; }
    ParticleSystem* currentAttackEffect() const;
    // 0: the left foot's (mirrored), 1: the right foot's.
    ParticleSystem* currentAttackTrail(int index) const;
    Animator* animator() const;
    // The object that turns (the animator's); the root itself until the animator is found.
    Transform* Model() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CheckForCharacterRotation();
    void ProcessMovement();
    void UpdateCamera();
    void PositionHUD();
    void TurnModelTowards(const Vec3& step);
    bool AnyAttackFlagSet() const;
    // The bot's virtual stick (steering comes with the bots); false means no finger on it.
    Vec2 GetBotJoystick(bool& active) const;
    void BotAttack(const std::string& attackName);
    void ApplyBotSuit();

    void FlyAway(Transform* pickup) const;
    void PlayEffect(ParticleSystem* effect) const;
    void PlayLocalSound(AudioSource* source) const;
    void ShowJoystick(bool visible) const;
    void FindStartBorder();
    void ShowStartBorder(bool visible) const;
    void WalkOut();
    void CacheComponents();
    // True when a piece was thrown from `slot` (it was on and had a mesh to throw).
    bool ThrowSuitPart(SuitSlot slot);
    // The front test of a hit: the point is not behind the model.
    bool InFront(const Vec3& position) const;
    void PlayHitReaction(float factor);
    SurvivalHud* FindSurvivalHud() const;
    void FinishAfterDeath();
    // The pieces still on the character, in the order they leave it for the robot.
    std::vector<GameObject*> UnloadablePieces() const;
    void FlyPieceToRobot(const Ref<GameObject>& piece);
    void PieceUnloaded();
    bool FightOver() const;
    void OnBossTick();
    void LandBossHit();
    void LandRobotHit();
    void ShakeCamera();

    Ref<Camera> _mainCamera;
    Ref<TopUIBehaviour> _topUIBehaviour;
    Ref<GarageBehaviour> _garage;
    Ref<GarageDoorBehaviour> _garageDoor;
    Ref<StartBorderBehaviour> _startBorder;
    Ref<CharacterRobotBehaviour> _characterRobot;
    Ref<LoadingSpotBehaviour> _loadingSpot;
    Ref<FinalArenaBehaviour> _finalArena;
    Ref<BossRobotBehaviour> _bossRobot;
    Ref<FightingSpotBehaviour> _fightingSpot;
    Ref<GameObject> _levelContent;
    Ref<Transform> _pvpArena;
    Ref<Transform> _transform;
    Ref<CharacterController> _characterController;
    Ref<Animator> _animator;
    float _defaultFixedDeltaTime = 0.02f;
    Vec3 _cameraDelta{0.0f};
    Vec3 _cameraDefaultPosition{0.0f};
    float _cameraCorrectionY = 0.0f;
    float _cameraCorrectionZ = 0.0f;
    float _characterPositionY = 0.0f;
    float _cameraTweenDelay = 0.0f;
    std::vector<TweenHandle> _cameraTweens;
    bool _levelStarted = false;
    bool _levelCompleted = false;
    Vec3 _lastDirection{0.0f};
    Vec3 _cameraCorrection{0.0f};
    bool _isAttacking = false;
    bool _movementStarted = false;
    std::vector<TweenHandle> _timeScaleTweens;
    bool _isDead = false;
    float _timeOfLastVibration = 0.0f;
    float _timeOfLastHit = 0.0f;
    TweenHandle _robotFightingTween;
    bool _arenaSceneStarted = false;
    bool _levelCompletedRaised = false;
    int _piecesToUnload = 0;
    TweenHandle _cameraShakeTween;
    ElementType _elementType = ElementType::Gem;
    Ref<ParticleSystem> _currentAttackEffect;
    std::array<Ref<ParticleSystem>, 2> _currentAttackTrails;
    float _movementSpeed = kDefaultMovementSpeed;
    float _attackLength = kDefaultAttackLength;
    int _hitPoints = kDefaultHitPoints;
    int _enemiesDefeated = 0;
    int _coinsCollected = 0;
    int _gemsCollected = 0;
    int _rareItemsCollected = 0;
    bool _isKeyCollected = false;
    std::vector<std::string> _wallsDestroyedIds;
    std::vector<Ref<CharacterBehaviour>> _otherCharacters;
    std::vector<Ref<Transform>> _restPoints;
    Ref<Transform> _pvpArenaCenter;
    Vec3 _currentBotTargetPosition{0.0f};
    float _currentBotSpeed = 1.0f;
    bool _botAllowedToAttack = true;
    bool _botAllowedToMove = false;
    bool _pvpGameEndStageStarted = false;
    bool _shieldActivated = false;
    int _receivedDamageWhileAttackingCount = 0;
    GameMode _currentGameMode = GameMode::Battle;
    int _currentSurvivalWave = 0;

    // The latest turn of the model and look-ahead animation; each new one replaces the last.
    TweenHandle _turnTween;
    TweenHandle _lookAheadTween;
    TweenHandle _dashTween;
    TweenHandle _shieldCall;
    Ref<Behaviour> _survivalHud;
    bool _subscribed = false;
};

}  // namespace kestrel
