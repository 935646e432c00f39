#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/EventAnalytics.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/LevelSceneBehaviour.h"
#include "game/behaviours/game/level/FinishTriggerBehaviour.h"
#include "game/behaviours/game/level/GroundBehaviour.h"
#include "game/commands/AdsAnalyticsCommands.h"
#include "game/configs/levels/ClassicLevels.h"
#include "game/content/GameContent.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel::flowtest {

// A ground piece: z of its centre, turned about y by `yaw` degrees.
struct GroundPiece {
    float z;
    float yaw = 0.0f;
    float x = 0.0f;
};

// A level content root with ground pieces and a finish trigger at `finishZ`.
inline Transform* BuildLevelContent(Transform* parent, const std::string& name, const std::vector<GroundPiece>& grounds,
                                    float finishZ) {
    GameObject* root = GameObject::Create(name, parent);
    for (std::size_t i = 0; i < grounds.size(); ++i) {
        GameObject* piece = GameObject::Create("Ground" + std::to_string(i), root->transform());
        piece->transform()->SetLocalPosition(Vec3(grounds[i].x, 0.0f, grounds[i].z));
        piece->transform()->SetLocalEulerAngles(Vec3(0.0f, grounds[i].yaw, 0.0f));
        piece->AddComponent<MeshRenderer>(Mesh::Box(Vec3(8.0f, 0.5f, 24.0f)));
        piece->AddComponent<GroundBehaviour>();
    }
    GameObject* finish = GameObject::Create("Finish", root->transform());
    finish->transform()->SetLocalPosition(Vec3(0.0f, 0.0f, finishZ));
    finish->AddComponent<FinishTriggerBehaviour>();
    return root->transform();
}

// Registers a small stand-in for the level scene `number` (replacing the real one), so the
// flow tests do not depend on the level data.
inline void RegisterTestLevel(Engine& engine, int number, std::vector<GroundPiece> grounds = {{12.0f}, {36.0f}},
                              float finishZ = 100.0f) {
    const std::string name = ClassicLevels::SceneName(number);
    auto levelTemplate = std::make_shared<Template<Transform>>();
    levelTemplate->name = name;
    levelTemplate->build = [name, grounds, finishZ](Transform* parent) {
        return BuildLevelContent(parent, name, grounds, finishZ);
    };
    engine.scenes().RegisterScene(name, -1, [levelTemplate](Scene&) {
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("LevelScene");
        go->AddComponent<LevelSceneBehaviour>()->levelTemplate = levelTemplate;
    });
}

// A fresh process on an in-memory profile and a fake clock, booted to the lobby.
class BootedGame : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        engine.reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    // Boots a new engine (the profile kept); the test levels replace the real ones.
    void Launch(int testLevel = 1, std::vector<GroundPiece> grounds = {{12.0f}, {36.0f}}) {
        engine.reset();
        engine = std::make_unique<Engine>(1);
        GameContent::Register(*engine);
        RegisterTestLevel(*engine, testLevel, std::move(grounds));
        GameContent::Boot();
        for (int i = 0; i < 60 * 60 && !GameManager::IsGameStarted(); ++i) engine->TickFrames(1);
        ASSERT_TRUE(GameManager::IsGameStarted());
        engine->TickFrames(5);
        game = FindGame();
        ASSERT_NE(game, nullptr);
    }
    static GameBehaviour* FindGame() {
        GameObject* go = GameObject::Find("LevelController");
        return go != nullptr ? go->GetComponent<GameBehaviour>() : nullptr;
    }
    PlayerDataManager& Profile() { return GameManager::PlayerData(); }
    EventsManager& Bus() { return GameManager::Events(); }
    // Events sent to the analytics service under `name`, oldest first.
    static std::vector<AnalyticsRecord> Sent(const std::string& name) {
        std::vector<AnalyticsRecord> out;
        for (AnalyticsRecord& record : SentAnalyticsEvents()) {
            if (record.event == name) out.push_back(std::move(record));
        }
        return out;
    }

    std::unique_ptr<Engine> engine;
    GameBehaviour* game = nullptr;
};

}  // namespace kestrel::flowtest
