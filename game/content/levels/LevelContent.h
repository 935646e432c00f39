#pragma once

#include <memory>

#include "engine/core/Template.h"
#include "game/configs/levels/LevelLayout.h"

namespace kestrel {

class Transform;
struct LevelPalette;

// Builds a classic level's content from its layout: the track with its floor and borders,
// the pick-ups, obstacles and enemies, the finish line and everything beyond it. Every object
// is drawn with procedural primitives and carries its colliders and level components.
//
// The content's tree (names are stable; "N" counts from 1 in track order):
//   Level_<n>
//     Track          Ground_N (GroundBehaviour), Border_Left_N / Border_Right_N (BorderBehaviour)
//     Pickups        Coin_N (CoinBehaviour), Key (KeyBehaviour), Wrench_N (WrenchBehaviour),
//                    RareItem_<itemId> (CollectibleItemBehaviour, its model under Container)
//     Obstacles      <wall name>/Block_<row>_<column> (ObstacleBehaviour), Trap_N (TrapBehaviour),
//                    Hammer_N (ObstacleHammerBehaviour; Pivot/Head with HazardBehaviour, Sfx),
//                    Saw_N (ObstacleSawBehaviour; Blade with HazardBehaviour and its Disc, Sfx),
//                    ArrowWall_N (WallArrowsButtonBehaviour; Button/Cap, Wall/Arrow_N with
//                    HazardBehaviour)
//     Enemies        Enemy_N (EnemyBehaviour; Model, ShurikenStartSlot, Range with
//                    EnemyRangeBehaviour, ReceiveDamageEffect: see LevelEnemies)
//     FinishTrigger  (FinishTriggerBehaviour)
//     LoadingSpot    (LoadingSpotBehaviour)
//     CharacterRobot (CharacterRobotBehaviour; Figure with the eighteen slots)
//     FinalArena     (FinalArenaBehaviour; LeftDoor, RightDoor, FightingSpot (FightingSpotBehaviour),
//                    BossRobot (BossRobotBehaviour; Hips with BossRobotHipBehaviour),
//                    FarDoor (ArenaDoorEndBehaviour), BrokenFarDoor (hidden), Walls)
//     Runway         (MultipliersBehaviour; Pad_N (MultiplierBehaviour; Plate, Sign/ValueLabel),
//                    BodyFallZone (BodyFallTriggerBehaviour))
// Positions are the layout's: the start line at the content's origin, the track along +z.
class LevelContent {
public:
    static constexpr const char* kTrack = "Track";
    static constexpr const char* kPickups = "Pickups";
    static constexpr const char* kObstacles = "Obstacles";
    static constexpr const char* kEnemies = "Enemies";
    static constexpr const char* kFinishTrigger = "FinishTrigger";
    static constexpr const char* kLoadingSpot = "LoadingSpot";
    static constexpr const char* kCharacterRobot = "CharacterRobot";
    static constexpr const char* kFinalArena = "FinalArena";
    static constexpr const char* kFightingSpot = "FightingSpot";
    static constexpr const char* kBossRobot = "BossRobot";
    static constexpr const char* kFarDoor = "FarDoor";
    static constexpr const char* kBrokenFarDoor = "BrokenFarDoor";
    static constexpr const char* kRunway = "Runway";
    static constexpr const char* kBodyFallZone = "BodyFallZone";

    // The content's root (named after the level) under `parent`.
    static Transform* Build(const LevelLayout& layout, Transform* parent, const LevelPalette& palette);
    // A template named "Level_<n>" that builds this layout; its materials are shared by all
    // of its instances.
    static std::shared_ptr<const Template<Transform>> MakeTemplate(std::shared_ptr<const LevelLayout> layout);
};

}  // namespace kestrel
