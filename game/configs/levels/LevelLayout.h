#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/configs/EnumNames.h"
#include "game/configs/WeaponType.h"
#include "game/configs/levels/ClassicLevels.h"

namespace kestrel {

// An axis-aligned box of a level file: its centre and its full size, in metres.
struct LevelBox {
    Vec3 position{0.0f};
    Vec3 size{1.0f};

    Vec3 Min() const { return position - size * 0.5f; }
    Vec3 Max() const { return position + size * 0.5f; }
};

// A point on the floor with a turn about the vertical axis (degrees).
struct LevelSpot {
    Vec3 position{0.0f};
    float rotationY = 0.0f;
};

enum class LevelObjectKind : int {
    Coin = 0,
    Key = 1,
    Wrench = 2,
    RareItem = 3,
    WallBlockGroup = 4,
    Enemy = 5,
    Trap = 6,
    Hammer = 7,
    Saw = 8,
    ArrowWall = 9,
};

template <>
struct EnumTraits<LevelObjectKind> {
    static constexpr EnumEntry<LevelObjectKind> entries[] = {
        {"Coin", LevelObjectKind::Coin},
        {"Key", LevelObjectKind::Key},
        {"Wrench", LevelObjectKind::Wrench},
        {"RareItem", LevelObjectKind::RareItem},
        {"WallBlockGroup", LevelObjectKind::WallBlockGroup},
        {"Enemy", LevelObjectKind::Enemy},
        {"Trap", LevelObjectKind::Trap},
        {"Hammer", LevelObjectKind::Hammer},
        {"Saw", LevelObjectKind::Saw},
        {"ArrowWall", LevelObjectKind::ArrowWall},
    };
};

// One placed object of the track. Only the fields of its kind are read from the file; the
// others keep their defaults.
struct LevelObject {
    LevelObjectKind kind = LevelObjectKind::Coin;
    // Pick-ups float at their height; everything else stands on the floor (y 0).
    Vec3 position{0.0f};
    float rotationY = 0.0f;

    // RareItem: the shop item id picked up.
    std::string itemId;

    // WallBlockGroup: the group's name (missions count distinct names), a grid of cubes
    // `columns` wide (along x) and `rows` high, centred on the position.
    std::string name;
    int rows = 1;
    int columns = 1;
    float blockSize = 1.0f;

    // Enemy.
    WeaponType weaponType = WeaponType::Dagger;
    bool superAggressive = false;
    int attackPower = 1;
    // Radius of the trigger in which it notices the character.
    float range = 4.5f;
    float scale = 1.0f;

    // Trap: the floor plate (x, z). ArrowWall: the button plate (x, z).
    Vec2 size{1.0f};

    // Hammer: swings across the track (about the z axis) from a post at the position.
    float armLength = 3.0f;
    float swingAngle = 30.0f;
    // Hammer and Saw: seconds per swing or sweep, and the start within it (0..1).
    float period = 2.0f;
    float phase = 0.0f;

    // Saw: a blade of `radius` that sweeps `travel` metres along x around the position.
    float radius = 0.8f;
    float travel = 1.5f;

    // ArrowWall: stands beside the track, facing across it; a button on the track fires it.
    int arrows = 4;
    float arrowSpacing = 1.0f;
    Vec3 buttonPosition{0.0f};
};

// One pad of the runway; `value` is its multiplier.
struct MultiplierPadLayout {
    LevelBox box;
    float value = 1.0f;
};

// Everything beyond the finish line.
struct LevelEndLayout {
    LevelBox finishTrigger;
    LevelSpot loadingSpot;
    // The player's robot.
    LevelSpot robotSpot;
    // The arena's walls enclose this box; its doors stand in the near wall.
    LevelBox arena;
    LevelSpot fightingSpot;
    LevelBox leftDoor;
    LevelBox rightDoor;
    LevelSpot bossSpot;
    // The arena's far wall, which the beaten boss crashes through onto the runway.
    LevelBox farDoor;
    LevelBox bodyFallZone;
    LevelBox runway;
    std::vector<MultiplierPadLayout> pads;
};

// A classic level as assets/levels/Level_N.json describes it (the format is in the README
// beside those files). The track runs along +z from the start line at z 0 to the finish line
// at z `length`, centred on x 0, with the walking surface at y 0.
struct LevelLayout {
    int number = 1;
    float length = 60.0f;
    float trackWidth = 8.0f;
    std::vector<LevelBox> ground;
    std::vector<LevelBox> borders;
    std::vector<LevelObject> objects;
    LevelEndLayout end;

    // "Level_7": the scene, its content template and the content's root share this name.
    std::string SceneName() const { return ClassicLevels::SceneName(number); }
    std::size_t Count(LevelObjectKind kind) const;
};

}  // namespace kestrel
