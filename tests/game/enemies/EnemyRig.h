/*
 * Starts a small running game for the enemy and level-object tests. The constructor installs the
 * settings, clock and haptics the game reads, then builds the managers, the floor, the level root
 * and the character. Tests add objects under the level root and move time on through Frames or
 * Seconds. The installed services are shared by the whole process, so rigs are used one after
 * another and the destructor resets them.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/Services.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/configs/levels/LevelLayout.h"
#include "game/content/BootstrapScene.h"
#include "game/content/character/CharacterContent.h"
#include "game/content/levels/LevelEnemies.h"
#include "game/content/levels/LevelObstacles.h"
#include "game/content/levels/LevelPalette.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/GameProcessState.h"

namespace kestrel::testing {

// Colours that tweens have written are equal up to float rounding.
inline bool Near(const Color& a, const Color& b, float tolerance = 1e-4f) {
    // Compares the channels one by one, alpha included; a difference equal to the tolerance still
    // counts as near.
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Color(tolerance)));
}

// The game's managers, a floor, the player's character (undressed, so the first unit of
// damage that costs a piece kills it) and helpers that place enemies and level objects built
// as the level builder builds them. Frames are fixed 1/60 s ticks.
class EnemyRig {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    EnemyRig() {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), 60));
        Services::Install(std::make_unique<LocalHaptics>());
        // Set before the game manager is created, so that the manager meets this value from its
        // first moment on.
        engine.Module<GameProcessState>().numberOfGamesStarted = 1;
        game = BootstrapScene::CreateGameManager();
        engine.TickFrames(1);
        palette = LevelPalette::Create();
        {
            Engine::ConstructionScope scope;
            GameObject* floor = GameObject::Create("Floor");
            // A box 1 m high with its centre at -0.5 has its top at y = 0, the height at which
            // tests place their figures.
            floor->transform()->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
            floor->AddComponent<BoxCollider>()->SetSize(Vec3(400.0f, 1.0f, 400.0f));
            level = GameObject::Create("Level");
        }
        character = CharacterContent::Build(nullptr);
        engine.TickFrames(1);
    }

    ~EnemyRig() {
        Services::Reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    EventsManager& events() { return *game->eventsManager; }

    void Frames(int n) { engine.TickFrames(n, kFrame); }
    // Adding 0.5 rounds to the nearest frame: 0.55 s gives 33 frames, and a product just under a
    // whole number does not lose one.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    void PlaceCharacter(const Vec3& position) { character->transform()->SetPosition(position); }

    EnemyBehaviour* Enemy(WeaponType weapon, const Vec3& position, float range = 6.0f, bool superAggressive = false) {
        Engine::ConstructionScope scope;
        LevelEnemies::Options options;
        options.weaponType = weapon;
        options.range = range;
        options.superAggressive = superAggressive;
        EnemyBehaviour* enemy = LevelEnemies::Build(options, level->transform(), *palette);
        enemy->transform()->SetPosition(position);
        return enemy;
    }

    // `build` takes the object, the parent and the palette; builders that want more arguments are
    // wrapped by the tests.
    template <class Build>
    GameObject* Object(const LevelObject& o, Build build) {
        Engine::ConstructionScope scope;
        return build(o, level->transform(), *palette);
    }

    // Declared first, so it is destroyed last, after the palette has been released. The raw
    // pointers below do not own what they point to.
    Engine engine{1};
    GameManager* game = nullptr;
    std::shared_ptr<const LevelPalette> palette;
    GameObject* level = nullptr;
    CharacterBehaviour* character = nullptr;
};

}  // namespace kestrel::testing
