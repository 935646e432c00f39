/*
 * Plays one events game from the lobby to its result, and on request leaves the result screen for
 * the next game. Play gets into the arena through Enter and StartFromLobby unless a run is already
 * going, then loops: each pass answers a bonus choice, notices the end of the run, or hands over
 * to Fight for a decision. Continue is a separate call for after Play, once a result screen is up.
 * The bool methods stop at the first failure through Fail, which leaves the reason in _error,
 * while Play leaves a summary in _report when it succeeds.
 */
#include "game/autopilot/EventPilot.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Button.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/EventsDontDieArenaBehaviour.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/behaviours/modes/events/EventEntry.h"
#include "game/behaviours/ui/events/EventsLobbyUIBehaviour.h"
#include "game/behaviours/ui/screens/ChooseRewardScreenUIBehaviour.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/behaviours/ui/screens/RewardScreenOptionUIBehaviour.h"
#include "game/configs/EnumNames.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

// The result is false in every case, so a caller can store the message and give up in one return
// statement.
bool EventPilot::Fail(std::string message) {
    _error = std::move(message);
    return false;
}

// Makes one decision: aim the joystick at the nearest living enemy, or lift the finger to dash.
// The distance is measured in three dimensions, but the aim uses only x and z, the floor plane.
void EventPilot::Fight(Driver& driver, const CharacterBehaviour& character) {
    const Vec3 at = character.transform()->position();
    const EnemyBehaviour* nearest = nullptr;
    float best = 0.0f;
    for (EnemyBehaviour* enemy : FindObjectsOfType<EnemyBehaviour>()) {
        if (enemy->IsDead()) continue;
        const float d = glm::distance(enemy->transform()->position(), at);
        if (nearest == nullptr || d < best) {
            nearest = enemy;
            best = d;
        }
    }
    // With nobody left to fight the finger is lifted, so the last aim does not stay held, and the
    // frame still passes so that the game can go on.
    if (nearest == nullptr) {
        if (driver.joystickHeld()) driver.ReleaseJoystick();
        driver.AdvanceFrames(1);
        return;
    }
    const Vec3 to = nearest->transform()->position() - at;
    Vec2 aim(to.x, to.z);
    // Normalising a vector of zero length would divide by zero, so an enemy on the same spot
    // leaves the aim as it is.
    if (glm::length(aim) > 0.001f) aim = glm::normalize(aim);
    // A dash is a release, so there has to be a hold before it. After a dash the count is 0, the
    // next four calls hold and bring it to 4, and the fifth may release again. The release carries
    // no direction of its own, so the aim worked out above plays no part in it.
    if (best < kDashReach && !character.IsAttacking() && _heldFrames >= 4 && driver.joystickHeld()) {
        _heldFrames = 0;
        driver.ReleaseJoystick();  // the dash
        return;
    }
    ++_heldFrames;
    driver.HoldJoystick(aim, 0.0);
    driver.AdvanceFrames(1);
}

bool EventPilot::Continue(Driver& driver) {
    // The count is taken before the tap, because a later change in it is the sign that another
    // game has been loaded.
    const int load = GameManager::NumberOfGamesStarted();
    bool pressed = false;
    // One press: the new game loads over the next frames.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // A changed count alone is not enough: the new game must also report itself started before
        // control goes back to the caller.
        if (GameManager::NumberOfGamesStarted() != load && GameManager::IsGameStarted()) {
            driver.AdvanceFrames(5);
            return true;
        }
        // The order is a preference: when several of these buttons take a tap in the same frame,
        // the earlier one gets it. A tap that fails leaves `pressed` false, so the next path or
        // the next frame tries again, and after one success nothing more is tapped.
        for (const char* path :
             {"Screens/GameEndEvents/MultiplierRewardButton/NoThanksButton", "Screens/GameEndEvents/ContinueButton",
              "Screens/GameEndEvents/GetButton", "Screens/GameEndSurvival/MultiplierRewardButton/NoThanksButton",
              "Screens/GameEndSurvival/GetButton"}) {
            // "No thanks" shows before it takes a tap.
            GameObject* button = driver.Find(path);
            const Button* control = button != nullptr ? button->GetComponent<Button>() : nullptr;
            if (!pressed && button != nullptr && button->activeInHierarchy() && control != nullptr &&
                control->IsInteractable())
                pressed = driver.Tap(button);
        }
        driver.AdvanceFrames(1);
    }
    // The two messages tell a load that never finished from a button that never took a tap, after
    // 3600 frames of waiting.
    return Fail(pressed ? "no new game after the events result" : "no events result screen to continue");
}

// Works through whichever screens are still closed and checks the lobby again after each step, so
// it can begin with the selection screen or the event's lobby already open.
bool EventPilot::Enter(Driver& driver, GameMode mode) {
    PlayerDataManager& profile = GameContext::Current().PlayerData();
    const bool survival = mode == GameMode::EventsSurvival;
    const bool canEnter = survival ? EventEntry::CanEnterSurvival(profile) : EventEntry::CanEnterDontDie(profile);
    EventsLobbyUIBehaviour* lobby = FindObjectOfType<EventsLobbyUIBehaviour>(true);
    if (lobby == nullptr) return Fail("there is no events lobby");
    // Through the selection screen and the event's lobby, as a player enters.
    if (!lobby->IsOpened()) {
        // The right to enter matters only while the lobby is closed; a lobby that is already open
        // goes straight to its start button.
        if (!canEnter) return Fail(fmt::format("{} gems are needed to enter", EventEntry::kEntryPriceGems));
        EventsPopupBehaviour* selection = FindObjectOfType<EventsPopupBehaviour>(true);
        if (selection == nullptr) return Fail("there is no event selection screen");
        if (!selection->IsOpened()) selection->Open(false);
        driver.AdvanceFrames(1);
    }
    if (!lobby->IsOpened()) {  // the re-entry rule did not take the player in
        EventsPopupBehaviour* selection = FindObjectOfType<EventsPopupBehaviour>(true);
        Button* button =
            (survival ? selection->enterEndlessSurvivalModeButton : selection->enterJustDontDieModeButton).Get();
        if (button == nullptr || !driver.Tap(button->gameObject())) return Fail("the enter button cannot be pressed");
        driver.AdvanceFrames(1);
    }
    if (!lobby->IsOpened()) return Fail("the events lobby did not open");
    return StartFromLobby(driver, *lobby);
}

// Taps the start button showing in the lobby, then polls each frame for the arena's
// EventsRunBehaviour, which is the proof that the start worked.
bool EventPilot::StartFromLobby(Driver& driver, EventsLobbyUIBehaviour& lobby) {
    // The suit on show: the lobby opens on the free one.
    Button* start = nullptr;
    // The loop does not stop at the first match, so the last active button wins: with the free and
    // the reward button both active, the reward one is tapped.
    for (Button* candidate :
         {lobby.startForFreeButton.Get(), lobby.startForCoinsButton.Get(), lobby.startForRewardButton.Get()}) {
        if (candidate != nullptr && candidate->gameObject()->activeInHierarchy()) start = candidate;
    }
    if (start == nullptr || !driver.Tap(start->gameObject())) return Fail("the lobby's start button cannot be pressed");
    // The limit is 300 frames, or 5 s at 60 frames a second, against a fade of 1.2 s; the wait
    // ends as soon as the arena exists.
    for (int frame = 0; frame < kLobbyFadeFrames; ++frame) {
        if (FindObjectOfType<EventsRunBehaviour>() != nullptr) return true;
        driver.AdvanceFrames(1);
    }
    return Fail("no events arena after the lobby's start");
}

bool EventPilot::Play(Driver& driver, GameMode mode, bool stopAtChoice, int survivalWaves) {
    GameContext* context = GameContext::Find();
    if (context == nullptr) return Fail("the game has not started");
    if (mode != GameMode::EventsDontDie && mode != GameMode::EventsSurvival) return Fail("not an event");
    PlayerDataManager& profile = context->PlayerData();
    const bool survival = mode == GameMode::EventsSurvival;
    // A stored stage of 0 is reported as stage 1. It is read before entering, so the report names
    // the stage as it stood before this run.
    const int stage = profile.EventDontDieCurrentStage() == 0 ? 1 : profile.EventDontDieCurrentStage();
    // A won stage takes the player straight into the next one from the selection screen.
    if (EventsRunBehaviour* running = FindObjectOfType<EventsRunBehaviour>(); running == nullptr || !running->running())
        if (!Enter(driver, mode)) return false;
    driver.AdvanceFrames(2);

    EventsRunBehaviour* run = FindObjectOfType<EventsRunBehaviour>();
    if (run == nullptr) return Fail("the events arena did not appear");
    const GameObject* game = GameObject::Find("LevelController");
    const GameBehaviour* controller = game != nullptr ? game->GetComponent<GameBehaviour>() : nullptr;
    // The limit is measured on the game's clock, not in real time, so a run played faster than
    // real time gets the same allowance.
    const float start = Time::time();
    int waves = 0;
    while (Time::time() - start < kTimeoutSeconds) {
        const CharacterBehaviour* character = controller != nullptr ? controller->Character() : nullptr;
        if (character == nullptr) return Fail("the character is gone");
        // The choice is dealt with ahead of the end test below, so a pause for a bonus cannot be
        // mistaken for the end of the run.
        if (run->IsChoosingReward()) {
            if (driver.joystickHeld()) driver.ReleaseJoystick();
            waves = run->CurrentSurvivalWave();
            if (stopAtChoice) {
                _report = fmt::format("survival: wave {} cleared, choosing a bonus", waves);
                return true;
            }
            // On the choice screen as a player: wait for the cards, then tap one (or finish now).
            ChooseRewardScreenUIBehaviour* screen = FindObjectOfType<ChooseRewardScreenUIBehaviour>(true);
            if (screen != nullptr && screen->IsOpened()) {
                // The cards are polled a frame at a time through the outer loop, which keeps the
                // timeout and the check on the character in force.
                if (!screen->CardsInteractable()) {
                    driver.AdvanceFrames(1);
                    continue;
                }
                // The card is drawn even on the wave where the close button is tapped instead.
                // Moving the draw into the other branch would shift the random sequence, and so
                // change how a given seed plays.
                const RewardScreenOptionUIBehaviour* card =
                    screen->rewardOptions[static_cast<std::size_t>(Random::Range(0, 3))].Get();
                // With five waves asked for, the choices after waves 1 to 4 take a card and the
                // one after wave 5 closes the screen.
                Button* pick = waves >= survivalWaves ? screen->closeButton.Get()
                               : card != nullptr      ? card->button.Get()
                                                      : nullptr;
                if (pick == nullptr || !driver.Tap(pick->gameObject()))
                    return Fail("the bonus choice cannot be pressed");
            } else if (waves >= survivalWaves) {
                // Without an open choice screen there is nothing to tap, so the run is told
                // directly, by the same wave rule.
                run->FinishRun();
            } else {
                const auto& offered = run->OfferedRewards();
                run->ChooseReward(offered[static_cast<std::size_t>(Random::Range(0, 3))]);
            }
            // The run gets a frame to act on the choice before it is asked again whether it is
            // still choosing.
            driver.AdvanceFrames(1);
            continue;
        }
        if (!run->running() || character->IsDead() || character->levelCompleted()) {
            if (driver.joystickHeld()) driver.ReleaseJoystick();
            driver.AdvanceFrames(60);  // the result screen follows
            const bool won = survival || character->levelCompleted();
            // `waves` was last set at a bonus choice. A player who chose after wave 3 and fell in
            // wave 4 is reported with 4, and a counter that reads lower by now cannot take the 3
            // away.
            _report = survival ? fmt::format("survival: {} waves, {} enemies, {} coins, {} gems",
                                             std::max(waves, run->CurrentSurvivalWave()), character->EnemiesKilled(),
                                             character->CoinsCollected(), character->GemsCollected())
                               : fmt::format("dontdie: stage {} {}", stage, won ? "won" : "lost");
            return true;
        }
        Fight(driver, *character);
    }
    // The finger is lifted on a timeout too, so that the caller does not inherit a held joystick.
    if (driver.joystickHeld()) driver.ReleaseJoystick();
    return Fail(fmt::format("the {} game did not end in {} s", EnumName(mode), kTimeoutSeconds));
}

}  // namespace kestrel
