#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/AdViewerMode.h"
#include "engine/services/EventAnalytics.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndUIBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"
#include "game/commands/AdsAnalyticsCommands.h"
#include "game/content/BootstrapScene.h"
#include "game/content/hud/HudContent.h"
#include "game/content/screens/GameEndContent.h"
#include "game/managers/AdsManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/GameProcessState.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/UiFactory.h"

namespace kestrel::testing {

// The game's managers with a simulated ad network that behaves as `mode` says, the HUD and the
// classic result screen, on an in-memory profile. Nothing loads a main scene at first; a new
// game started by the screen is counted by GameManager::NumberOfGamesStarted().
class GameEndRig {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The order matters: settings, clock and ad network are in place before the game manager is
    // created. The 30 frames that follow last half a second, longer than the 0.1 s load latency,
    // and with a fill rate of 1 a video is then ready unless the mode offers none.
    explicit GameEndRig(AdViewerMode mode = AdViewerMode::Watch) {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), 60));
        SimulatedAdNetwork::Options options;
        options.mode = mode;
        options.fillRate = 1.0;
        options.loadLatency = 0.1;
        options.videoSeconds = 0.5;
        ads = Services::Install(std::make_unique<SimulatedAdNetwork>(options));
        engine.Module<GameProcessState>().numberOfGamesStarted = 1;
        game = BootstrapScene::CreateGameManager();
        Frames(30);
        Joystick* joystick = nullptr;
        top = HudContent::Build(10, joystick);
        canvas = UiFactory::CreateCanvas("Screens", 30);
        NewScreen();
    }

    // The body runs before the members are destroyed, so the services are reset while the engine
    // still exists.
    ~GameEndRig() {
        Services::Reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    // Replaces the screen with a fresh one, as the next game's main scene would have.
    GameEndUIBehaviour* NewScreen() {
        // The stage is found by name and destroyed separately from the screen. Pointers taken from
        // the old screen must not be used afterwards; call multiplier() again to get the new
        // button.
        if (screen != nullptr) Object::Destroy(screen->gameObject());
        if (GameObject* stage = GameObject::Find(GameEndContent::kStageName)) Object::Destroy(stage);
        Frames(1);
        screen = GameEndContent::Build(canvas->transform(), top);
        Frames(1);
        return screen;
    }

    PlayerDataManager& data() { return *game->playerDataManager; }
    MultiplierRewardButton* multiplier() const { return screen->multiplierRewardButton.Get(); }
    int gamesStarted() const { return GameManager::NumberOfGamesStarted(); }
    bool videoReady() const { return game->adsManager->IsRewardedVideoReady(); }

    void Frames(int n) { engine.TickFrames(n, kFrame); }
    // Rounds to the nearest frame, so 1.6 s is 96 frames and a product just below a whole number
    // does not lose one.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A null reference reads as inactive, and an object that is itself on still reads as inactive
    // under a parent that is off.
    static bool Active(const Ref<GameObject>& object) { return object != nullptr && object->activeInHierarchy(); }
    template <class T>
    static bool Active(const Ref<T>& component) {
        return component != nullptr && component->gameObject()->activeInHierarchy();
    }
    static std::string Text(const Ref<Label>& label) { return label != nullptr ? label->text() : "<none>"; }
    // ASSERT_NE needs a void function and returns from this helper alone, so on a null button the
    // calling test fails but runs on.
    static void Click(const Ref<Button>& button) {
        ASSERT_NE(button, nullptr);
        button->Click();
    }

    // Holds the needle still at `degrees` and lets the button read it.
    void HoldNeedleAt(float degrees) {
        MultiplierRewardButton* button = multiplier();
        // Stops the swing first; otherwise the frame below would move the arrow off the angle just
        // set.
        Tweens::Kill(button);
        button->arrow->SetLocalEulerAngles(Vec3(0.0f, 0.0f, degrees));
        Frames(1);
    }

    // Events sent to the analytics service under `name`, oldest first.
    static std::vector<AnalyticsRecord> Sent(const std::string& name) {
        std::vector<AnalyticsRecord> out;
        for (AnalyticsRecord& record : SentAnalyticsEvents()) {
            if (record.event == name) out.push_back(std::move(record));
        }
        return out;
    }

    // Declared first, so it is constructed before the other members and destroyed after them. The
    // pointers below own nothing.
    Engine engine{1};
    SimulatedAdNetwork* ads = nullptr;
    GameManager* game = nullptr;
    TopUIBehaviour* top = nullptr;
    Canvas* canvas = nullptr;
    GameEndUIBehaviour* screen = nullptr;
};

}  // namespace kestrel::testing
