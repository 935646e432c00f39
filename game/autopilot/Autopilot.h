#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "game/autopilot/GarageDresser.h"
#include "game/autopilot/LevelPilot.h"
#include "game/autopilot/PvpPilot.h"

namespace kestrel {

class GameObject;

class Driver;
class GameBehaviour;

// Plays the game as a player would, through the driver's touches only: takes the rewards the
// lobby hands out and closes its other popups, dresses the character in the garage, runs the
// level (LevelPilot), taps through the boss fight, and on the result screen declines the
// multiplier and the suit offer and continues. Each Step makes one decision and lets at least
// one frame pass; it needs no seed of its own, so a run with the same --seed plays the same way.
class Autopilot {
public:
    // One finished game.
    struct GameRecord {
        int level = 0;     // CurrentLevel when the game started
        bool pvp = false;  // a PvP round (won when the round advanced)
        bool won = false;
        double seconds = 0.0;  // game time from the level start to its result
        int coins = 0;
        int piecesLeft = 0;  // on the character when it reached the finish (or died)
        int dashes = 0;
        // The bus's handler counts in this game's lobby, before dressing, and the suit items
        // showing on the garage table then (each listens for videos and tickets).
        std::vector<std::pair<std::string, std::size_t>> lobbySubscribers;
        int tableSuits = 0;
        // Handlers left behind by destroyed owners, seen in that lobby (after the reload).
        std::size_t leakedHandlers = 0;
    };

    // Game time allowed for one game from its lobby to its result.
    static constexpr double kGameTimeoutSeconds = 600.0;

    explicit Autopilot(Driver& driver, const PilotSkill& skill = DefaultSkill());
    ~Autopilot();

    void Step();

    // Plays from wherever the game stands (loading, the lobby, a running level, or a result
    // screen, whose continue it takes first) until the next result screen shows. False with
    // `error()` set when the game stalls.
    bool PlayUntilResult();
    // On a result screen, declines what can be declined and continues to a new game; returns
    // once the new lobby takes input.
    bool Continue();

    bool AtResult() const;
    const PilotSkill& skill() const { return _skill; }
    // Plays PvP rounds instead of the classic levels: from the lobby it enters the arena (paying
    // the enter-now offer with a ticket or a video while the cooldown runs) and fights there.
    void SetPlaysPvp(bool pvp) { _playsPvp = pvp; }
    bool playsPvp() const { return _playsPvp; }

    // The skill of an autopilot made without one (the `--skill` option sets it for the process).
    static const PilotSkill& DefaultSkill();
    static void SetDefaultSkill(const PilotSkill& skill);
    const std::vector<GameRecord>& games() const { return _games; }
    const std::string& error() const { return _error; }

private:
    enum class Phase { Loading, Lobby, Level, Finish, Result };

    Phase CurrentPhase() const;
    void StepLobby();
    // True once the scene is in PvP; until then it taps the lobby's PvP button.
    bool EnterPvp();
    void StepLevel(GameBehaviour& game);
    void StepFinish(GameBehaviour& game);
    void StepResult();
    bool HandlePopups();
    // Claims every completed mission once per lobby; true while it has something to do.
    bool StepMissions();
    // Opens the chests while keys are left, buys more keys while a ticket is there.
    void StepChestRound(GameObject& screen);
    void ReleaseFinger();
    void BookResult(GameBehaviour& game);
    bool ResultScreenShowing() const;

    Driver& _driver;
    PilotSkill _skill;
    LevelPilot _pilot;
    PvpPilot _pvpPilot;
    bool _playsPvp = false;
    int _roundAtStart = 0;
    GarageDresser _dresser;
    std::vector<GameRecord> _games;
    std::string _error;

    // The main-scene load being played (GameManager's count), to notice a reload.
    int _load = 0;
    int _lobbyFrames = 0;
    int _popupWaitFrames = 0;
    bool _lobbySnapshotTaken = false;
    std::vector<std::pair<std::string, std::size_t>> _lobbySubscribers;
    int _tableSuits = 0;
    std::size_t _leakedHandlers = 0;
    int _levelAtStart = 0;
    bool _levelSeen = false;
    float _levelStartTime = 0.0f;
    bool _finishSeen = false;
    int _piecesAtFinish = 0;
    bool _resultBooked = false;
    int _resultFrames = 0;
    bool _missionsChecked = false;
    int _chestKeysBought = 0;
    // Frames the robot has stood ready in the boss fight since the last tap.
    int _fightReadyFrames = 0;
};

}  // namespace kestrel
