/*
 * Drives a swinging needle whose angle picks the multiplier for the collected coins, gems or both.
 * Init stores the amounts and the two callbacks, lays the labels out, starts the needle and
 * reveals the refusal button after a delay. From then on Update reads the needle each frame,
 * highlights the zone under it and rewrites the amounts. A press on either button disables both
 * and clears both callbacks before calling its own, so one Init leads to at most one decision.
 */
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

template <class T>
void SetShown(const Ref<T>& ref, bool shown) {
    if (T* t = ref.Get()) t->gameObject()->SetActive(shown);
}

void Write(const Ref<Label>& label, std::int64_t amount) {
    if (Label* l = label.Get()) l->SetText(fmt::format("+{}", amount));
}

void SetInteractable(const Ref<Button>& button, bool value) {
    if (Button* b = button.Get()) b->SetInteractable(value);
}

Label* CaptionOf(const Ref<Button>& button) {
    Button* b = button.Get();
    return b != nullptr ? b->GetComponentInChildren<Label>(true) : nullptr;
}

}  // namespace

// The refusal button can't be pressed until RevealNoThanksButton enables it. _wired keeps the
// listeners from being added twice and is reset in OnDestroy.
void MultiplierRewardButton::Awake() {
    SetInteractable(noThanksButton, false);
    if (_wired) return;
    _wired = true;
    if (Button* reward = rewardButton.Get()) _rewardToken = reward->onClick.AddListener([this] { OnRewardClicked(); });
    if (Button* noThanks = noThanksButton.Get())
        _noThanksToken = noThanks->onClick.AddListener([this] { OnNoThanksClicked(); });
}

// The fade's completion handler uses this object, so the tweens have to end with it, and the
// buttons must drop listeners that capture it.
void MultiplierRewardButton::OnDestroy() {
    _arrowTween.Kill();
    _noThanksTween.Kill();
    for (TweenHandle& tween : _labelTweens) tween.Kill();
    if (Button* reward = rewardButton.Get()) reward->onClick.RemoveListener(_rewardToken);
    if (Button* noThanks = noThanksButton.Get()) noThanks->onClick.RemoveListener(_noThanksToken);
    _wired = false;
}

// Starts a new round, replacing the amounts and callbacks of the last one. The callbacks are
// stored before the reveal, because the end of its fade enables the refusal button only if one of
// them is still set.
void MultiplierRewardButton::Init(MultiplierButtonType type, int coinsCollected, int gemsCollected,
                                  RewardClicked rewardedClicked, NoThanksClicked noThanksClicked) {
    _type = type;
    _coinsCollected = coinsCollected;
    _gemsCollected = gemsCollected;
    _rewardClickedCallback = std::move(rewardedClicked);
    _noThanksClickedCallback = std::move(noThanksClicked);
    _initialized = true;
    gameObject()->SetActive(true);
    SetInteractable(rewardButton, true);
    Layout();
    StartNeedle();
    RevealNoThanksButton();
}

// A single currency uses the big label and icon, while both together use the small pairs. The
// plain amounts written here stand until Update writes the multiplied ones.
void MultiplierRewardButton::Layout() {
    SetShown(ticketIcon, GameContext::Current().PlayerData().TotalTickets() > 0);
    SetShown(noThanksButton, false);
    const bool coins = _type == MultiplierButtonType::CoinsOnly;
    const bool gems = _type == MultiplierButtonType::GemsOnly;
    const bool both = _type == MultiplierButtonType::GemsAndCoins;
    SetShown(coinIconSmall, both);
    SetShown(gemIconSmall, both);
    SetShown(coinIconBig, coins);
    SetShown(gemIconBig, gems);
    SetShown(gemsCollectedLabelSmallLabel, both);
    SetShown(coinsCollectedLabelSmallLabel, both);
    SetShown(coinsOrGemsCollectedBigLabel, !both);
    if (coins) Write(coinsOrGemsCollectedBigLabel, _coinsCollected);
    if (gems) Write(coinsOrGemsCollectedBigLabel, _gemsCollected);
    if (both) {
        Write(gemsCollectedLabelSmallLabel, _gemsCollected);
        Write(coinsCollectedLabelSmallLabel, _coinsCollected);
    }
}

// Swings the needle to one side and back to the other at constant speed, without end, until a
// reward press, a new start or destruction kills the tween.
void MultiplierRewardButton::StartNeedle() {
    _arrowTween.Kill();
    Transform* needle = arrow.Get();
    if (needle == nullptr) return;
    _arrowTween =
        Tweens::Sequence()
            .Append(
                Tweens::LocalRotate(needle, Vec3(0.0f, 0.0f, -kNeedleAngle), kNeedleSwingSeconds).SetEase(Ease::Linear))
            .Append(
                Tweens::LocalRotate(needle, Vec3(0.0f, 0.0f, kNeedleAngle), kNeedleSwingSeconds).SetEase(Ease::Linear))
            .SetLoops(-1, LoopType::Restart)
            .SetTarget(this);
}

// Shows the button at once but with an invisible caption, and lets it be pressed when the caption
// has faded in. A button without a caption has nothing to wait for and is enabled right away.
void MultiplierRewardButton::RevealNoThanksButton() {
    SetShown(noThanksButton, true);
    SetInteractable(noThanksButton, false);
    Label* label = CaptionOf(noThanksButton);
    if (label == nullptr) {
        SetInteractable(noThanksButton, true);
        return;
    }
    Color color = label->color();
    color.a = 0.0f;
    label->SetColor(color);
    _noThanksTween.Kill();
    const Ref<Button> button = noThanksButton;
    _noThanksTween =
        Tweens::Fade(label, kNoThanksAlpha, kNoThanksFadeSeconds).SetDelay(kNoThanksDelay).OnComplete([button, this] {
            // A click on the reward button meanwhile has already decided.
            if (_rewardClickedCallback || _noThanksClickedCallback) SetInteractable(button, true);
        });
}

void MultiplierRewardButton::Update() {
    if (!_initialized) return;
    ReadNeedle();
    ShowMultipliedAmounts();
}

float MultiplierRewardButton::NeedleAngle() const {
    const Transform* needle = arrow.Get();
    if (needle == nullptr) return 0.0f;
    // Read to a thousandth of a degree, so a needle put exactly on a boundary reads as that
    // boundary and not as the float next to it.
    float angle = std::round(needle->localEulerAngles().z * 1000.0f) / 1000.0f;
    // Rounding can lift an angle just below a full turn to 360, such as 359.9997, so it is brought
    // back to 0.
    if (angle >= 360.0f) angle -= 360.0f;
    return angle;
}

// Angles run from 0 to 360, so the x5 zone wraps round zero: both 350 and 10 give 5. Likewise 30
// gives 3 on the left and 270 gives 2 on the right. A shared boundary goes to the higher
// multiplier, so exactly 66 counts as 3. Angles from 90 up to 265 belong to no zone.
std::optional<MultiplierRewardButton::Zone> MultiplierRewardButton::ZoneForAngle(float a) {
    if (a > 66.0f && a < 90.0f) return Zone{2, ZoneLabel::X2Left};
    if (a > 19.5f && a <= 66.0f) return Zone{3, ZoneLabel::X3Left};
    if (a <= 19.5f || a >= 342.0f) return Zone{5, ZoneLabel::X5};
    if (a >= 294.5f && a < 342.0f) return Zone{3, ZoneLabel::X3Right};
    if (a >= 265.0f && a < 294.5f) return Zone{2, ZoneLabel::X2Right};
    return std::nullopt;
}

// Outside the zones the last multiplier and highlight are kept.
void MultiplierRewardButton::ReadNeedle() {
    const std::optional<Zone> zone = ZoneForAngle(NeedleAngle());
    if (!zone) return;
    if (zone->label == ZoneLabel::X2Left && _currentMultiplier == 2) return;
    _currentMultiplier = zone->multiplier;
    if (_highlighted != zone->label) Highlight(zone->label);
}

Label* MultiplierRewardButton::ZoneLabelOf(ZoneLabel label) const {
    switch (label) {
        case ZoneLabel::X2Left: return multiplierX2LabelLeft.Get();
        case ZoneLabel::X3Left: return multiplierX3LabelLeft.Get();
        case ZoneLabel::X5: return multiplierX5Label.Get();
        case ZoneLabel::X3Right: return multiplierX3LabelRight.Get();
        case ZoneLabel::X2Right: return multiplierX2LabelRight.Get();
    }
    return nullptr;
}

// Grows the chosen zone's label and returns the others to normal size. The tween's index doubles
// as the ZoneLabel value, so the array and the enum must keep the same order and length.
void MultiplierRewardButton::Highlight(ZoneLabel highlighted) {
    _highlighted = highlighted;
    for (int i = 0; i < static_cast<int>(_labelTweens.size()); ++i) {
        const auto label = static_cast<ZoneLabel>(i);
        _labelTweens[i].Kill();
        Label* zoneLabel = ZoneLabelOf(label);
        if (zoneLabel == nullptr) continue;
        const float scale = label == highlighted ? kHighlightScale : 1.0f;
        _labelTweens[i] = Tweens::Scale(zoneLabel->transform(), scale, kHighlightSeconds);
    }
}

// The product is taken in 64 bits: 500,000,000 coins times 5 is 2,500,000,000, more than a 32-bit
// int holds.
void MultiplierRewardButton::ShowMultipliedAmounts() {
    const std::int64_t coins = static_cast<std::int64_t>(_coinsCollected) * _currentMultiplier;
    const std::int64_t gems = static_cast<std::int64_t>(_gemsCollected) * _currentMultiplier;
    switch (_type) {
        case MultiplierButtonType::CoinsOnly: Write(coinsOrGemsCollectedBigLabel, coins); break;
        case MultiplierButtonType::GemsOnly: Write(coinsOrGemsCollectedBigLabel, gems); break;
        case MultiplierButtonType::GemsAndCoins:
            Write(gemsCollectedLabelSmallLabel, gems);
            Write(coinsCollectedLabelSmallLabel, coins);
            break;
    }
}

void MultiplierRewardButton::DisableButtons() {
    SetInteractable(rewardButton, false);
    SetInteractable(noThanksButton, false);
}

// Stops the needle and hands over the multiplier last read by Update, which is the one whose
// amounts are on show.
void MultiplierRewardButton::OnRewardClicked() {
    DisableButtons();
    _arrowTween.Kill();
    _noThanksTween.Kill();
    // The callback is moved out and the members are cleared before the call, so the callback may
    // start a new round with Init without having its new callbacks wiped afterwards.
    RewardClicked callback = std::exchange(_rewardClickedCallback, nullptr);
    _noThanksClickedCallback = nullptr;
    if (callback) callback(_currentMultiplier);
}

// Clears the reward callback too, so a later reward press finds nothing to call.
void MultiplierRewardButton::OnNoThanksClicked() {
    DisableButtons();
    _noThanksTween.Kill();
    NoThanksClicked callback = std::exchange(_noThanksClickedCallback, nullptr);
    _rewardClickedCallback = nullptr;
    if (callback) callback();
}

}  // namespace kestrel
