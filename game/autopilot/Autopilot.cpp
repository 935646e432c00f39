/*
 * Plays the game as a player would, with taps, a held joystick and advanced frames, all sent
 * through the Driver. PlayUntilResult and Continue are loops around Step, which works out the
 * phase from the live scene each time, acts for that phase and hands control back. A game normally
 * passes from lobby to level, finish and result. What is remembered about it is cleared when the
 * count of started games changes, and BookResult turns it into one GameRecord per load. A message
 * in _error ends both loops, and nothing here clears it.
 */
#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/screens/ChestSlotUIBehaviour.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

// The popups a lobby may open by itself (or a player left open). The ones that pay take their
// "GetButton"; the others are closed.
constexpr std::array kPopups = {"Screens/VipRewardPopup",  "Screens/GemsWelcomeBonus", "Screens/RateUsPopup",
                                "Screens/PvpWelcomePopup", "Screens/PvpRewardedPopup", "Screens/SettingsPopup/Popup",
                                "Screens/SkinsShop",       "Screens/IapShop",          "Screens/EventsPopup",
                                "Screens/EventsLobby"};
// Used both to recognise a result and to leave it, so a new result screen needs its path here for
// either to work.
constexpr std::array kResultScreens = {"Screens/GameEnd", "Screens/GameEndPvp", "Screens/GameEndEvents",
                                       "Screens/GameEndSurvival"};
constexpr const char* kConsentDialog = "ConsentDialog";
// Kept out of kResultScreens: this screen counts as Phase::Result, but AtResult ignores it, so
// PlayUntilResult plays the chests instead of stopping at them.
constexpr const char* kChestScreen = "Screens/ChestScreen";
// Not one of kPopups, so HandlePopups leaves it alone and StepMissions can claim from it before
// closing it.
constexpr const char* kMissionsPopup = "MissionsPopup/Popup";
constexpr const char* kMissionsButton = "Lobby/MainButtons/MissionsButton";
// Two rounds of three more keys open all nine chests.
constexpr int kChestKeyPurchases = 2;
constexpr const char* kJoystick = "TopUI/Joystick";
constexpr const char* kPvpButtonParent = "Lobby/MainButtons";
constexpr const char* kPvpButton = "PvpModeButton";
constexpr const char* kFightState = "IdleFight";
// The lobby opens the daily reward 2 s after it shows: look before dressing.
constexpr double kLobbySettleSeconds = 2.5;
// How long a popup may show no button to press before it is ignored.
constexpr double kPopupWaitSeconds = 3.0;
// How long a booked result may go without a screen, or a screen without a button to press.
constexpr double kResultStallSeconds = 15.0;
// Frames between two taps on a screen, so that one press is not taken twice.
constexpr int kTapGapFrames = 12;
// Frames to wait for the new lobby after a continue.
constexpr double kContinueTimeoutSeconds = 90.0;

// Looked up on every call instead of cached, because a new load replaces the scene's objects.
GameBehaviour* FindGame() {
    GameObject* go = GameObject::Find("LevelController");
    return go != nullptr ? go->GetComponent<GameBehaviour>() : nullptr;
}

// The first active object called `name` at or below `root` that carries an interactable button.
GameObject* FindButton(GameObject* root, const std::string& name) {
    // Accepts null, so callers can pass the result of Driver::Find directly. An inactive object
    // hides everything below it from the search.
    if (root == nullptr || !root->activeInHierarchy()) return nullptr;
    if (root->name() == name) {
        if (const Button* button = root->GetComponent<Button>(); button && button->IsInteractable()) return root;
    }
    // A matching name without an interactable button does not end the search; the children are
    // still tried, depth first.
    Transform* t = root->transform();
    for (std::size_t i = 0; i < t->childCount(); ++i) {
        if (GameObject* found = FindButton(t->GetChild(i)->gameObject(), name)) return found;
    }
    return nullptr;
}

// Counts the suit slots that still show something. The loop runs by enum value up to
// RightShoulder, so a slot numbered after it would not be counted.
int PiecesLeft(const CharacterBehaviour& character) {
    int pieces = 0;
    for (int s = 0; s <= static_cast<int>(SuitSlot::RightShoulder); ++s) {
        const auto slot = static_cast<SuitSlot>(s);
        if (slot == SuitSlot::Element) continue;
        const GameObject* object = character.Slot(slot);
        // An active slot object without a mesh below it counts as empty.
        if (object != nullptr && object->activeInHierarchy() &&
            object->GetComponentInChildren<MeshRenderer>() != nullptr)
            ++pieces;
    }
    return pieces;
}

// Converts seconds to frames, rounded down plus one: 2.5 s at 0.02 s a frame gives 125 + 1 = 126.
// The result is therefore at least 1 for any non-negative time.
int FramesFor(const Driver& driver, double seconds) { return static_cast<int>(seconds / driver.frameSeconds()) + 1; }

// The one skill shared by the process, built on first use. DefaultSkill returns a reference to it,
// so a later SetDefaultSkill changes what a holder of that reference sees.
PilotSkill& ProcessSkill() {
    static PilotSkill skill = PilotSkill::Expert();
    return skill;
}

}  // namespace

const PilotSkill& Autopilot::DefaultSkill() { return ProcessSkill(); }

void Autopilot::SetDefaultSkill(const PilotSkill& skill) { ProcessSkill() = skill; }

Autopilot::Autopilot(Driver& driver, const PilotSkill& skill) : _driver(driver), _skill(skill), _pilot(skill) {}

Autopilot::~Autopilot() = default;

bool Autopilot::ResultScreenShowing() const {
    for (const char* path : kResultScreens) {
        if (_driver.Find(path) != nullptr) return true;
    }
    return false;
}

// True only while one of the result screens shows; a game that has ended but has no screen yet is
// Phase::Result without being at the result.
bool Autopilot::AtResult() const {
    return GameContext::Find() != nullptr && GameManager::IsGameStarted() && ResultScreenShowing();
}

// The order of the tests decides the phase. Screens come first, so a result is recognised even
// without a game object, and isGameEnd comes before levelCompleted, so Finish covers only the time
// between completing the level and the end of the game.
Autopilot::Phase Autopilot::CurrentPhase() const {
    if (GameContext::Find() == nullptr || !GameManager::IsGameStarted()) return Phase::Loading;
    if (ResultScreenShowing() || _driver.Find(kChestScreen) != nullptr) return Phase::Result;
    const GameBehaviour* game = FindGame();
    if (game == nullptr) return Phase::Loading;
    if (game->isGameEnd()) return Phase::Result;
    const CharacterBehaviour* character = game->Character();
    if (character == nullptr) return Phase::Loading;
    if (character->levelCompleted()) return Phase::Finish;
    if (character->levelStarted()) return Phase::Level;
    return Phase::Lobby;
}

void Autopilot::ReleaseFinger() {
    if (_driver.joystickHeld()) _driver.ReleaseJoystick();
}

// One decision and the frames it takes. Most branches advance a single frame, but those that tap
// through a popup run kTapGapFrames, so callers must read Time::frameCount rather than count
// calls.
void Autopilot::Step() {
    if (GameContext::Find() != nullptr && GameManager::NumberOfGamesStarted() != _load) {
        // A fresh main scene: everything of the last game went with it.
        _load = GameManager::NumberOfGamesStarted();
        _pilot.Reset();
        _pvpPilot.Reset();
        _dresser.Reset();
        // Zero in _levelAtStart, set below, means "not known yet": StepLevel and BookResult then
        // read the level from the profile themselves.
        _roundAtStart = 0;
        _lobbyFrames = 0;
        _popupWaitFrames = 0;
        _lobbySnapshotTaken = false;
        _lobbySubscribers.clear();
        _levelAtStart = 0;
        _levelSeen = false;
        _finishSeen = false;
        _piecesAtFinish = 0;
        _resultBooked = false;
        _resultFrames = 0;
        _missionsChecked = false;
        _chestKeysBought = 0;
        _fightReadyFrames = 0;
        // A hold from the last game must not carry over into the new scene.
        if (_driver.joystickHeld()) _driver.ReleaseJoystick();
    }
    // A window asks for consent over whatever shows; a player accepts to play on.
    if (GameObject* accept = FindButton(_driver.Find(kConsentDialog), "AcceptButton")) {
        _driver.Tap(accept);
        _driver.AdvanceFrames(kTapGapFrames);
        return;
    }
    GameBehaviour* game = FindGame();
    // Level and Finish may dereference game because CurrentPhase returns them only after finding
    // it; Result can come without one, hence its null check.
    switch (CurrentPhase()) {
        case Phase::Loading: _driver.AdvanceFrames(1); return;
        case Phase::Lobby: StepLobby(); return;
        case Phase::Level: StepLevel(*game); return;
        case Phase::Finish: StepFinish(*game); return;
        case Phase::Result:
            // Booked before StepResult, whose taps may already lead to the next game. The flag
            // keeps it to one record per load.
            if (game != nullptr && !_resultBooked && game->isGameEnd()) BookResult(*game);
            StepResult();
            return;
    }
}

// Returns true when it has used up frames, and the caller must then end its step. Presses at most
// one button per call, so stacked popups are cleared over several steps.
bool Autopilot::HandlePopups() {
    for (const char* path : kPopups) {
        GameObject* popup = _driver.Find(path);
        if (popup == nullptr) continue;
        // Tried before CloseButton, so that a popup that pays is not closed unclaimed.
        GameObject* button = FindButton(popup, "GetButton");
        // A PvP player takes the offer to enter now.
        if (button == nullptr && _playsPvp) button = FindButton(popup, "EnterNowButton");
        if (button == nullptr) button = FindButton(popup, "CloseButton");
        // The events lobby goes back to the selection screen, which closes next.
        if (button == nullptr) button = FindButton(popup, "BackButton");
        if (button != nullptr) {
            _driver.Tap(button);
            _driver.AdvanceFrames(kTapGapFrames);
            return true;
        }
        // A popup still fading in gets a moment; one without a button to press does not block.
        if (++_popupWaitFrames < FramesFor(_driver, kPopupWaitSeconds)) {
            // One counter serves all popups and is cleared only by a new load. At 0.02 s a frame
            // the limit is 151, so 150 steps wait here and later ones move on to the next popup.
            _driver.AdvanceFrames(1);
            return true;
        }
    }
    return false;
}

// Runs in a fixed order: popups, settling, snapshot, PvP, missions, dressing. Each stage that
// needs more time returns, and the next step starts again from the top.
void Autopilot::StepLobby() {
    ReleaseFinger();
    // Counts calls, not frames: a step that taps and runs twelve frames still adds one.
    ++_lobbyFrames;
    if (HandlePopups()) return;
    if (_lobbyFrames < FramesFor(_driver, kLobbySettleSeconds)) {
        _driver.AdvanceFrames(1);
        return;
    }
    // Taken once per load, before anything is dressed or entered, because BookResult compares the
    // profile with these starting values.
    if (!_lobbySnapshotTaken) {
        _lobbySnapshotTaken = true;
        _lobbySubscribers = GameContext::Current().Events().SubscriberCounts();
        _tableSuits = static_cast<int>(FindObjectsOfType<DraggableSuitBehaviour>().size());
        _leakedHandlers = GameContext::Current().Events().FindLeakedHandlers().size();
        _levelAtStart = GameContext::Current().PlayerData().CurrentLevel();
        _roundAtStart = GameContext::Current().PlayerData().CurrentPvpRound();
    }
    if (_playsPvp && !EnterPvp()) return;
    // Dressing is over, so the only thing left is to let frames pass until CurrentPhase leaves
    // Lobby.
    if (GarageDresser::Done()) {
        _driver.AdvanceFrames(1);  // the walk-out
        return;
    }
    if (StepMissions()) return;
    if (!_dresser.Step(_driver) && _error.empty()) _error = "dressing: " + _dresser.error();
}

// Returns true once the mode is PvP, or when there is no game to ask; false means that this step
// is used up.
bool Autopilot::EnterPvp() {
    const GameBehaviour* game = FindGame();
    if (game == nullptr || game->currentGameMode() == GameMode::PvP) return true;
    if (GameObject* button = FindButton(_driver.Find(kPvpButtonParent), kPvpButton)) {
        _driver.Tap(button);
        _driver.AdvanceFrames(kTapGapFrames);
        return false;
    }
    // The overlay fades before the mode changes; a lobby without the button never gets there.
    if (_lobbyFrames > FramesFor(_driver, kLobbySettleSeconds + kPopupWaitSeconds + 2.0)) {
        // The limit is 2.5 + 3 + 2 = 7.5 s; at 0.02 s a frame that is 376, so the error comes at
        // lobby step 377.
        if (_error.empty()) _error = "the lobby offers no PvP button (it opens at level 10)";
        return false;
    }
    _driver.AdvanceFrames(1);
    return false;
}

void Autopilot::StepLevel(GameBehaviour& game) {
    CharacterBehaviour* character = game.Character();
    if (!_levelSeen) {
        _levelSeen = true;
        _levelStartTime = Time::time();
        // Covers a level reached without a lobby snapshot.
        if (_levelAtStart == 0) _levelAtStart = GameContext::Current().PlayerData().CurrentLevel();
        // Surveyed once per load, on the first level step and before the first Decide.
        _pilot.Survey(game);
    }
    // Nothing to steer: lets go and waits for the phase to change.
    if (character == nullptr || character->IsDead()) {
        ReleaseFinger();
        _driver.AdvanceFrames(1);
        return;
    }
    const PilotInput input = game.currentGameMode() == GameMode::PvP ? _pvpPilot.Decide(*character, game)
                                                                     : _pilot.Decide(*character);
    if (input.kind == PilotInput::Kind::Release) {
        if (_driver.joystickHeld()) {
            _driver.ReleaseJoystick();
        } else {
            _driver.AdvanceFrames(1);
        }
        return;
    }
    _driver.HoldJoystick(input.direction, 0.0);
    _driver.AdvanceFrames(1);
}

void Autopilot::StepFinish(GameBehaviour& game) {
    ReleaseFinger();
    if (!_finishSeen) {
        // What reached the finish, before it is unloaded into the robot.
        _finishSeen = true;
        // Counted only on the first finish step, since later ones may find the suit already gone.
        if (const CharacterBehaviour* character = game.Character()) _piecesAtFinish = PiecesLeft(*character);
    }
    GameObject* content = game.levelContent();
    const CharacterRobotBehaviour* robot = content != nullptr
                                               ? content->GetComponentInChildren<CharacterRobotBehaviour>()
                                               : nullptr;
    const BossRobotBehaviour* boss = content != nullptr ? content->GetComponentInChildren<BossRobotBehaviour>()
                                                        : nullptr;
    // The fight: strike whenever the robot stands ready.
    if (robot != nullptr && boss != nullptr && !robot->IsDead && !boss->IsDead) {
        // Leaving the stance resets the count, so the delay always runs from the robot's return to
        // it. With a delay of 5 the tests see 0 to 5 and the sixth ready step taps; with 0 the
        // first one does. A tap that fails leaves the count alone and is tried again on the next
        // step.
        const Animator* animator = robot->GetAnimator();
        if (animator != nullptr && animator->IsInState(kFightState)) {
            // A slower hand taps a while after the robot is back in its stance.
            if (_fightReadyFrames++ >= _skill.fightTapDelayFrames) {
                if (GameObject* stick = _driver.Find(kJoystick); stick != nullptr && _driver.Tap(stick)) {
                    _fightReadyFrames = 0;
                    return;
                }
            }
        } else {
            _fightReadyFrames = 0;
        }
    }
    _driver.AdvanceFrames(1);
}

void Autopilot::BookResult(GameBehaviour& game) {
    _resultBooked = true;
    _resultFrames = 0;
    GameRecord record;
    record.level = _levelAtStart != 0 ? _levelAtStart : GameContext::Current().PlayerData().CurrentLevel();
    const PlayerDataManager& profile = GameContext::Current().PlayerData();
    record.pvp = game.currentGameMode() == GameMode::PvP;
    // A win is read from the profile, which must have moved on by now: from level 7, a profile at
    // 8 is a win and one still at 7 a loss. PvP compares the round the same way.
    record.won = record.pvp ? profile.CurrentPvpRound() > _roundAtStart : profile.CurrentLevel() > record.level;
    record.seconds = _levelSeen ? Time::time() - _levelStartTime : 0.0;
    record.coins = game.coinsCollected();
    // The count from the finish takes precedence; a game that ended without reaching it is counted
    // as the character stands now.
    if (_finishSeen) {
        record.piecesLeft = _piecesAtFinish;
    } else if (const CharacterBehaviour* character = game.Character()) {
        record.piecesLeft = PiecesLeft(*character);
    }
    record.dashes = record.pvp ? _pvpPilot.dashes() : _pilot.dashes();
    record.lobbySubscribers = _lobbySubscribers;
    record.tableSuits = _tableSuits;
    record.leakedHandlers = _leakedHandlers;
    _games.push_back(std::move(record));
}

// Returns true when it used the step. While the popup shows, each call takes one GetButton; when
// none is left it closes the popup and marks the missions as done for this lobby.
bool Autopilot::StepMissions() {
    if (GameObject* popup = _driver.Find(kMissionsPopup)) {
        GameObject* button = FindButton(popup, "GetButton");
        if (button == nullptr) {
            button = FindButton(popup, "CloseButton");
            _missionsChecked = true;
        }
        if (button != nullptr) _driver.Tap(button);
        _driver.AdvanceFrames(kTapGapFrames);
        return true;
    }
    if (_missionsChecked) return false;
    // Set before the tests, so that a lobby with nothing to claim is searched only once.
    _missionsChecked = true;
    const MissionsPopupBehaviour* missions = FindObjectOfType<MissionsPopupBehaviour>(true);
    GameObject* open = FindButton(_driver.Find(kMissionsButton), "MissionsButton");
    // The null tests come first because the last one calls through missions.
    if (missions == nullptr || open == nullptr || !missions->IsThereAnyCompletedMissions()) return false;
    _missionsChecked = false;  // back to claim once the popup shows
    _driver.Tap(open);
    _driver.AdvanceFrames(kTapGapFrames);
    return true;
}

void Autopilot::StepChestRound(GameObject& screen) {
    // Acts only on every twelfth result step (12, 24, 36 and so on) and lets the screen run in
    // between.
    if (_resultFrames % kTapGapFrames != 0) {
        _driver.AdvanceFrames(1);
        return;
    }
    const GameContext& game = GameContext::Current();
    // Keys for tickets only: a video would keep the screen waiting on the ad overlay.
    const bool keysForSale = game.PlayerData().TotalTickets() > 0;
    if (GameObject* more = FindButton(&screen, "GetKeysButton")) {
        GameObject* leave = FindButton(&screen, "NoThanksButton");
        if (keysForSale && _chestKeysBought < kChestKeyPurchases) {
            // Counted whether or not the tap succeeds, which bounds the purchases; after two, or
            // without tickets, NoThanksButton is pressed instead.
            ++_chestKeysBought;
            _driver.Tap(more);
        } else if (leave != nullptr) {
            _driver.Tap(leave);
        }
        _driver.AdvanceFrames(1);
        return;
    }
    if (game.PlayerData().KeysCollected() > 0) {
        for (ChestSlotUIBehaviour* chest : screen.GetComponentsInChildren<ChestSlotUIBehaviour>()) {
            if (chest->IsOpened()) continue;
            // A chest's button is searched for under the chest's own name, starting at the chest
            // itself. One chest is tapped per call, so the key count is read again before the
            // next.
            if (GameObject* button = FindButton(chest->gameObject(), chest->gameObject()->name())) {
                _driver.Tap(button);
                break;
            }
        }
    }
    _driver.AdvanceFrames(1);
}

void Autopilot::StepResult() {
    ReleaseFinger();
    ++_resultFrames;
    // Handled before the result screens, so the chests are finished first.
    if (GameObject* chest = _driver.Find(kChestScreen)) {
        StepChestRound(*chest);
        return;
    }
    for (const char* path : kResultScreens) {
        GameObject* screen = _driver.Find(path);
        if (screen == nullptr) continue;
        // Decline the suit offer and the multiplier; then continue.
        GameObject* button = FindButton(screen, "NewItemNoThanksButton");
        // The order matters: a refusal is pressed before ContinueButton, and GetButton is used
        // only when neither is offered.
        if (button == nullptr) button = FindButton(screen, "NoThanksButton");
        if (button == nullptr) button = FindButton(screen, "ContinueButton");
        if (button == nullptr) button = FindButton(screen, "GetButton");
        if (button == nullptr) button = FindButton(screen, "CloseButton");
        if (button != nullptr && _resultFrames % kTapGapFrames == 0) {
            _driver.Tap(button);
            // No extra frames are needed here: the next multiple of twelve is twelve calls away,
            // which keeps the taps apart.
            return;
        }
        // The buttons come after the count-up and their fade; one that never comes is a fault.
        if (button == nullptr && _resultFrames > FramesFor(_driver, kResultStallSeconds))
            _error = std::string("the result screen ") + path + " offers no button to press";
        _driver.AdvanceFrames(1);
        return;
    }
    // The router opens the screen 0.5 s after the result is booked (and the chests first).
    if (_resultFrames > FramesFor(_driver, kResultStallSeconds))
        _error = "the result was booked but no result screen showed";
    _driver.AdvanceFrames(1);
}

// Returns true with the result screen still showing, for the caller to inspect; the next call, or
// Continue, leaves it. On false, _error says why.
bool Autopilot::PlayUntilResult() {
    // A result already showing (or booked) is continued from first.
    if (CurrentPhase() == Phase::Result && !Continue()) return false;
    const int limit = FramesFor(_driver, kGameTimeoutSeconds);
    for (int frames = 0; frames < limit && _error.empty(); ++frames) {
        const int before = Time::frameCount();
        // Tested before Step, because a step taken at the result may already tap it away.
        if (AtResult()) return true;
        Step();
        // Charges the frames the step really ran: twelve frames add 11 here and 1 in the loop
        // header. A step that ran none still costs 1, so the loop ends in any case.
        frames += std::max(0, Time::frameCount() - before - 1);
    }
    if (_error.empty()) _error = "no result within the game's time limit";
    return false;
}

// Steps until a game newer than the present one has started, through chests and offers if they
// show.
bool Autopilot::Continue() {
    // Without a context the count starts at 0, so the first game to start is enough.
    const int load = GameContext::Find() != nullptr ? GameManager::NumberOfGamesStarted() : 0;
    const int limit = FramesFor(_driver, kContinueTimeoutSeconds);
    for (int frames = 0; frames < limit && _error.empty(); ++frames) {
        if (GameContext::Find() != nullptr && GameManager::NumberOfGamesStarted() > load &&
            GameManager::IsGameStarted())
            return true;
        const int before = Time::frameCount();
        Step();
        frames += std::max(0, Time::frameCount() - before - 1);
    }
    if (_error.empty()) _error = "the next game did not start after the result";
    return false;
}

}  // namespace kestrel
