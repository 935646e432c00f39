/*
 * Gives result screens their shared fades, button pulse, counting labels and payment for a reward
 * multiplier. The only state is the map of alphas, which CaptureLayoutAlphas fills and Appear
 * reads through LayoutAlpha; capture has to come before any fade, or a faded value is remembered
 * as the layout's. The other steps are static and keep nothing between calls. PayForMultiplier
 * picks a ticket, a video or no payment, and carries the caller's two callbacks through the path
 * it takes.
 */
#include "game/behaviours/ui/screens/ResultScreenSteps.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/configs/AudioId.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

namespace {

std::vector<Graphic*> GraphicsUnder(GameObject* root) {
    std::vector<Graphic*> graphics;
    if (root != nullptr) root->GetComponentsInChildren(graphics, true);
    return graphics;
}

void SetAlpha(Graphic* graphic, float alpha) {
    Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace

void ResultScreenSteps::CaptureLayoutAlphas(GameObject* root) {
    for (Graphic* graphic : GraphicsUnder(root)) _layoutAlphas[graphic->handle()] = graphic->color().a;
}

float ResultScreenSteps::LayoutAlpha(const Graphic* graphic) const {
    const auto found = _layoutAlphas.find(graphic->handle());
    return found != _layoutAlphas.end() ? found->second : graphic->color().a;
}

void ResultScreenSteps::Appear(GameObject* root, float seconds) const {
    for (Graphic* graphic : GraphicsUnder(root)) {
        // Read before the alpha is zeroed: for a graphic that was not captured, LayoutAlpha
        // returns the current alpha, which would then be 0.
        const float alpha = LayoutAlpha(graphic);
        SetAlpha(graphic, 0.0f);
        Tweens::Fade(graphic, alpha, seconds);
    }
}

void ResultScreenSteps::FadeOut(GameObject* root, float seconds) {
    for (Graphic* graphic : GraphicsUnder(root)) {
        // A fade still running on the graphic, such as the one from Appear, would otherwise pull
        // its alpha back up.
        Tweens::Kill(graphic);
        Tweens::Fade(graphic, 0.0f, seconds);
    }
}

TweenHandle ResultScreenSteps::Pulse(Transform* button, bool relativeToCurrentScale) {
    if (button == nullptr) return {};
    // A button at scale 0.8 swings between 0.8 and 0.84 (1.05 * 0.8); with a fixed base of 1 it
    // would grow to 1.05 instead.
    const float base = relativeToCurrentScale ? button->localScale().x : 1.0f;
    return Tweens::Sequence()
        .Append(Tweens::Scale(button, kPulseScale * base, kPulseSeconds).SetEase(Ease::InOutQuad))
        .Append(Tweens::Scale(button, base, kPulseSeconds).SetEase(Ease::InOutQuad))
        .SetLoops(-1, LoopType::Restart)
        .SetTarget(button);
}

void ResultScreenSteps::ShowAmountsRow(TopUIBehaviour* top) {
    if (top == nullptr) return;
    top->HideResourcesBars(true);
    top->ShowHorizontalResourcesBar();
    top->UpdateCoinsLabel(false, 0.0f);
    top->UpdateGemsLabel(false, 0.0f);
    top->UpdateTicketsLabel(false, 0.0f);
}

std::string ResultScreenSteps::CountText(int value, CountStyle style) {
    switch (style) {
        case CountStyle::PlusFormatted: return fmt::format("+{}", ExtensionMethods::FormatNumber(value));
        case CountStyle::Formatted: return ExtensionMethods::FormatNumber(value);
        case CountStyle::PlusPlain: return fmt::format("+{}", value);
    }
    // Reached only by a value outside the three styles, which gets the plain number.
    return std::to_string(value);
}

TweenHandle ResultScreenSteps::CountUp(const std::vector<Ref<Label>>& labels, int from, int to, CountStyle style,
                                       bool coinSound, Object* owner) {
    // Only PlusPlain starts with the sign; PlusFormatted gains it when the tween first writes.
    const std::string initial = style == CountStyle::PlusPlain ? fmt::format("+{}", from) : fmt::format("{}", from);
    for (const Ref<Label>& label : labels) {
        if (Label* l = label.Get()) l->SetText(initial);
    }
    AudioManager* audio = GameContext::FindAudio();
    if (coinSound && audio != nullptr) audio->PlayMusic(AudioId::CoinPickup);
    // The labels are captured as Refs and looked up at every step, so one that is gone by then is
    // skipped.
    Tweener& tween = Tweens::ToInt([from] { return from; },
                                   [labels, style](int value) {
                                       const std::string text = CountText(value, style);
                                       for (const Ref<Label>& label : labels) {
                                           if (Label* l = label.Get()) l->SetText(text);
                                       }
                                   },
                                   to, kCountUpSeconds)
                         .SetEase(Ease::OutQuad);
    if (owner != nullptr) tween.SetTarget(owner);
    if (coinSound) {
        tween.OnComplete([] {
            // Looked up afresh, since the context may be gone when the count ends.
            if (GameContext* game = GameContext::Find()) game->Audio().Stop(AudioId::CoinPickup);
        });
    }
    return tween;
}

void ResultScreenSteps::PayForMultiplier(Object* owner, TopUIBehaviour* top, std::string_view placement, float delay,
                                         std::function<void()> pay, std::function<void()> onContinue) {
    const Ref<Object> self(owner);
    // Shared by both paid paths; it schedules nothing when the owner is already gone.
    auto continueLater = [self, delay](std::function<void()> next) {
        if (Object* alive = self.Get()) Tweens::DelayedCall(alive, delay, std::move(next), true);
    };

    PlayerDataManager& data = GameContext::Current().PlayerData();
    if (data.TotalTickets() > 0) {
        data.SetTotalTickets(SaturatingAdd(data.TotalTickets(), -1));
        if (top != nullptr) top->UpdateTicketsLabel(false, 0.0f);
        pay();
        continueLater(std::move(onContinue));
        return;
    }
    AdsManager& ads = GameContext::Current().Ads();
    // Checked before StopAll, so that the music is not cut when there is no video to show.
    if (!ads.IsRewardedVideoReady()) {
        onContinue();
        return;
    }
    // The video brings its own sound; the music comes back after it.
    GameContext::Current().Audio().StopAll();
    ads.ShowRewardedAndThen(
        [self, continueLater, pay = std::move(pay), onContinue = std::move(onContinue)](bool rewardEarned) {
            GameContext* game = GameContext::Find();
            // The screen may be gone by the time the video ends; then neither callback runs, since
            // both may reach into it.
            if (game == nullptr || self.Get() == nullptr) return;
            if (game->PlayerData().SoundEnabled()) game->Audio().PlayMusic(AudioId::Music);
            if (!rewardEarned) {
                onContinue();
                return;
            }
            pay();
            // Copied rather than moved, because captures are const in a lambda that is not
            // mutable.
            continueLater(onContinue);
        },
        placement);
}

}  // namespace kestrel
