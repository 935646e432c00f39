/*
 * Builds a running garage for tests without loading the main scene. The constructor works in a
 * fixed order: settings, clock and services first, then the game manager, the profile values, the
 * counting handlers, and last the camera, the character and the garage, which are built from what
 * came before. Tests then change the profile or pull suits, let frames pass and read the counters.
 * Pointers to game objects are borrowed, and garage and store stay null when the garage is left
 * out.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/ScriptedConsent.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "game/ads/AdsTestRig.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/garage/GarageBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/behaviours/ui/store/StoreSlotBehaviour.h"
#include "game/content/BootstrapScene.h"
#include "game/content/character/CharacterContent.h"
#include "game/content/garage/GarageContent.h"
#include "game/content/suits/SuitContent.h"
#include "game/content/suits/SuitIcons.h"
#include "game/managers/AdsManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/GameProcessState.h"
#include "game/managers/PlayerDataManager.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel::testing {

// The game's managers with an ad service the test drives, the suit templates, a lobby camera,
// the player's character where the main scene puts it, and (unless asked not to) the garage.
// Frames are fixed 1/60 s ticks.
class GarageRig {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Options {
        bool garage = true;
        // Profile values written before the garage is built.
        int tickets = 0;
        std::string newItems = {};
        std::string vipProgress = {};
        bool unlockAll = false;
        bool videoReady = false;
    };

    // A default argument of Options{} on the other constructor wouldn't do: the nested type's
    // member initialisers can't be used there until the enclosing class is complete.
    GarageRig() : GarageRig(Options{}) {}
    explicit GarageRig(Options options) {
        SettingsStore::Install(nullptr);
        // A fixed date keeps whatever depends on the day the same on each run.
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), 60));
        Services::SetConfig(TestServiceConfig());
        // Services takes over the object; fake is a borrowed pointer for steering it, and so is
        // haptics below. Neither may be used once the services are reset.
        fake = Services::Install(std::make_unique<FakeAdMediation>());
        Services::Install(std::make_unique<ScriptedConsent>(true));
        haptics = Services::Install(std::make_unique<LocalHaptics>());
        Screen::SetSize(1080, 1920);
        // Set before the managers are built, so that their start-up already finds one game
        // counted.
        engine.Module<GameProcessState>().numberOfGamesStarted = 1;
        game = BootstrapScene::CreateGameManager();
        engine.TickFrames(1);
        // The main scene is up: the loading screen no longer covers the lobby.
        if (Canvas* loading = game->loadingScreen.Get()) loading->gameObject()->SetActive(false);
        // The ad service reports itself ready before a video can finish loading, so this comes
        // ahead of LoadSucceeds.
        fake->ReportInitialized();
        if (options.videoReady) fake->LoadSucceeds();

        data().SetTotalTickets(options.tickets);
        data().SetNewItems(options.newItems);
        data().SetVipItemsProgress(options.vipProgress);
        data().SetUnlockAllItems(options.unlockAll);

        EventsManager& bus = events();
        // Added after the profile is written, so those writes aren't counted, and before the
        // garage is built, so events from its construction are. The handlers capture this, so a
        // rig must stay where it was created.
        bus.SuitEngaged.Add(game, "test", [this] { ++suitEngaged; });
        bus.DressingStepFinished.Add(game, "test", [this] { ++dressingSteps; });
        bus.AllTicketsUsed.Add(game, "test", [this] { ++allTicketsUsed; });
        bus.StoreItemMoved.Add(game, "test", [this] { ++storeItemMoved; });
        bus.LockedItemClicked.Add(game, "test", [this](SlotType type) { lockedClicks.push_back(type); });

        {
            Engine::ConstructionScope scope;
            GameObject* cameraObject = GameObject::Create("Main Camera");
            cameraObject->tag = "MainCamera";
            camera = cameraObject->AddComponent<Camera>();
            cameraObject->transform()->SetPosition(Vec3(0.0f, 2.6f, -5.2f));
            cameraObject->transform()->SetEulerAngles(Vec3(15.0f, 0.0f, 0.0f));
        }
        // The garage is built around the character, so the character has to exist first.
        character = CharacterContent::Build(nullptr);
        character->transform()->SetPosition(Vec3(0.0f, GarageContent::kFloorHeight, -1.0f));
        character->transform()->SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
        if (options.garage) {
            Engine::ConstructionScope scope;
            garage = GarageContent::Build(nullptr, character);
            store = GarageContent::StoreOf(garage);
        }
        engine.TickFrames(1);
    }

    // The body runs before the members are destroyed, so the engine is still alive while the
    // services, clock and settings are put back for the next test.
    ~GarageRig() {
        Services::Reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    EventsManager& events() { return *game->eventsManager; }
    PlayerDataManager& data() { return *game->playerDataManager; }
    WarehouseManager& warehouse() { return *game->warehouseManager; }
    AdsManager& ads() { return *game->adsManager; }

    void Frames(int n) { engine.TickFrames(n, kFrame); }
    // Adding a half rounds to the nearest frame instead of cutting off: 0.33 s gives 19.8, then
    // 20.3, so 20 frames and not 19.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The suit with this id on the current step's table, or null.
    DraggableSuitBehaviour* Suit(const std::string& id) const {
        for (const Ref<StoreSlotBehaviour>& ref : store->CurrentSlots()) {
            // A slot may be gone or hold no suit, so both are tested before the id is read.
            if (ref && ref->Suit() != nullptr && ref->Suit()->Id() == id) return ref->Suit();
        }
        return nullptr;
    }
    // The same search as Suit, giving the slot that holds it. Both need the garage, as store is
    // null without it.
    StoreSlotBehaviour* SlotOf(const std::string& id) const {
        for (const Ref<StoreSlotBehaviour>& ref : store->CurrentSlots()) {
            if (ref && ref->Suit() != nullptr && ref->Suit()->Id() == id) return ref.Get();
        }
        return nullptr;
    }

    // Presses the suit, pulls it `screenShare` of the screen height upwards over `frames`
    // frames (one drag event a frame) and releases it, calling its handlers as the event
    // system would.
    void Pull(DraggableSuitBehaviour* suit, float screenShare, int frames = 30) {
        // Any of the handlers or frames below may destroy the suit, for instance once it is put
        // on. The handle then turns null, which ends the pull where a raw pointer would dangle.
        const Ref<DraggableSuitBehaviour> held(suit);
        PointerEventData data;
        data.pressPosition = Vec2(540.0f, 600.0f);
        data.position = data.pressPosition;
        suit->OnPointerDown(data);
        Frames(1);
        for (int i = 1; i <= frames && held; ++i) {
            // Measured from the press and not from the last frame, so no error adds up: a share of
            // 0.5 over 30 frames is 480 pixels up at frame 15 and 960 at frame 30.
            data.position = data.pressPosition + Vec2(0.0f, 1920.0f * screenShare * static_cast<float>(i) / frames);
            held->OnDrag(data);
            Frames(1);
        }
        if (!held) return;
        held->OnPointerUp(data);
        if (held) held->OnEndDrag(data);
        Frames(1);
    }

    // Declared before the driver, which refers to it, and so destroyed after it.
    Engine engine{1};
    Driver driver{engine};
    FakeAdMediation* fake = nullptr;
    LocalHaptics* haptics = nullptr;
    GameManager* game = nullptr;
    Camera* camera = nullptr;
    CharacterBehaviour* character = nullptr;
    GarageBehaviour* garage = nullptr;
    StoreBehaviour* store = nullptr;

    // These run on from construction and are never set back, so a test that needs a difference
    // must note the value first.
    int suitEngaged = 0;
    int dressingSteps = 0;
    int allTicketsUsed = 0;
    int storeItemMoved = 0;
    std::vector<SlotType> lockedClicks;
};

}  // namespace kestrel::testing
