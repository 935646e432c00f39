// A game booted headless on a fake clock for the benchmarks that play real frames: standing in
// its lobby, started into a level by the autopilot, steered by a finger on the joystick.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/LevelPilot.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/content/GameContent.h"
#include "game/managers/GameManager.h"

namespace kestrel::bench {

// Boots the whole game without a window and lets a benchmark play it through queued pointer
// events. The constructor leaves the game in its lobby, StartLevel plays on until the character is
// running, and from then on the caller alternates Steer, Tap or Lift with an engine tick. Those
// three share fingerDown, so the queued events form matching Down and Up pairs for a single
// finger.
inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kFinger = 1;

// One game booted headless on a fake clock, standing in its lobby.
struct Game {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Driver> driver;
    GameBehaviour* game = nullptr;
    // True from a queued Down until its Up; it follows what was queued, not what the engine has
    // processed.
    bool fingerDown = false;

    explicit Game(int level, float robotProgress = 0.0f) {
        // The store and the clock are installed before the engine is built, and the settings are
        // written before Boot, so startup already finds them in place.
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        engine = std::make_unique<Engine>(7);
        driver = std::make_unique<Driver>(*engine);
        Screen::SetSize(1080, 1920);
        GameContent::Register(*engine);
        SettingsStore::Current().SetInt("CurrentLevel", level);
        if (robotProgress > 0.0f) SettingsStore::Current().SetFloat("RobotAssemblyProgress", robotProgress);
        GameContent::Boot();
        driver->AdvanceUntil([] { return GameManager::IsGameStarted(); }, 60.0);
        driver->AdvanceFrames(10);
        GameObject* controller = GameObject::Find("LevelController");
        // Stays null when the controller is not found; StartLevel and character() check for that.
        game = controller != nullptr ? controller->GetComponent<GameBehaviour>() : nullptr;
    }
    ~Game() {
        // The driver holds a reference to the engine, so it goes first. Both are reset here
        // because members would otherwise outlive this body, and the engine would be torn down
        // after its clock and store were replaced.
        driver.reset();
        engine.reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    // The autopilot takes the lobby's rewards and dresses the suit; the walk-out starts the level.
    bool StartLevel() {
        if (game == nullptr || game->levelContent() == nullptr) return false;
        Autopilot autopilot(*driver);
        // Gives up after 7,200 steps, so a stalled lobby yields false instead of hanging.
        for (int i = 0; i < 60 * 120; ++i) {
            if (character() != nullptr && character()->levelStarted()) break;
            autopilot.Step();
        }
        // Frees the stick from the autopilot's hold before Steer presses it with its own finger.
        if (driver->joystickHeld()) driver->ReleaseJoystick();
        return character() != nullptr && character()->levelStarted();
    }
    CharacterBehaviour* character() const { return game != nullptr ? game->Character() : nullptr; }

    Joystick* stick() const {
        for (Joystick* j : UIRegistry::Current().Joysticks()) return j;
        return nullptr;
    }
    // The finger on the joystick, as a player's: down on its centre, then moved.
    void Steer(const PilotInput& input) {
        Joystick* j = stick();
        if (j == nullptr) return;
        if (input.kind == PilotInput::Kind::Release) {
            Lift();
            return;
        }
        // The first call only presses and ignores the direction; the next one moves.
        if (!fingerDown) {
            const UIRect r = j->GetComponent<RectTransform>()->screenRect();
            EventSystem::QueuePointer({PointerPhase::Down, kFinger, Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f)});
            fingerDown = true;
            return;
        }
        // Scales the handle's range to the screen: 1 at a width of 1080, 0.5 at 540.
        const float scale = static_cast<float>(Screen::width()) / 1080.0f;
        EventSystem::QueuePointer(
            {PointerPhase::Move, kFinger, j->basePosition() + input.direction * j->handleRange() * scale});
    }
    void Lift() {
        if (!fingerDown) return;
        Joystick* j = stick();
        // The Up is sent even if the joystick has gone, so the press still ends.
        EventSystem::QueuePointer({PointerPhase::Up, kFinger, j != nullptr ? j->basePosition() : Vec2(0.0f)});
        fingerDown = false;
    }
    // Half a tap per call: Down, then Up on the next, so a full tap takes two calls.
    void Tap() {
        Joystick* j = stick();
        if (j == nullptr) return;
        const UIRect r = j->GetComponent<RectTransform>()->screenRect();
        const Vec2 at(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        EventSystem::QueuePointer({fingerDown ? PointerPhase::Up : PointerPhase::Down, kFinger, at});
        fingerDown = !fingerDown;
    }
};

}  // namespace kestrel::bench
