/*
 * Offers the two event modes and leads from the main lobby into an event's own lobby and back.
 * Open hides the main lobby and paints the screen through Refresh, Enter books an entry and hands
 * over to the events lobby, and Close brings the main lobby back. Prices, permissions and locks
 * come from EventEntry and the player's profile. `_lastEnteredMode` ties the visits together:
 * Battle means no event is remembered, while another value makes an Open from outside the events
 * lobby try that event at once.
 */
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/modes/events/EventEntry.h"
#include "game/behaviours/ui/ButtonLook.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/UIBehaviour.h"
#include "game/behaviours/ui/events/EventsLobbyUIBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

// The running lock takes the enter button's place.
void ShowLock(const Ref<GameObject>& container, const Ref<Label>& label, const Ref<Button>& enter,
              const EventEntry::LockState& lock) {
    // Container and button get opposite states from the same flag, so one of them is showing at a
    // time. The label is written only while the lock is visible.
    if (GameObject* c = container.Get()) c->SetActive(lock.visible);
    if (Button* b = enter.Get()) b->gameObject()->SetActive(!lock.visible);
    if (Label* l = label.Get(); l != nullptr && lock.visible) l->SetText(lock.label);
}

}  // namespace

// The callbacks hold `this`, so they are kept in `_listeners` and cleared in OnDestroy before the
// base class cleans up.
void EventsPopupBehaviour::Start() {
    _listeners.Add(enterEndlessSurvivalModeButton, [this] { Enter(GameMode::EventsSurvival); });
    _listeners.Add(enterJustDontDieModeButton, [this] { Enter(GameMode::EventsDontDie); });
}

void EventsPopupBehaviour::OnDestroy() {
    _listeners.Clear();
    PopupScreenBehaviour::OnDestroy();
}

void EventsPopupBehaviour::Update() {
    // Runs on frames 0, 30, 60 and so on, which is about twice a second at 60 fps and enough for a
    // countdown text.
    if (isOpen() && Time::frameCount() % kLockRefreshFrames == 0) RefreshLocks();
}

void EventsPopupBehaviour::Open(bool fromEventsLobby) {
    ShowPopup();
    if (UIBehaviour* router = uiBehaviour.Get()) router->HideSettingsInstantly();
    if (MidUIBehaviour* lobby = midUIBehaviour.Get()) lobby->Hide();
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->SetBarsLayoutFor(View::Events);
    // Painted before the profile is checked below; Refresh makes its own check, so the popup still
    // opens without a profile.
    Refresh();
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    // A won stage leads straight back into the next one.
    if (profile->LastGameEndWasDontDieEvent() && profile->EventDontDiePaid() &&
        profile->EventDontDieCurrentStage() <= EventEntry::kStages)
        _lastEnteredMode = GameMode::EventsDontDie;
    // Both flags are used up here, after the check above has read the first one, so a finished
    // game steers one Open and not the later ones.
    profile->SetLastGameEndWasDontDieEvent(false);
    profile->SetLastGameEndWasEndlessSurvivalEvent(false);
    // Coming from the events lobby the player wants the selection, so the remembered mode is
    // dropped, even one set just above. Otherwise the next branch would lead straight back into
    // the event.
    if (fromEventsLobby) {
        _lastEnteredMode = GameMode::Battle;
    } else if (_lastEnteredMode != GameMode::Battle) {
        // When the entry is allowed, Enter hides this popup again. When it is refused, Enter
        // returns early and the selection stays on screen.
        Enter(_lastEnteredMode);
    }
}

void EventsPopupBehaviour::Refresh() {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    ButtonLook::ShowEnabled(enterEndlessSurvivalModeButton.Get(), EventEntry::CanEnterSurvival(*profile));
    ButtonLook::ShowEnabled(enterJustDontDieModeButton.Get(), EventEntry::CanEnterDontDie(*profile));
    const std::string price = fmt::format("{} gems", EventEntry::kEntryPriceGems);
    if (Label* l = survivalCaption.Get()) l->SetText(profile->EventEndlessSurvivalPaid() ? "Continue" : price);
    if (Label* l = dontDieCaption.Get()) l->SetText(profile->EventDontDiePaid() ? "Continue" : price);
    ShowPaidLook(profile->EventEndlessSurvivalPaid(), enterEndlessSurvivalModeButton, endlessSurvivalModePaidState,
                 endlessSurvivalModeNotPaidState);
    ShowPaidLook(profile->EventDontDiePaid(), enterJustDontDieModeButton, justDontDieModePaidState,
                 justDontDieModeNotPaidState);
    // The icon index counts from zero and is compared with the current stage inside EventEntry.
    // Unassigned icons are skipped.
    for (std::size_t i = 0; i < justDontDieProgressIcons.size(); ++i) {
        if (Image* icon = justDontDieProgressIcons[i].Get())
            icon->SetColor(EventEntry::IsStageIconWon(static_cast<int>(i), profile->EventDontDieCurrentStage())
                               ? kStageWon
                               : kStageOpen);
    }
    // Done here as well, so a fresh screen shows its locks at once and does not wait up to 30
    // frames for Update.
    RefreshLocks();
}

void EventsPopupBehaviour::ShowPaidLook(bool paid, const Ref<Button>& enter, const Ref<GameObject>& paidState,
                                        const Ref<GameObject>& notPaidState) {
    if (GameObject* g = paidState.Get()) g->SetActive(paid);
    if (GameObject* g = notPaidState.Get()) g->SetActive(!paid);
    // A paid event is continued (navigate), an unpaid one bought (go).
    if (Button* b = enter.Get()) {
        if (Image* image = b->GetComponent<Image>()) {
            Color c = paid ? kContinueColor : kBuyColor;
            // The two colour constants carry alpha 1, so the image's own alpha is put back: a
            // button dimmed to 0.5 stays at 0.5 and changes only its hue.
            c.a = image->color().a;
            image->SetColor(c);
        }
    }
}

void EventsPopupBehaviour::RefreshLocks() {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    // Both locks are worked out from a single UTC reading, so the two timers agree with each
    // other.
    const EventEntry::Locks locks = EventEntry::RefreshLocks(*profile, Clock::Current().UtcNow());
    ShowLock(timerDontDieModeContainer, timerDontDieModeLabel, enterJustDontDieModeButton, locks.dontDie);
    ShowLock(timerSurvivalModeContainer, timerSurvivalModeLabel, enterEndlessSurvivalModeButton, locks.survival);
}

// A mode other than EventsSurvival is handled as don't-die. Permission is checked before anything
// is booked, and a refusal leaves the popup, the profile and `_lastEnteredMode` as they were.
void EventsPopupBehaviour::Enter(GameMode mode) {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    PlayerDataManager& profile = game->PlayerData();
    const bool survival = mode == GameMode::EventsSurvival;
    if (!(survival ? EventEntry::CanEnterSurvival(profile) : EventEntry::CanEnterDontDie(profile))) return;
    // True when the entry was paid for in this very call: then the gems bar is updated and the
    // purchase sound plays. An event that is merely continued gets the plain click.
    const bool paidNow = survival ? EventEntry::EnterSurvival(profile) : EventEntry::EnterDontDie(profile);
    if (paidNow) {
        if (UIBehaviour* router = uiBehaviour.Get()) router->UpdateGemsBar();
        game->Audio().Play(AudioId::RobotAssembled);
    } else {
        game->Audio().Play(AudioId::ButtonClick);
    }
    HidePopup();
    if (UIBehaviour* router = uiBehaviour.Get()) router->HideSettingsInstantly();
    // The events lobby gets this popup as well as the router, so it has both at hand for the way
    // back.
    if (EventsLobbyUIBehaviour* lobby = eventsLobbyUIBehaviour.Get()) lobby->Open(mode, uiBehaviour.Get(), this);
    _lastEnteredMode = mode;
}

void EventsPopupBehaviour::Close() {
    // Without this check, a call on a closed popup would show the main lobby over whatever is on
    // screen.
    if (!isOpen()) return;
    if (_lastEnteredMode != GameMode::Battle)
        if (EventsLobbyUIBehaviour* lobby = eventsLobbyUIBehaviour.Get()) lobby->ReturnToEventSelectionScreen();
    HidePopup();
    if (UIBehaviour* router = uiBehaviour.Get()) router->ShowSettingsInstantly();
    if (MidUIBehaviour* lobby = midUIBehaviour.Get()) {
        lobby->Show();
        lobby->CheckEventsIndicatorState();
    }
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->SetBarsLayoutFor(View::Lobby);
}

}  // namespace kestrel
