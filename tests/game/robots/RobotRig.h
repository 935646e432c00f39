/*
 * Gives robot tests a small, repeatable game with real managers, a fixed clock and a fixed random
 * seed, but no level. A test sets the profile through data(), spawns with Robot() or Boss(), steps
 * time with Frames() or Seconds(), and reads the counters that the bus handlers fill. The
 * constructor installs settings, clock and haptics before it creates the managers, so that these
 * start with them in place.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/Services.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/configs/levels/LevelLayout.h"
#include "game/content/BootstrapScene.h"
#include "game/content/levels/LevelPalette.h"
#include "game/content/levels/LevelRobots.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/GameProcessState.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel::testing {

// The game's managers (profile, warehouse with its suits, bus), a main camera and a floor, with
// counters on the bus events the robots raise. Frames are fixed 1/60 s ticks.
class RobotRig {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    RobotRig() {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), 60));
        haptics = Services::Install(std::make_unique<LocalHaptics>());
        engine.Module<GameProcessState>().numberOfGamesStarted = 1;
        game = BootstrapScene::CreateGameManager();
        engine.TickFrames(1);
        // Seeded after the start-up tick, so random draws made there cannot shift what a test
        // sees.
        Random::InitState(7);
        // Both handlers capture this, so the rig has to stay where it was constructed.
        events().LevelCompleted.Add(game, "test", [this] { ++levelCompleted; });
        events().MultiplierEarned.Add(game, "test", [this](float value) { multipliers.push_back(value); });

        Engine::ConstructionScope scope;
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->transform()->SetPosition(Vec3(0.0f, 8.0f, -10.0f));
        palette = LevelPalette::Create();
    }

    // This body runs before the members are destroyed, so the engine still exists while the
    // services are reset.
    ~RobotRig() {
        Services::Reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    EventsManager& events() { return *game->eventsManager; }
    PlayerDataManager& data() { return *game->playerDataManager; }

    void Frames(int n) { engine.TickFrames(n, kFrame); }
    // Adding 0.5 rounds to the nearest frame; without it a product just under a whole number would
    // lose one.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Not called by the constructor, so a test that needs ground asks for it. One unit thick and
    // centred at -0.5, the box has its top at height 0.
    void Floor(float z = 0.0f, float length = 400.0f) {
        Engine::ConstructionScope scope;
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition(Vec3(0.0f, -0.5f, z));
        floor->AddComponent<BoxCollider>()->SetSize(Vec3(40.0f, 1.0f, length));
    }

    // Runs one frame before returning, so profile values the robot starts from must be set
    // earlier. The inner braces end the construction scope before that frame.
    CharacterRobotBehaviour* Robot(const Vec3& at = Vec3(0.0f)) {
        CharacterRobotBehaviour* robot = nullptr;
        {
            Engine::ConstructionScope scope;
            robot = LevelRobots::CharacterRobot(LevelSpot{at, 180.0f}, nullptr, *palette);
        }
        Frames(1);
        return robot;
    }

    BossRobotBehaviour* Boss(const Vec3& at = Vec3(0.0f)) {
        BossRobotBehaviour* boss = nullptr;
        {
            Engine::ConstructionScope scope;
            boss = LevelRobots::BossRobot(LevelSpot{at, 180.0f}, nullptr, *palette);
        }
        Frames(1);
        return boss;
    }

    // Declared first, so it is ready before the constructor body runs and outlives the other
    // members.
    Engine engine{1};
    GameManager* game = nullptr;
    // Borrowed: Services received the owning pointer.
    LocalHaptics* haptics = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<const LevelPalette> palette;
    int levelCompleted = 0;
    std::vector<float> multipliers;
};

}  // namespace kestrel::testing
