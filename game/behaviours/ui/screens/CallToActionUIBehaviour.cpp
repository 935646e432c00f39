/*
 * Switches the two tutorial hints on and off. The start hint goes when the event bus reports
 * movement, while the garage hand also depends on a flag in the profile, read afresh whenever the
 * hand might be shown.
 */
#include "game/behaviours/ui/screens/CallToActionUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

PlayerDataManager* Profile() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->playerDataManager.Get() : nullptr;
}

}  // namespace

void CallToActionUIBehaviour::Start() {
    GameManager* manager = GameManager::Instance();
    if (EventsManager* bus = manager != nullptr ? manager->eventsManager.Get() : nullptr) {
        bus->MovementStarted.Add(this, &CallToActionUIBehaviour::OnMovementStarted);
        // Set only after a real subscription, so OnDestroy has nothing to undo when there was no
        // bus at Start.
        _subscribed = true;
    }
}

void CallToActionUIBehaviour::OnDestroy() {
    if (!_subscribed) return;
    GameManager* manager = GameManager::Instance();
    if (EventsManager* bus = manager != nullptr ? manager->eventsManager.Get() : nullptr) {
        bus->MovementStarted.Remove(this, &CallToActionUIBehaviour::OnMovementStarted);
    }
    _subscribed = false;
}

// Without a profile the tutorial counts as not shown, so the hand may appear.
bool CallToActionUIBehaviour::StoreTutorialShown() {
    const PlayerDataManager* profile = Profile();
    return profile != nullptr && profile->StoreTutorialShown();
}

void CallToActionUIBehaviour::ShowCallToAction() {
    SetShown(callToActionGameStartContainer, true);
}

void CallToActionUIBehaviour::Hide() {
    SetShown(callToActionGameStartContainer, false);
    SetShown(callToActionStoreHand, false);
}

void CallToActionUIBehaviour::ShowStoreCallToAction() {
    SetShown(callToActionStoreHand, !StoreTutorialShown());
}

void CallToActionUIBehaviour::HideCallToActionStore() {
    // The flag is what keeps later calls from showing the hand again; hiding the object alone
    // would not last.
    if (PlayerDataManager* profile = Profile()) profile->SetStoreTutorialShown(true);
    SetShown(callToActionStoreHand, false);
}

// Passing false does not force the hand back: it returns only while the tutorial is still
// unfinished.
void CallToActionUIBehaviour::TemporaryHideCallToActionStore(bool hide) {
    SetShown(callToActionStoreHand, !hide && !StoreTutorialShown());
}

void CallToActionUIBehaviour::OnMovementStarted() {
    SetShown(callToActionGameStartContainer, false);
}

}  // namespace kestrel
