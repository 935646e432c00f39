#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/behaviours/game/character/SuitSlots.h"
#include "game/configs/ElementType.h"
#include "game/configs/GameMode.h"
#include "game/configs/SurvivalRewardType.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class Animator;
class AudioSource;
class Camera;
class CapsuleCollider;
class CharacterBot;
class CharacterCombat;
class CharacterController;
class CharacterLevelEnd;
class CharacterMovement;
class CharacterPickups;
class CharacterSuit;
class CharacterRobotBehaviour;
class BossRobotBehaviour;
class CoinBehaviour;
class DraggableSuitBehaviour;
class EnemyBehaviour;
class FightingSpotBehaviour;
class FinalArenaBehaviour;
class Joystick;
class Label;
class LoadingSpotBehaviour;
class MissionsPopupBehaviour;
class ObstacleBehaviour;
class ParticleSystem;
class PvpArenaBehaviour;
class PvpArenaCenterBehaviour;
class RestPointBehaviour;
class SkinnedMeshRenderer;
class SpriteRenderer;
class SurvivalHud;
class TopUIBehaviour;
class TorsoBehaviour;

// A fighter figure: the player's character or a PvP rival (isBot). It runs from the joystick,
// attacks by releasing it after a move, keeps the camera on itself, picks up what it touches
// and wears the suit it is dressed in on its eighteen slots.
//
// This is the figure's face: the fields the layouts set, the state every part reads and the
// operations the rest of the game calls. The work is done by its parts, components on the same
// object that it adds when it wakes: CharacterMovement (running and the camera), CharacterCombat
// (the dash, damage and death), CharacterPickups (what the figure touches), CharacterSuit
// (dressing and the walk-out) and CharacterLevelEnd (the finish and the boss fight).
//
// Frame order: Update moves the figure; LateUpdate follows with the camera and holds the
// figure at its floor height.
class CharacterBehaviour final : public Behaviour, public SuitSlots {
public:
    static constexpr float kVibrationGap = 0.1f;
    static constexpr int kAttackVariants = 5;
    static constexpr float kDeathResultDelay = 1.5f;
    static constexpr float kShieldSeconds = 15.0f;

    // Set in the scene or the template.
    bool isBot = false;
    Ref<Joystick> joystick;
    Ref<MissionsPopupBehaviour> missionsPopupBehaviour;
    Ref<CapsuleCollider> attackCollider;
    Ref<ParticleSystem> pickupWrenchEffect, dyingEffect, suitEngagedEffect, receiveDamageEffect;
    Ref<ParticleSystem> activationEffectTorso, activationEffectLegs, activationEffectHands, activationEffectHelmet;
    Ref<ParticleSystem> shieldEffect, increaseHpEffect, restoreSuitEffect, becomeBiggerEffect, speedEffect,
        longKickEffect;
    // The sparks where the dash strikes (HitSparks).
    Ref<ParticleSystem> hitSparksEffect;
    // The eighteen slots come from SuitSlots.
    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    Ref<AudioSource> pickupCoinSfx, pickupWrenchSfx, receiveDamageSfx;
    Ref<GameObject> hudContainer;
    Ref<Label> playerNameLabel;
    Ref<SpriteRenderer> playerCountry;
    Template<CoinBehaviour> coinTemplate;
    std::vector<Ref<ParticleSystem>> dealDamagePvpFxs;

    // The parts (added on waking; found or added on first use before that).
    CharacterMovement& Movement() const;
    CharacterCombat& Combat() const;
    CharacterPickups& Pickups() const;
    CharacterSuit& Suit() const;
    CharacterLevelEnd& LevelEnd() const;
    CharacterBot& Bot() const;

    // The level's objects, handed over each time a level has been instantiated.
    void InitReferences(GameObject* levelContent, CharacterRobotBehaviour* characterRobot,
                        LoadingSpotBehaviour* loadingSpot, FinalArenaBehaviour* finalArena,
                        FightingSpotBehaviour* fightingSpot, BossRobotBehaviour* bossRobot);
    // The PvP arena the walk-out raises into place.
    void SetPvpArena(Transform* pvpArena);
    void ApplyNameAndFlag(const std::string& playerName, const std::string& flagSprite);
    // The PvP set-up of every fighter, the player included: the other fighters, the rest
    // points the bots roam between, the arena's centre and the arena.
    void InitReferencesForBot(const std::vector<CharacterBehaviour*>& characters,
                              const std::vector<RestPointBehaviour*>& restPoints,
                              PvpArenaCenterBehaviour* pvpArenaCenter, PvpArenaBehaviour* pvpArena);
    const std::vector<Ref<CharacterBehaviour>>& otherCharacters() const { return _otherCharacters; }
    const std::vector<Ref<Transform>>& restPoints() const { return _restPoints; }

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
    // Events: the start in the arena once dressed, and a don't-die stage survived.
    void PrepareForEventsMode();
    void InitiateGameEndSuccessDontDieMode();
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

    bool IsDead() const { return _isDead; }
    bool IsBot() const { return isBot; }
    bool IsAttacking() const;
    const std::string& PlayerCountrySprite() const;
    // The coins of this game: picked up, and in survival earned by kills and bonuses. This is
    // the game's one tally; the level controller and the result screens read it here.
    int CoinsCollected() const;
    // A coin picked up: counted, and announced on the bus (the level controller credits it).
    void CollectCoin();
    int GemsCollected() const;
    bool IsKeyCollected() const;
    int EnemiesKilled() const;
    int RareItemsCollected() const;
    GameMode CurrentGameMode() const { return _currentGameMode; }
    void SetCurrentGameMode(GameMode mode) { _currentGameMode = mode; }
    int CurrentSurvivalWave() const { return _currentSurvivalWave; }
    void SetCurrentSurvivalWave(int wave) { _currentSurvivalWave = wave; }

    // Read by the level end sequences, the HUD and tests.
    bool levelStarted() const { return _levelStarted; }
    bool levelCompleted() const { return _levelCompleted; }
    bool arenaSceneStarted() const;
    // The boss fight's result is decided (one robot is down).
    bool levelCompletedRaised() const;
    void SetLevelCompleted(bool value) { _levelCompleted = value; }
    void SetDead(bool value) { _isDead = value; }
    bool movementStarted() const;
    const Vec3& lastDirection() const;
    const Vec3& cameraCorrection() const;
    float characterPositionY() const;
    ElementType elementType() const;
    int hitPoints() const;
    void SetHitPoints(int value);
    bool shieldActivated() const;
    float attackLength() const;
    float movementSpeed() const;
    const std::vector<std::string>& wallsDestroyedIds() const;
    float cameraCorrectionY() const;
    float cameraCorrectionZ() const;
    float cameraTweenDelay() const;
    ParticleSystem* currentAttackEffect() const;
    // 0: the left foot's (mirrored), 1: the right foot's.
    ParticleSystem* currentAttackTrail(int index) const;
    Animator* animator() const;
    // The object that turns (the animator's); the root itself until the animator is found.
    Transform* Model() const;

    // Shared by the parts.
    Camera* MainCamera() const;
    CharacterController* Controller() const;
    TopUIBehaviour* TopUI() const;
    GameObject* LevelContent() const;
    Transform* PvpArena() const;
    Transform* PvpArenaCenter() const;
    SurvivalHud* FindSurvivalHud() const;
    void PlayEffect(ParticleSystem* effect) const;
    void PlayLocalSound(AudioSource* source) const;
    void ShowJoystick(bool visible) const;

protected:
    void Awake() override;

private:
    template <class Part>
    Part& FindPart(Ref<Part>& cache) const;
    void CacheComponents();

    mutable Ref<CharacterMovement> _movement;
    mutable Ref<CharacterCombat> _combat;
    mutable Ref<CharacterPickups> _pickups;
    mutable Ref<CharacterSuit> _suit;
    mutable Ref<CharacterLevelEnd> _levelEnd;
    mutable Ref<CharacterBot> _bot;

    Ref<Camera> _mainCamera;
    Ref<TopUIBehaviour> _topUIBehaviour;
    Ref<GameObject> _levelContent;
    Ref<Transform> _pvpArena;
    Ref<Transform> _transform;
    Ref<CharacterController> _characterController;
    Ref<Animator> _animator;
    bool _levelStarted = false;
    bool _levelCompleted = false;
    bool _isDead = false;
    float _timeOfLastVibration = 0.0f;
    std::vector<Ref<CharacterBehaviour>> _otherCharacters;
    std::vector<Ref<Transform>> _restPoints;
    Ref<Transform> _pvpArenaCenter;
    GameMode _currentGameMode = GameMode::Battle;
    int _currentSurvivalWave = 0;
    Ref<Behaviour> _survivalHud;
    Subscriptions _subscriptions;
};

}  // namespace kestrel
