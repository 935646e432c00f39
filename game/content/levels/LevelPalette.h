#pragma once

#include <memory>

#include "engine/render/Material.h"

namespace kestrel {

// The materials of a level's procedural models, made once per level template and shared by
// every instance of it (objects that recolour themselves take their own copies).
struct LevelPalette {
    static std::shared_ptr<const LevelPalette> Create();

    std::shared_ptr<Material> ground, border;
    std::shared_ptr<Material> coin, key, wrench, rareItem, rareItemGlow;
    // The same with a blob shadow, for one part of each model.
    std::shared_ptr<Material> keyShadowed, wrenchShadowed;
    std::shared_ptr<Material> blockA, blockB;
    std::shared_ptr<Material> trap, trapEdge, metalDark, metalLight, wood, stone, button;
    std::shared_ptr<Material> enemySkin, enemyDagger, enemyHammer, enemyShuriken, enemyBow;
    std::shared_ptr<Material> finishWhite, finishBlack, finishPost;
    std::shared_ptr<Material> loadingSpot, robotFrame, bossFrame, robotJoint;
    std::shared_ptr<Material> arenaWall, arenaFloorMark, door, brokenDoor;
    std::shared_ptr<Material> pad;
};

}  // namespace kestrel
