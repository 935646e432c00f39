#pragma once

#include <string_view>

#include "game/behaviours/GameBehaviour.h"
#include "game/configs/GameMode.h"

namespace kestrel {

class PlayerDataManager;
class UIBehaviour;

// Where a game of a mode is played.
enum class ModeScene {
    ClassicLevel,  // the level scene of the current level, behind the garage door
    PvpArena,      // the PvP arena raised into place by the walk-out
    EventsArena,   // the events arena built by the level controller
};

// What a dash does to the hits the character takes while it lasts.
enum class DashGuard {
    None,         // every hit lands
    Untouchable,  // no hit lands
    ThinsHits,    // only every n-th hit lands, n falling with the survival wave
};

// What a game mode is: how a game starts, where it is played, what ends it, what it books and
// pays and which screen follows. One row per mode (RulesOf); the level controller, the
// character and the screens read the row of the mode in play instead of asking which mode it
// is. A new mode is a new row.
struct GameModeRules {
    GameMode mode;
    std::string_view name;
    // A stub row holds only what exists today; the mode's own work fills in the rest.
    bool stub;

    // ---- how a game starts
    // The scene set-up when the lobby switches to the mode.
    void (GameBehaviour::*enter)();
    ModeScene scene;
    // The dressing steps are counted (DressingStepFinished, with their sounds); the events
    // dress silently from the suit chosen in their lobby.
    bool countsDressingSteps;
    // The character turns with the joystick while it waits for the start.
    bool turnsBeforeStart;
    // The fighters show their name and flag above them.
    bool showsNameplates;

    // ---- play
    DashGuard dashGuard;
    // The camera zooms out for a dash and glides back.
    bool dashZoomsOut;
    // Each kill pays a coin and every third a gem, shown on the events bars.
    bool killsPay;
    // Hits are ignored between two survival waves.
    bool wavesPauseHits;
    // The hit counts that spare a suit piece: none (false), else by level and mode.
    bool sparesHits;

    // ---- what ends it
    // The finish trigger the attack range reports: classic finish, PvP finish, or none.
    void (CharacterBehaviour::*reachFinish)();
    // The finish opens once every rival is down (the player checks every frame).
    bool endsWhenRivalsDown;
    // Death ends the game as a completion with what was collected (else as a failure).
    bool deathCompletes;

    // ---- what it books and pays, and which screen follows
    // The level values of the analytics events, read from the profile now.
    GameBehaviour::LevelAnalyticsValues (*analyticsValues)(const GameBehaviour& game, const PlayerDataManager& profile);
    // A won game: the profile bookings and payments, then the result screen.
    void (*bookWin)(const GameBehaviour& game, PlayerDataManager& profile, UIBehaviour* ui);
    // The result screen of a lost game; null when a game of the mode cannot be lost.
    void (UIBehaviour::*showLoss)();
    // Going to the background during a game starts the mode's cooldown.
    bool pauseStartsCooldown;

    // A lost or interrupted game reports how far along the course it got.
    bool ReportsCourseProgress() const { return scene == ModeScene::ClassicLevel; }
    bool IsEvent() const { return scene == ModeScene::EventsArena; }
};

const GameModeRules& RulesOf(GameMode mode);

}  // namespace kestrel
