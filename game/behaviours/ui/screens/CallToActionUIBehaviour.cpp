/*
 * Drives two looping hand hints, one for the start of a game and one for the store. The start hint
 * runs until the movement event hides it and, on level 1, brings up a short swipe label. The store
 * hint is offered until HideCallToActionStore marks the tutorial as shown in the player data. The
 * endless tweens are kept in members, so that they can be killed before a restart and on
 * destruction.
 */
#include "game/behaviours/ui/screens/CallToActionUIBehaviour.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

// The start hint's hand circles these local points, over and over.
const std::vector<Vec3> kHandPath = {
    {-90.0f, -138.0f, 0.0f}, {-168.0f, -80.0f, 0.0f}, {-90.0f, -16.0f, 0.0f}, {116.0f, -137.0f, 0.0f},
    {205.0f, -76.0f, 0.0f},  {127.0f, -7.0f, 0.0f},   {20.0f, -70.0f, 0.0f},
};
constexpr int kPathResolution = 10;
constexpr float kStartHintFadeIn = 0.6f;
constexpr float kHandFadeIn = 0.25f;
constexpr float kSwipeLabelDelay = 0.25f;
constexpr float kSwipeLabelFade = 0.25f;
constexpr float kSwipeLabelShown = 3.0f;
constexpr float kStoreHandFadeIn = 0.1f;
constexpr float kStoreHandMove = 1.2f;
constexpr float kStoreHandFadeOut = 0.3f;

void SetShown(Graphic* graphic, bool shown) {
    if (graphic != nullptr) graphic->gameObject()->SetActive(shown);
}

void SetAlpha(Graphic* graphic, float alpha) {
    if (graphic == nullptr) return;
    Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}

}  // namespace

Vec2 CallToActionUIBehaviour::StoreHandTarget(int screenWidth, int screenHeight) {
    // Whole pixels, as the layout was drawn for a 1080 x 2160 screen.
    return Vec2(static_cast<float>(screenWidth * 544 / 1080), static_cast<float>(screenHeight * 1600 / 2160));
}

void CallToActionUIBehaviour::Start() {
    // Without an events manager nothing is subscribed, and movement does not hide the hint.
    if (EventsManager* bus = GameContext::FindEvents())
        _subscriptions += bus->MovementStarted.Subscribe(this, &CallToActionUIBehaviour::OnMovementStarted);
}

void CallToActionUIBehaviour::OnDestroy() {
    _subscriptions.Reset();
    // Endless loops do not finish by themselves, so they are stopped before the objects they move
    // are gone.
    _callToActionTween.Kill();
    _storeHandTween.Kill();
}

bool CallToActionUIBehaviour::StoreTutorialShown() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    // Without player data the tutorial counts as not shown yet, so the hint may appear.
    return profile != nullptr && profile->StoreTutorialShown();
}

void CallToActionUIBehaviour::ShowCallToAction() {
    Image* container = callToActionGameStartContainer.Get();
    if (container == nullptr) return;
    SetShown(container, true);
    Image* h = hand.Get();
    // The hint's image and its text come in together; the hand a little faster.
    for (Graphic* graphic : container->gameObject()->GetComponentsInChildren<Graphic>(true)) {
        if (graphic == h) continue;
        // A fade still running, such as the one from Hide, would pull the alpha the other way.
        Tweens::Kill(graphic);
        Tweens::Fade(graphic, 1.0f, kStartHintFadeIn);
    }
    if (h == nullptr) return;
    SetShown(h, true);
    Tweens::Kill(h);
    Tweens::Fade(h, 1.0f, kHandFadeIn);
    // The old loop is killed before its handle is overwritten; afterwards nothing here could reach
    // it.
    _callToActionTween.Kill();
    _callToActionTween = Tweens::LocalPath(h->transform(), kHandPath, kStartHintLoopSeconds, PathType::CatmullRom,
                                           kPathResolution)
                             .SetEase(Ease::Linear)
                             .SetLoops(-1, LoopType::Restart);
}

// Fades every graphic under this object but leaves the objects active, so ShowCallToAction can
// fade its own back in.
void CallToActionUIBehaviour::Hide() {
    for (Graphic* graphic : gameObject()->GetComponentsInChildren<Graphic>(true)) {
        Tweens::Kill(graphic);
        Tweens::Fade(graphic, 0.0f, kHideSeconds);
    }
}

void CallToActionUIBehaviour::OnMovementStarted() {
    if (Image* h = hand.Get()) Tweens::Kill(h->transform());
    _callToActionTween.Kill();
    SetShown(callToActionGameStartContainer.Get(), false);
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile != nullptr && profile->CurrentLevel() == 1) ShowSwipeLabel();
}

void CallToActionUIBehaviour::ShowSwipeLabel() {
    Label* label = swipeToAttackLabel.Get();
    if (label == nullptr) return;
    SetShown(label, true);
    Tweens::Kill(label);
    SetAlpha(label, 0.0f);
    Tweens::Fade(label, 1.0f, kSwipeLabelFade).SetDelay(kSwipeLabelDelay);
    Ref<Label> ref = label;
    // Both delays count from now: the label fades in from 0.25 to 0.5 s, stays until 3 s, is gone
    // at 3.25 s and is then switched off. This delay must stay longer than the whole fade-in, or
    // the two fades would overlap on one alpha.
    Tweens::Fade(label, 0.0f, kSwipeLabelFade).SetDelay(kSwipeLabelShown).OnComplete([ref] {
        SetShown(ref.Get(), false);
    });
}

void CallToActionUIBehaviour::ShowStoreCallToAction() {
    Image* storeHand = callToActionStoreHand.Get();
    if (storeHand == nullptr || StoreTutorialShown()) return;
    SetShown(storeHand, true);
    Tweens::Kill(storeHand);
    // The fades run on the image and the move on its transform, so both are cleared.
    Tweens::Kill(storeHand->transform());
    storeHand->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    Vec3 start = storeHand->transform()->position();
    Camera* camera = Camera::main();
    if (Transform* slot = firstItemSlot.Get(); slot != nullptr && camera != nullptr) {
        // The slot's position is projected to screen pixels, the units StoreHandTarget uses too.
        // Without a slot or a main camera the hand starts from where it already is.
        const Vec3 onScreen = camera->WorldToScreenPoint(slot->position());
        start = Vec3(onScreen.x, onScreen.y - kStoreHandDrop, 0.0f);
    }
    storeHand->transform()->SetPosition(start);
    const Vec2 target = StoreHandTarget(Screen::width(), Screen::height());
    _storeHandTween.Kill();
    // One pass takes 0.1 + 1.2 + 0.3 = 1.6 s. The hand ends transparent, so its jump back to the
    // start is not seen.
    _storeHandTween = Tweens::Sequence()
                          .Append(Tweens::Fade(storeHand, 1.0f, kStoreHandFadeIn))
                          .Append(Tweens::Move(storeHand->transform(), Vec3(target.x, target.y, 0.0f), kStoreHandMove)
                                      .SetEase(Ease::InOutSine))
                          .Append(Tweens::Fade(storeHand, 0.0f, kStoreHandFadeOut))
                          .SetLoops(-1, LoopType::Restart);
}

void CallToActionUIBehaviour::HideCallToActionStore() {
    // The flag is set even if the hand is not showing, which keeps later calls from bringing it
    // up.
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) profile->SetStoreTutorialShown(true);
    _storeHandTween.Kill();
    SetShown(callToActionStoreHand.Get(), false);
}

void CallToActionUIBehaviour::TemporaryHideCallToActionStore(bool hide) {
    // Ending the temporary hide brings the hand back only while the tutorial has not been shown.
    // The tween is not touched here, only the object's active state.
    SetShown(callToActionStoreHand.Get(), !hide && !StoreTutorialShown());
}

}  // namespace kestrel
