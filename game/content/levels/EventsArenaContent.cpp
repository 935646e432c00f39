#include "game/content/levels/EventsArenaContent.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/EventsDontDieArenaBehaviour.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/configs/WeaponType.h"
#include "game/content/levels/LevelEnemies.h"
#include "game/content/levels/LevelPalette.h"
#include "game/content/levels/LevelPieces.h"

namespace kestrel {

using P = LevelPieces;

Template<Transform> EventsArenaContent::MakeTemplate() {
    Template<Transform> t;
    t.name = "EventsArena";
    std::shared_ptr<const LevelPalette> palette = LevelPalette::Create();
    std::vector<std::shared_ptr<const Template<EnemyBehaviour>>> enemies;
    for (WeaponType weapon : {WeaponType::Shuriken, WeaponType::Dagger, WeaponType::Bow, WeaponType::Hammer})
        enemies.push_back(LevelEnemies::MakeTemplate(weapon));
    t.build = [palette, enemies](Transform* parent) {
        GameObject* root = P::Child("EventsArena", parent, Vec3(0.0f, 0.0f, kForward));
        P::SolidBox("Platform", root->transform(), Vec3(0.0f, -0.5f, 0.0f),
                    Vec3(2.0f * kRadius + 4.0f, 1.0f, 2.0f * kRadius + 4.0f), palette->ground);
        auto* arena = root->AddComponent<EventsDontDieArenaBehaviour>();
        GameObject* spawns = P::Child("Spawns", root->transform());
        constexpr float kTurn = 6.2831853f / kSpawnPoints;
        for (int i = 0; i < kSpawnPoints; ++i) {
            const float a = kTurn * static_cast<float>(i);
            const Vec3 at(std::sin(a) * kRadius, 0.0f, std::cos(a) * kRadius);
            GameObject* spot = P::Child("Spot_" + std::to_string(i), spawns->transform(), at, a * 57.29578f + 180.0f);
            arena->respawnSpots.push_back(spot->transform());
            const Vec3 wall(std::sin(a) * (kRadius + 2.5f), 0.5f, std::cos(a) * (kRadius + 2.5f));
            GameObject* border = P::SolidBox("Border_" + std::to_string(i), root->transform(), wall,
                                             Vec3(10.0f, 1.0f, 0.6f), palette->arenaWall);
            border->transform()->SetLocalEulerAngles(Vec3(0.0f, a * 57.29578f, 0.0f));
        }
        for (const auto& enemy : enemies) arena->enemyTemplates.push_back(*enemy);
        GameObject* fireworks = P::Child("Fireworks", root->transform(), Vec3(0.0f, 6.0f, 0.0f));
        arena->fireworks = fireworks->AddComponent<ParticleSystem>();
        auto* run = root->AddComponent<EventsRunBehaviour>();
        run->arena = arena;
        return root->transform();
    };
    return t;
}

}  // namespace kestrel
