#pragma once

#include "game/configs/levels/LevelLayout.h"

namespace kestrel {

class GameObject;
class Transform;
struct LevelPalette;

// The obstacles and enemies of a level's track, each built under the given group object.
// `index` counts objects of the same kind from 1 and names them ("Saw_3").
class LevelObstacles {
public:
    static GameObject* WallBlockGroup(const LevelObject& o, Transform* parent, const LevelPalette& palette);
    static GameObject* Trap(const LevelObject& o, int index, Transform* parent, const LevelPalette& palette);
    static GameObject* Hammer(const LevelObject& o, int index, Transform* parent, const LevelPalette& palette);
    static GameObject* Saw(const LevelObject& o, int index, Transform* parent, const LevelPalette& palette);
    static GameObject* ArrowWall(const LevelObject& o, int index, Transform* parent, const LevelPalette& palette);
    static GameObject* Enemy(const LevelObject& o, int index, Transform* parent, const LevelPalette& palette);
};

}  // namespace kestrel
