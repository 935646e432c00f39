#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace kestrel {

class GameObject;
class Graphic;
class Label;
class TopUIBehaviour;
class Transform;

// The steps every result screen takes: the appearance fade, the button pulse, the count-ups of
// the collected amounts and the ticket-or-video payment of the reward multiplier. A screen keeps
// one of these to remember the alphas its layout gave its images and labels.
class ResultScreenSteps {
public:
    static constexpr float kAppearSeconds = 0.5f;
    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseSeconds = 0.75f;
    static constexpr float kCountUpSeconds = 1.5f;

    // How a count-up writes its value after the initial "{0}": "+" and the compact number
    // (the classic and event screens), the compact number alone (the survival enemy count), or
    // "+{0}" throughout (the PvP screen, which also writes the initial value with the "+").
    enum class CountStyle { PlusFormatted, Formatted, PlusPlain };

    // Remembers the alpha of every image and label under `root`, hidden ones included. Call it
    // before anything fades them.
    void CaptureLayoutAlphas(GameObject* root);
    // The remembered alpha, or the graphic's current one when it was not captured.
    float LayoutAlpha(const Graphic* graphic) const;

    // Every image and label under `root` to alpha 0, then back to its layout alpha.
    void Appear(GameObject* root, float seconds = kAppearSeconds) const;
    // Every image and label under `root` from its alpha now to 0.
    static void FadeOut(GameObject* root, float seconds);

    // Scales the button up by 5 % and back, ease-in-out quadratic, endlessly; relative to the
    // button's horizontal scale now when `relativeToCurrentScale`, else between 1 and 1.05.
    static TweenHandle Pulse(Transform* button, bool relativeToCurrentScale);

    // Counts from `from` to `to` over 1.5 s (ease-out quadratic) into every label. With
    // `coinSound` the coin pick-up sound loops while it counts.
    static TweenHandle CountUp(const std::vector<Ref<Label>>& labels, int from, int to, CountStyle style,
                               bool coinSound, Object* owner);

    // Pays the multiplier with one ticket while the player holds any (the HUD's ticket label
    // refreshed), else with a rewarded video when one is ready. `pay` runs when paid, and
    // `onContinue` runs `delay` seconds of real time later; a declined video or neither way to
    // pay runs `onContinue` at once and pays nothing. Nothing runs once `owner` is gone.
    static void PayForMultiplier(Object* owner, TopUIBehaviour* top, std::string_view placement, float delay,
                                 std::function<void()> pay, std::function<void()> onContinue);

    // The HUD's amounts in one row across the top, up to date, where a payment counts into
    // them (the column of the lobby fades out).
    static void ShowAmountsRow(TopUIBehaviour* top);

    // The text a count-up writes for `value`.
    static std::string CountText(int value, CountStyle style);

private:
    std::unordered_map<ObjectHandle, float> _layoutAlphas;
};

}  // namespace kestrel
