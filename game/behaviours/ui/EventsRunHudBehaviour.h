#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace kestrel {

class GameObject;
class Image;
class Label;
class Transform;

// The HUD of an events run: the survival wave bar with its coin and gem bonus counters, into
// which a coin or a gem flies from each kill that raises a bonus, and the don't-die countdown
// with the notice shown before it starts. The run's clock tells it what to show.
class EventsRunHudBehaviour final : public Behaviour {
public:
    static constexpr float kShownAlpha = 0.95f;
    static constexpr float kBarFadeSeconds = 0.25f;
    static constexpr float kNoticeSeconds = 2.5f;
    static constexpr float kNoticeFadeOutSeconds = 0.35f;
    static constexpr float kTimerHideSeconds = 0.3f;
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kPunch = 0.2f;
    static constexpr float kPunchSeconds = 0.2f;
    // Flying icons made up front for each currency, reused as they land.
    static constexpr int kFlyingIconsPerKind = 8;

    Ref<GameObject> waveBarContainer;
    Ref<Label> waveLabel, coinsBonusLabel, gemsBonusLabel;
    Ref<Image> coinsBonusIcon, gemsBonusIcon;
    Ref<GameObject> timerContainer, timerNotification;
    Ref<Label> timerLabel;
    // The layer the icons fly on, and their sprites and size.
    Ref<Transform> flyingLayer;
    std::string flyingCoinSprite, flyingGemSprite;
    Vec2 flyingIconSize{72.0f};

    // Survival: the bar with "Wave 1" and no bonus yet, fading in.
    void ShowSurvivalWaveBar();
    void SetWave(int wave);
    // A kill's bonuses so far: a coin flies from the kill when the coin bonus grew, a gem when
    // the gem bonus grew; each writes its counter as it lands.
    void UpdateSurvivalEventBars(int coinsCollected, int gemsCollected, const Vec3& initialWorldPosition);
    // The counters written at once.
    void UpdateCoinsBonusLabel(int coinsCollected);
    void UpdateGemsBonusLabel(int gemsCollected);

    // Don't die: the notice fades in with the countdown behind it, and after 2.5 s of real
    // time gives way to the countdown.
    void ShowDontDieNotice();
    void SetTimerText(const std::string& text);
    void HideDontDieTimer();

    int bonusCoinsCollected() const { return _bonusCoinsCollected; }
    int bonusGemsCollected() const { return _bonusGemsCollected; }
    // Icons in flight now.
    int flyingIcons() const;

protected:
    void Awake() override;

private:
    struct Flight {
        Ref<Image> icon;
        bool flying = false;
    };
    void Fly(std::vector<Flight>& pool, const Vec3& from, Image* target, Label* label, int amount);
    void EnsurePools();
    void MakePool(std::vector<Flight>& pool, const std::string& sprite);

    int _bonusCoinsCollected = 0;
    int _bonusGemsCollected = 0;
    std::vector<Flight> _coinFlights, _gemFlights;
    TweenHandle _noticeDelay;
};

}  // namespace kestrel
