#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/behaviours/ui/shop/ButtonListeners.h"
#include "game/configs/GameMode.h"

namespace kestrel {

class Button;
class EventsLobbyUIBehaviour;
class GameObject;
class Image;
class Label;
class MidUIBehaviour;
class TopUIBehaviour;
class UIBehaviour;

// The event selection screen: one enter button per event with its price, the don't-die
// progress icons and the lock timers after a finished event. It takes the lobby's place while
// it is open and gives it back when closed. Entering books the entry and opens the event's
// lobby, where the player picks the suit to play in.
class EventsPopupBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr int kLockRefreshFrames = 30;
    static constexpr Color kStageWon{0.325f, 0.749f, 0.196f, 1.0f};
    static constexpr Color kStageOpen{0.192f, 0.592f, 1.0f, 1.0f};
    // The enter buttons: an unpaid event is bought (the kit's go colour), a paid one continued.
    static constexpr Color kBuyColor{0.30f, 0.78f, 0.32f, 1.0f};
    static constexpr Color kContinueColor{0.16f, 0.55f, 0.92f, 1.0f};

    Ref<UIBehaviour> uiBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;
    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<EventsLobbyUIBehaviour> eventsLobbyUIBehaviour;
    Ref<Button> enterEndlessSurvivalModeButton, enterJustDontDieModeButton;
    // The captions of the enter buttons: the price while unpaid, "Continue" while paid.
    Ref<Label> survivalCaption, dontDieCaption;
    // The paid and unpaid looks of the two enter buttons.
    Ref<GameObject> justDontDieModePaidState, justDontDieModeNotPaidState;
    Ref<GameObject> endlessSurvivalModePaidState, endlessSurvivalModeNotPaidState;
    std::array<Ref<Image>, 5> justDontDieProgressIcons;
    Ref<GameObject> timerDontDieModeContainer, timerSurvivalModeContainer;
    Ref<Label> timerDontDieModeLabel, timerSurvivalModeLabel;

    void Open(bool fromEventsLobby);
    void Close();
    bool IsOpened() const { return isOpen(); }

    // The entry of an event (its enter button): books it and opens the event's lobby.
    void Enter(GameMode mode);
    // Button states, progress icons and lock timers from the profile.
    void Refresh();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnCloseButtonClicked() override { Close(); }

private:
    void RefreshLocks();

    void ShowPaidLook(bool paid, const Ref<Button>& enter, const Ref<GameObject>& paidState,
                      const Ref<GameObject>& notPaidState);

    GameMode _lastEnteredMode = GameMode::Battle;
    ButtonListeners _listeners;
};

}  // namespace kestrel
