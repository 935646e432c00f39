#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIEvent.h"
#include "game/configs/MultiplierButtonType.h"

namespace kestrel {

class Button;
class Image;
class Label;
class Transform;

// The reward multiplier of the result screens: a needle swings over a dial of x2, x3, x5, x3,
// x2; the reward button takes the multiplier under the needle, shows the multiplied amounts
// while it swings, and "no thanks" appears after a moment for a player who does not want it.
// Each Init ends in exactly one of the two callbacks.
class MultiplierRewardButton final : public Behaviour {
public:
    using RewardClicked = std::function<void(int multiplier)>;
    using NoThanksClicked = std::function<void()>;

    static constexpr float kNeedleAngle = 88.0f;
    static constexpr float kNeedleSwingSeconds = 1.3f;
    static constexpr float kHighlightScale = 1.1f;
    static constexpr float kHighlightSeconds = 0.2f;
    static constexpr float kNoThanksDelay = 2.0f;
    static constexpr float kNoThanksFadeSeconds = 0.3f;
    static constexpr float kNoThanksAlpha = 0.48f;

    // The dial's labels, left to right.
    enum class ZoneLabel { X2Left, X3Left, X5, X3Right, X2Right };
    struct Zone {
        int multiplier;
        ZoneLabel label;
    };

    Ref<Transform> arrow;
    Ref<Image> ticketIcon;
    Ref<Label> gemsCollectedLabelSmallLabel, coinsCollectedLabelSmallLabel;
    Ref<Label> coinsOrGemsCollectedBigLabel;
    Ref<Label> multiplierX2LabelLeft, multiplierX3LabelLeft, multiplierX5Label, multiplierX3LabelRight,
        multiplierX2LabelRight;
    Ref<Image> coinIconSmall, gemIconSmall, coinIconBig, gemIconBig;
    Ref<Button> rewardButton, noThanksButton;

    void Init(MultiplierButtonType type, int coinsCollected, int gemsCollected, RewardClicked rewardedClicked,
              NoThanksClicked noThanksClicked);

    // The zone under a needle at `angle` degrees (0 up, counter-clockwise, in [0, 360)); none
    // between the two x2 zones at the bottom of the dial.
    static std::optional<Zone> ZoneForAngle(float angle);
    // The needle's angle as the zones read it, in [0, 360).
    float NeedleAngle() const;

    int currentMultiplier() const { return _currentMultiplier; }
    MultiplierButtonType type() const { return _type; }
    std::optional<ZoneLabel> highlightedLabel() const { return _highlighted; }
    bool isNeedleSwinging() const { return _arrowTween.IsActive(); }
    Label* ZoneLabelOf(ZoneLabel label) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Layout();
    void StartNeedle();
    void RevealNoThanksButton();
    void ReadNeedle();
    void Highlight(ZoneLabel label);
    void ShowMultipliedAmounts();
    void OnRewardClicked();
    void OnNoThanksClicked();
    void DisableButtons();

    MultiplierButtonType _type = MultiplierButtonType::GemsAndCoins;
    int _coinsCollected = 0;
    int _gemsCollected = 0;
    RewardClicked _rewardClickedCallback;
    NoThanksClicked _noThanksClickedCallback;
    int _currentMultiplier = 2;
    TweenHandle _arrowTween;
    TweenHandle _noThanksTween;
    std::array<TweenHandle, 5> _labelTweens;
    std::optional<ZoneLabel> _highlighted;
    bool _initialized = false;
    bool _wired = false;
    UIEvent<>::Token _rewardToken = 0;
    UIEvent<>::Token _noThanksToken = 0;
};

}  // namespace kestrel
