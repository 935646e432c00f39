#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/behaviours/ui/screens/SettingsPopupBehaviour.h"
#include "game/content/BootstrapScene.h"
#include "game/content/hud/HudContent.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/GameProcessState.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel::hudtest {

// The game's managers, a main camera, the HUD canvas as the main scene builds it, and the two
// screens its buttons open (closed). Frames are fixed 1/60 s ticks on a fake clock.
class HudRig : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { Boot(1080, 1920); }
    void TearDown() override {
        engine.reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    void Boot(int width, int height) {
        engine.reset();
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), 60));
        engine = std::make_unique<Engine>(1);
        Screen::SetSize(width, height);
        // As if the main scene were already up: the game loads nothing over the test's objects.
        engine->Module<GameProcessState>().numberOfGamesStarted = 1;
        game = BootstrapScene::CreateGameManager();
        engine->TickFrames(1);
        // Nothing is loading: the loading screen would take every touch.
        if (GameObject* loading = GameObject::Find("LoadingScreen")) loading->SetActive(false);
        {
            Engine::ConstructionScope scope;
            GameObject* cameraObject = GameObject::Create("Main Camera");
            cameraObject->tag = "MainCamera";
            camera = cameraObject->AddComponent<Camera>();
            top = HudContent::Build(10, stick);
            shop = GameObject::Create("IapShop")->AddComponent<IAPShopUIBehaviour>();
            settings = GameObject::Create("SettingsPopup")->AddComponent<SettingsPopupBehaviour>();
            top->iapShopUIBehaviour = shop;
            top->settingsPopup = settings;
        }
        shop->gameObject()->SetActive(false);
        settings->gameObject()->SetActive(false);
        Frames(2);
    }

    void Frames(int n) { engine->TickFrames(n, kFrame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    EventsManager& bus() { return *game->eventsManager; }
    PlayerDataManager& profile() { return *game->playerDataManager; }
    Driver driver() { return Driver(*engine, kFrame); }

    // Screen pixels per reference unit: the canvas follows the screen's width.
    static float Pixels(float units) { return units * static_cast<float>(Screen::width()) / 1080.0f; }
    static float X(const Ref<GameObject>& object) { return object->transform()->position().x; }

    std::unique_ptr<Engine> engine;
    GameManager* game = nullptr;
    Camera* camera = nullptr;
    Joystick* stick = nullptr;
    TopUIBehaviour* top = nullptr;
    IAPShopUIBehaviour* shop = nullptr;
    SettingsPopupBehaviour* settings = nullptr;
};

}  // namespace kestrel::hudtest
