#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class GameObject;

// The tutorial hints: the start hint from the start of a game until the first move, and the
// garage hint until the first garage item is pressed. The hints never catch a touch. These are
// plain texts; the animated hands come with the hints themselves.
class CallToActionUIBehaviour final : public Behaviour {
public:
    Ref<GameObject> callToActionGameStartContainer;
    Ref<GameObject> callToActionStoreHand;

    void ShowCallToAction();
    void Hide();
    void ShowStoreCallToAction();
    // Ends the garage hint for good.
    void HideCallToActionStore();
    void TemporaryHideCallToActionStore(bool hide);

protected:
    void Start() override;

private:
    void OnMovementStarted();
    static bool StoreTutorialShown();

    Subscriptions _subscriptions;
};

}  // namespace kestrel
