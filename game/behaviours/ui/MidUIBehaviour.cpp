#include "game/behaviours/ui/MidUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

EventsManager* Bus() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->eventsManager.Get() : nullptr;
}

void SetShown(const Ref<Button>& button, bool shown) {
    if (button != nullptr) button->gameObject()->SetActive(shown);
}

}  // namespace

MidUIBehaviour::ModeButtons MidUIBehaviour::ModeButtonsFor(int currentLevel, bool pvpModeActivated) {
    ModeButtons b;
    if (pvpModeActivated || currentLevel < 2) return b;
    b.pvp = currentLevel >= 10;
    b.pvpLocked = currentLevel < 10;
    b.events = currentLevel >= 15;
    b.eventsLocked = currentLevel < 15;
    return b;
}

void MidUIBehaviour::Start() {
    if (missionsButton != nullptr) {
        _missionsClick = missionsButton->onClick.AddListener([this] {
            if (missionsPopupBehaviour != nullptr) missionsPopupBehaviour->Open();
        });
    }
    if (EventsManager* bus = Bus()) {
        bus->SuitEngaged.Add(this, &MidUIBehaviour::OnSuitEngaged);
        bus->LockedItemClicked.Add(this, "locked", [this](SlotType) { OnLockedItemClicked(); });
        bus->DressingStepFinished.Add(this, &MidUIBehaviour::OnDressingStepFinished);
    }
    UpdateArrowButtons();
    CheckMissionIndicatorState();
    CheckEventsIndicatorState();
    CheckIapIndicatorState();
    CheckPvpAndEventsButtonsState();
}

void MidUIBehaviour::OnDestroy() {
    if (missionsButton != nullptr) missionsButton->onClick.RemoveListener(_missionsClick);
    if (EventsManager* bus = Bus()) {
        bus->SuitEngaged.Remove(this, &MidUIBehaviour::OnSuitEngaged);
        bus->LockedItemClicked.Remove(this, "locked");
        bus->DressingStepFinished.Remove(this, &MidUIBehaviour::OnDressingStepFinished);
    }
}

void MidUIBehaviour::Show() {
    for (const Ref<Button>* b :
         {&shopButton, &iapShopButton, &missionsButton, &leftArrowButton, &rightArrowButton}) {
        SetShown(*b, true);
    }
    CheckPvpAndEventsButtonsState();
}

void MidUIBehaviour::Hide() {
    for (const Ref<Button>* b :
         {&shopButton, &missionsButton, &leftArrowButton, &rightArrowButton, &pvpModeButton,
          &pvpModeButtonLocked, &iapShopButton, &eventsButton, &eventsButtonLocked}) {
        SetShown(*b, false);
    }
}

void MidUIBehaviour::GoToEventsIfNeeded() {}

void MidUIBehaviour::UpdateArrowButtons() {}

void MidUIBehaviour::CheckMissionIndicatorState() {}

void MidUIBehaviour::CheckEventsIndicatorState() {}

void MidUIBehaviour::CheckIapIndicatorState() {}

void MidUIBehaviour::CheckPvpAndEventsButtonsState() {
    GameManager* manager = GameManager::Instance();
    const int level = manager != nullptr && manager->playerDataManager != nullptr
                          ? manager->playerDataManager->CurrentLevel()
                          : 1;
    const ModeButtons b = ModeButtonsFor(level, _pvpModeActivated);
    SetShown(pvpModeButton, b.pvp);
    SetShown(pvpModeButtonLocked, b.pvpLocked);
    SetShown(eventsButton, b.events);
    SetShown(eventsButtonLocked, b.eventsLocked);
}

void MidUIBehaviour::OnSuitEngaged() {
    _suitEngaged = true;
    for (const Ref<Button>* b :
         {&shopButton, &missionsButton, &pvpModeButton, &iapShopButton, &eventsButton}) {
        if (*b != nullptr) (*b)->SetInteractable(false);
    }
    Tweens::DelayedCall(this, kDeactivateDelay, [this] { gameObject()->SetActive(false); });
}

void MidUIBehaviour::OnLockedItemClicked() {}

void MidUIBehaviour::OnDressingStepFinished() {
    if (!_suitEngaged) UpdateArrowButtons();
}

}  // namespace kestrel
