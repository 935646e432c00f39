#include "game/behaviours/ui/screens/CallToActionUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void CallToActionUIBehaviour::Start() {
    if (EventsManager* bus = GameContext::FindEvents())
        _subscriptions += bus->MovementStarted.Subscribe(this, &CallToActionUIBehaviour::OnMovementStarted);
}

bool CallToActionUIBehaviour::StoreTutorialShown() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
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
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) profile->SetStoreTutorialShown(true);
    SetShown(callToActionStoreHand, false);
}

void CallToActionUIBehaviour::TemporaryHideCallToActionStore(bool hide) {
    SetShown(callToActionStoreHand, !hide && !StoreTutorialShown());
}

void CallToActionUIBehaviour::OnMovementStarted() {
    SetShown(callToActionGameStartContainer, false);
}

}  // namespace kestrel
