/*
 * Sets up a small running game for the character tests and gives them short calls to steer it and
 * look at it. The constructor works in a fixed order: fake platform services, managers, event
 * counters, camera, stick and floor, the optional garage, and the character last. A test then sets
 * the stick, advances time with Frames or Seconds, and reads positions, flags and counters. The
 * object pointers own nothing; they point to things held by the engine or the services. Services,
 * clock and settings are installed globally, so only one rig should exist at a time.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/Services.h"
#include "engine/ui/Joystick.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/garage/GarageBehaviour.h"
#include "game/behaviours/game/garage/GarageDoorBehaviour.h"
#include "game/behaviours/game/level/StartBorderBehaviour.h"
#include "game/content/BootstrapScene.h"
#include "game/content/character/CharacterContent.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/GameProcessState.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel::testing {

// The game's managers, a main camera, a joystick and the character figure, with counters on
// the bus events the character raises. Frames are fixed 1/60 s ticks.
class CharacterRig {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Options {
        bool isBot = false;
        GameMode mode = GameMode::Battle;
        // A floor under the character (it falls without one).
        bool floor = true;
        // The garage with its door, the start border and hidden level content, as in the
        // main scene.
        bool garage = false;
    };

    // A default argument of Options{} on the other constructor would not do: GCC and Clang refuse
    // to use a nested type's member initializers there before the enclosing class is complete.
    CharacterRig() : CharacterRig(Options{}) {}
    explicit CharacterRig(Options options) {
        SettingsStore::Install(nullptr);
        // A fixed starting moment keeps results independent of the machine's date and time.
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), 60));
        // Services takes over the object and returns a plain pointer, which is valid until the
        // destructor calls Services::Reset.
        haptics = Services::Install(std::make_unique<LocalHaptics>());
        // As if the main scene were already up: the game loads nothing over the test's objects.
        engine.Module<GameProcessState>().numberOfGamesStarted = 1;
        // Everything below that goes through events() or data() reads members of game, so the
        // managers have to exist first.
        game = BootstrapScene::CreateGameManager();
        engine.TickFrames(1);

        EventsManager& bus = events();
        // The listeners are added before the character is built, so events from its construction
        // and first frame count as well. They capture this, so a rig must not be copied or moved.
        bus.CoinCollected.Add(game, "test", [this] { ++coinEvents; });
        bus.KeyCollected.Add(game, "test", [this] { ++keyEvents; });
        // Keeps the ids in the order they were collected, so a test can compare both the number
        // and the content.
        bus.ItemCollected.Add(game, "test", [this](const std::string& id) { items.push_back(id); });
        bus.MovementStarted.Add(game, "test", [this] { ++movementEvents; });
        bus.DressingStepFinished.Add(game, "test", [this] { ++dressingSteps; });
        bus.LevelStarted.Add(game, "test", [this] { ++levelStarts; });

        {
            Engine::ConstructionScope scope;
            GameObject* cameraObject = GameObject::Create("Main Camera");
            cameraObject->tag = "MainCamera";
            camera = cameraObject->AddComponent<Camera>();
            cameraObject->transform()->SetPosition(Vec3(0.0f, 8.0f, -10.0f));
            cameraObject->transform()->SetEulerAngles(Vec3(30.0f, 0.0f, 0.0f));

            stick = GameObject::Create("Joystick")->AddComponent<Joystick>();

            if (options.floor) {
                GameObject* floorObject = GameObject::Create("Floor");
                // The box is 1 unit high and centred at -0.5, which puts its top at y 0, where the
                // figure stands. It reaches 100 units each way, far beyond the runs in these
                // tests.
                floorObject->transform()->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
                floorObject->AddComponent<BoxCollider>()->SetSize(Vec3(200.0f, 1.0f, 200.0f));
            }
        }
        // Comes before the character so that the door, the border and the level content are there
        // when the figure is built.
        if (options.garage) BuildGarage();
        character = CharacterContent::Build(nullptr);
        if (levelContent != nullptr)
            character->InitReferences(levelContent, nullptr, nullptr, nullptr, nullptr, nullptr);
        // Role, mode and joystick are set before the tick below, so the character's first frame
        // already sees them.
        character->isBot = options.isBot;
        character->SetCurrentGameMode(options.mode);
        character->joystick = stick;
        engine.TickFrames(1);
    }

    // The body runs before the members are destroyed, so the global installs are taken back while
    // the engine still exists. Left in place, they would carry over into the next test of the same
    // process.
    ~CharacterRig() {
        Services::Reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    EventsManager& events() { return *game->eventsManager; }
    PlayerDataManager& data() { return *game->playerDataManager; }

    void Frames(int n) { engine.TickFrames(n, kFrame); }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 1.1 s gives 66 frames and 3.8 s gives 228. Meant for lengths of zero or more.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Holds the stick in a direction (zero releases it).
    void Stick(const Vec2& direction) { stick->SetExternalDirection(direction); }

    Animator* animator() const { return character->animator(); }
    Vec3 position() const { return character->transform()->position(); }
    // The attack flags that are set, as "Attack1".."Attack5".
    std::vector<std::string> AttackFlags() const {
        std::vector<std::string> set;
        for (int n = 1; n <= CharacterBehaviour::kAttackVariants; ++n) {
            // Builds the animator's own flag names, from 1 up to kAttackVariants. The result is
            // empty while no attack flag is set.
            const std::string name = "Attack" + std::to_string(n);
            if (animator()->GetBool(name)) set.push_back(name);
        }
        return set;
    }

    // A pick-up object with its collider (a trigger unless `solid`) near the character.
    template <class Pickup>
    Pickup* Spawn(const std::string& name, const Vec3& position, bool solid = false) {
        // The pick-up component is added last, to an object that already has its position and
        // collider. The returned pointer dangles once the pick-up destroys its object, so a test
        // that looks later should hold a Ref.
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        if (solid) {
            // A side of 0.6 is as wide as the sphere's radius of 0.3, so both kinds have the same
            // reach along the axes.
            go->AddComponent<BoxCollider>()->SetSize(Vec3(0.6f));
        } else {
            auto* collider = go->AddComponent<SphereCollider>();
            collider->SetRadius(0.3f);
            collider->SetIsTrigger(true);
        }
        return go->AddComponent<Pickup>();
    }

    // Fills garage, door, border and levelContent, which otherwise stay null. The constructor
    // takes a non-null levelContent as its sign to call InitReferences.
    void BuildGarage() {
        Engine::ConstructionScope scope;
        GameObject* garageObject = GameObject::Create("Garage");
        garage = garageObject->AddComponent<GarageBehaviour>();
        GameObject* doorObject = GameObject::Create("Door", garageObject->transform());
        doorObject->transform()->SetPosition(Vec3(0.0f, 1.0f, 2.0f));
        door = doorObject->AddComponent<GarageDoorBehaviour>();
        garage->garageDoorBehaviour = door;
        GameObject* borderObject = GameObject::Create("StartBorder");
        border = borderObject->AddComponent<StartBorderBehaviour>();
        levelContent = GameObject::Create("LevelContent");
        // Starts hidden so that a test can see the walk-out switch it on.
        levelContent->SetActive(false);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine engine{1};
    GameManager* game = nullptr;
    LocalHaptics* haptics = nullptr;
    Camera* camera = nullptr;
    Joystick* stick = nullptr;
    CharacterBehaviour* character = nullptr;
    GarageBehaviour* garage = nullptr;
    GarageDoorBehaviour* door = nullptr;
    StartBorderBehaviour* border = nullptr;
    GameObject* levelContent = nullptr;

    // The counters run from the listeners' registration and are never reset, so tests compare
    // totals.
    int coinEvents = 0;
    int keyEvents = 0;
    int movementEvents = 0;
    int dressingSteps = 0;
    int levelStarts = 0;
    std::vector<std::string> items;
};

}  // namespace kestrel::testing
