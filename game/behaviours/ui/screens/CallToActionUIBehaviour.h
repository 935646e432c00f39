#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class GameObject;
class Image;
class Label;
class Transform;

// The tutorial hints: the start hint (a hand circling over the joystick area) from the start of
// a game until the first move, the swipe-to-attack label for a few seconds after the first move
// of level 1, and the garage hand that drags from the first item slot to the character until
// the first garage item is pressed. The hints never catch a touch.
class CallToActionUIBehaviour final : public Behaviour {
public:
    static constexpr float kHideSeconds = 0.25f;
    static constexpr float kStartHintLoopSeconds = 3.0f;
    // The garage hand starts this many pixels below the first slot.
    static constexpr float kStoreHandDrop = 120.0f;

    // The start hint: its image and, under it, `hand`.
    Ref<Image> callToActionGameStartContainer;
    Ref<Image> callToActionStoreHand;
    Ref<Label> swipeToAttackLabel;
    // The garage's first item slot, where the garage hand starts.
    Ref<Transform> firstItemSlot;
    Ref<Image> hand;

    void ShowCallToAction();
    // Fades every hint image and text out.
    void Hide();
    void ShowStoreCallToAction();
    // Ends the garage hint for good.
    void HideCallToActionStore();
    void TemporaryHideCallToActionStore(bool hide);

    // Where the garage hand moves to on a screen of that size, in pixels from the bottom left.
    static Vec2 StoreHandTarget(int screenWidth, int screenHeight);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnMovementStarted();
    void ShowSwipeLabel();
    static bool StoreTutorialShown();

    TweenHandle _callToActionTween;
    TweenHandle _storeHandTween;
    Subscriptions _subscriptions;
};

}  // namespace kestrel
