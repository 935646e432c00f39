#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Button;
class GameObject;
class MissionsPopupBehaviour;

// The lobby's button layer over the garage. This holds its buttons, gates PvP and the events
// by level and fades away when the suit is engaged; the shops, the PvP cooldown, the events
// popup and the indicators come with their screens.
class MidUIBehaviour final : public Behaviour {
public:
    // After the suit is engaged the layer goes away this long (real time) later.
    static constexpr float kDeactivateDelay = 0.3f;

    Ref<MissionsPopupBehaviour> missionsPopupBehaviour;
    Ref<Button> shopButton, missionsButton, iapShopButton, pvpModeButton, eventsButton;
    Ref<Button> pvpModeButtonLocked, eventsButtonLocked;
    Ref<Button> leftArrowButton, rightArrowButton;
    Ref<GameObject> mainButtonsContainer;

    void Show();
    void Hide();
    void GoToEventsIfNeeded();
    void UpdateArrowButtons();
    void CheckMissionIndicatorState();
    void CheckEventsIndicatorState();
    void CheckIapIndicatorState();
    void CheckPvpAndEventsButtonsState();
    const std::string& CooldownTimerFormatted() const { return _cooldownTimerFormatted; }

    struct ModeButtons {
        bool pvp = false, pvpLocked = false, events = false, eventsLocked = false;
        friend bool operator==(const ModeButtons&, const ModeButtons&) = default;
    };
    // Which of the PvP and events buttons show at a level (PvP opens at 10, events at 15).
    static ModeButtons ModeButtonsFor(int currentLevel, bool pvpModeActivated);

    bool suitEngaged() const { return _suitEngaged; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSuitEngaged();
    void OnLockedItemClicked();
    void OnDressingStepFinished();

    bool _suitEngaged = false;
    bool _pvpModeActivated = false;
    std::string _cooldownTimerFormatted;
    std::uint64_t _missionsClick = 0;
};

}  // namespace kestrel
