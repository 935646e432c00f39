/*
 * Keeps a screen's click listeners for joint removal, and switches the pay icons of a
 * ticket-or-video button. Add stores the listener's token with its button, which Clear needs to
 * undo the registration. Refresh can be called repeatedly: it works out the icon anew from tickets
 * and ads and keeps the caller's spin handle in step.
 */
#include "game/behaviours/ui/shop/ButtonListeners.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/managers/AdsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

// A button that is unset or gone is skipped and leaves no entry.
void ButtonListeners::Add(const Ref<Button>& button, std::function<void()> onClick) {
    if (Button* b = button.Get()) _entries.push_back({button, b->onClick.AddListener(std::move(onClick))});
}

void ButtonListeners::Clear() {
    for (const Entry& entry : _entries) {
        if (Button* b = entry.button.Get()) b->onClick.RemoveListener(entry.token);
    }
    _entries.clear();
}

void VideoPayIconsView::Refresh(const VideoPayIcons& icons, TweenHandle& spin, Behaviour* owner) {
    const bool tickets = GameContext::Current().PlayerData().TotalTickets() > 0;
    // Tickets come first, and the ads are asked only without them, so exactly one of the three
    // flags is true.
    const bool video = !tickets && GameContext::Current().Ads().IsRewardedVideoReady();
    const bool loading = !tickets && !video;
    SetShown(icons.ticket, tickets);
    SetShown(icons.video, video);
    SetShown(icons.loader, loading);
    if (!loading) {
        spin.Kill();
        return;
    }
    GameObject* loader = icons.loader.Get();
    // A turn already under way is kept; starting another at each refresh would stack tweens on the
    // loader.
    if (spin.IsActive() || loader == nullptr || owner == nullptr) return;
    // A full 360 degrees ends where it began, so restarting the loop shows no jump.
    spin = Tweens::LocalRotate(loader->transform(), Vec3(0.0f, 0.0f, -360.0f), VideoPayIcons::kLoaderTurnSeconds,
                               RotateMode::LocalAxisAdd)
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Restart);
}

void VideoPayIconsView::HideAll(const VideoPayIcons& icons, TweenHandle& spin) {
    spin.Kill();
    SetShown(icons.ticket, false);
    SetShown(icons.video, false);
    SetShown(icons.loader, false);
}

}  // namespace kestrel
