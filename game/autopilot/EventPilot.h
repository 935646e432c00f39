#pragma once

#include <string>

#include "game/configs/GameMode.h"

namespace kestrel {

class CharacterBehaviour;
class Driver;
class EventsLobbyUIBehaviour;

// Plays one events game from the lobby: books the entry (500 gems unless the event is paid),
// starts the event from its lobby in the suit on show (the free one), and fights by dashing at the nearest enemy
// through the joystick. Between survival waves it picks a bonus card at random (the engine's seeded generator, so a run
// with the same --seed picks the same way) and ends the run after `survivalWaves` waves; with `stopAtChoice` it stops
// at the first bonus choice instead. It returns once the result screen shows (or the choice).
class EventPilot {
public:
    static constexpr int kDefaultSurvivalWaves = 5;
    static constexpr double kTimeoutSeconds = 900.0;
    // The pilot dashes once an enemy is this close.
    static constexpr float kDashReach = 5.0f;
    // The lobby's fade into the arena takes 1.2 s.
    static constexpr int kLobbyFadeFrames = 5 * 60;

    bool Play(Driver& driver, GameMode mode, bool stopAtChoice = false, int survivalWaves = kDefaultSurvivalWaves);

    // On an events result screen: presses its button and waits for the new game's lobby.
    bool Continue(Driver& driver);

    const std::string& report() const { return _report; }
    const std::string& error() const { return _error; }

private:
    bool Fail(std::string message);
    bool Enter(Driver& driver, GameMode mode);
    bool StartFromLobby(Driver& driver, EventsLobbyUIBehaviour& lobby);
    void Fight(Driver& driver, const CharacterBehaviour& character);

    int _heldFrames = 0;
    std::string _report;
    std::string _error;
};

}  // namespace kestrel
