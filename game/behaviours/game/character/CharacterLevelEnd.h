#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/game/character/CharacterPart.h"

namespace kestrel {

class Animator;
class BossRobotBehaviour;
class CharacterBehaviour;
class CharacterRobotBehaviour;
class FightingSpotBehaviour;
class FinalArenaBehaviour;
class GameObject;
class LoadingSpotBehaviour;

// How a character's game ends at the finish line. Classic: the walk to the loading spot, the
// suit pieces flying into the robot one by one, then the arena scene that either wins the level
// or, with a complete robot, opens the boss fight, in which each tap makes the robot strike
// while the boss strikes on its own clock and the first robot down decides the level. PvP: the
// finish completes the game at once. Events: the start in the arena and the end of a don't-die
// stage that was survived. Also books the game's mission progress.
class CharacterLevelEnd final : public CharacterPart {
public:
    // The level's robots and spots, handed over each time a level has been instantiated.
    void SetLevelObjects(CharacterRobotBehaviour* characterRobot, LoadingSpotBehaviour* loadingSpot,
                         FinalArenaBehaviour* finalArena, FightingSpotBehaviour* fightingSpot,
                         BossRobotBehaviour* bossRobot);

    void InitiateGameEndSuccess();
    void InitiateGameEndSuccessPvpMode();

    // The start of an events run, once the character wears the lobby's suit: the music fades,
    // the figure stands in the arena, the camera looks down on it and the run's clock starts.
    static constexpr float kEventsForward = 32.0f;
    static constexpr Vec3 kEventsCameraOffset{0.0f, 10.763f, -11.884f};
    static constexpr float kEventsCameraPitch = 40.0f;
    void PrepareForEventsMode();
    // The don't-die countdown ran out with the character alive: it dances, the camera closes in.
    static constexpr Vec3 kDontDieWinCameraOffset{0.6f, 4.0f, -6.0f};
    static constexpr float kDontDieWinCameraPitch = 25.0f;
    static constexpr float kDontDieWinCameraSeconds = 1.0f;
    static constexpr float kDontDieWinTurnSeconds = 0.5f;
    void InitiateGameEndSuccessDontDieMode();
    // PvP, every frame of the player's game: once every rival is down the finish opens.
    void CheckForPvpSuccessGameEnd();
    bool pvpGameEndStageStarted() const { return _pvpGameEndStageStarted; }
    void UpdateMissionsProgress(bool bossDefeated);
    void UnloadSuitParts();
    void StartArenaScene();
    void StartArenaFighting();
    void RobotStartsFighting();
    void OnTapFight();
    static float BossHitBonus(int currentLevel);

    bool arenaSceneStarted() const { return _arenaSceneStarted; }
    bool levelCompletedRaised() const { return _levelCompletedRaised; }

private:
    static void ClearAttackFlags(Animator* animator);
    // The pieces still on the character, in the order they leave it for the robot.
    void UnloadablePieces(std::vector<GameObject*>& pieces) const;
    void FlyPieceToRobot(const Ref<GameObject>& piece);
    void PieceUnloaded();
    bool FightOver() const;
    void OnBossTick();
    void LandBossHit();
    void LandRobotHit();
    void ShakeCamera();

    Ref<CharacterRobotBehaviour> _characterRobot;
    Ref<LoadingSpotBehaviour> _loadingSpot;
    Ref<FinalArenaBehaviour> _finalArena;
    Ref<BossRobotBehaviour> _bossRobot;
    Ref<FightingSpotBehaviour> _fightingSpot;
    TweenHandle _robotFightingTween;
    bool _arenaSceneStarted = false;
    bool _levelCompletedRaised = false;
    bool _pvpGameEndStageStarted = false;
    int _piecesToUnload = 0;
    // The pieces to fly to the robot, gathered at the finish into a list reserved beforehand.
    static constexpr std::size_t kPiecesReserved = 32;
    std::vector<GameObject*> _unloadQueue;
    TweenHandle _cameraShakeTween;
    // The figure's turns at the finish: to the spot, then to the robot.
    TweenHandle _turnTween;
};

}  // namespace kestrel
