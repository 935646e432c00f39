#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/UIBehaviour.h"
#include "game/configs/AudioId.h"
#include "game/flow/FlowTestSupport.h"
#include "game/managers/AudioManager.h"
#include "game/managers/AudioPool.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel::lobbytest {

// The booted game of the flow tests, with the day's VIP reward already taken (so no popup
// covers the lobby unless a test asks for one) and shortcuts to the lobby and the screens.
class LobbyGame : public flowtest::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        SetDate("LastVipRewardEarnedDate", Clock::Current().Now());
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        BootedGame::TearDown();
    }

    static void SetDate(const std::string& key, DateTime value) {
        SettingsStore::Current().SetString(key, PlayerDataManager::EncodeDate(value));
    }
    static void SetInt(const std::string& key, int value) { SettingsStore::Current().SetInt(key, value); }
    static FakeClock& WallClock() { return dynamic_cast<FakeClock&>(Clock::Current()); }

    MidUIBehaviour* Lobby() const { return game->midUIBehaviour.Get(); }
    UIBehaviour* Router() const { return game->uiBehaviour(); }

    // A screen under the screens canvas, found whether it is showing or not.
    template <class T>
    static T* ScreenOf() {
        GameObject* screens = GameObject::Find("Screens");
        return screens != nullptr ? screens->GetComponentInChildren<T>(true) : nullptr;
    }
    static bool Active(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    // Presses the object at `path` through the event system, as a finger would.
    bool Tap(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        if (go == nullptr) return false;
        Driver driver(*engine);
        return driver.Tap(go);
    }
    // Players of the sound that are still playing.
    static int Playing(AudioId id) {
        AudioPool* pool = GameManager::Audio().Pool(id);
        if (pool == nullptr) return 0;
        int playing = 0;
        for (const Ref<AudioSource>& source : pool->CurrentlyPlaying()) {
            if (source != nullptr && source->isPlaying()) ++playing;
        }
        return playing;
    }
};

}  // namespace kestrel::lobbytest
