/*
 * Drives one tappable chest: it pulses while waiting, shakes after a paid tap and then shows its
 * prize. Init must come before the first tap, as it links the screen and resets the slot for a new
 * round. A tap asks the screen for a key through SpendKeyOn; when the shake ends the slot calls
 * OpenChest, and the screen answers through ShowPrize.
 */
#include "game/behaviours/ui/screens/ChestSlotUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/screens/ChestScreenUIBehaviour.h"

namespace kestrel {

namespace {

constexpr float kBreathScale = 1.05f;
constexpr float kBreathHalfSeconds = 0.7f;
constexpr float kShakeStrength = 0.2f;
constexpr int kShakeVibrato = 9;
constexpr float kShakeRandomness = 20.0f;

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

// One id per chest object for its breathing, so stopping it leaves other tweens alone.
int BreathingId(const ChestSlotUIBehaviour* slot) {
    // Adds the low 16 bits of the slot's address to a fixed base: an address ending in 1a40 gives
    // 0x43481a40. The result is never 0, which _breathingId uses for "not breathing".
    return 0x43480000 + static_cast<int>(reinterpret_cast<std::uintptr_t>(slot) & 0xffff);
}

}  // namespace

void ChestSlotUIBehaviour::Awake() {
    _chestButton = GetComponent<Button>();
    if (Button* button = _chestButton.Get()) _click = button->onClick.AddListener([this] { OnChestButtonClicked(); });
}

void ChestSlotUIBehaviour::OnDestroy() {
    if (_click != 0 && _chestButton != nullptr) _chestButton->onClick.RemoveListener(_click);
    _click = 0;
    StopBreathing();
}

void ChestSlotUIBehaviour::Init(ChestScreenUIBehaviour* chestScreen, int index, const std::string& topPrizeIcon) {
    _chestScreen = chestScreen;
    _index = index;
    _topPrizeIcon = topPrizeIcon;
    _opened = false;
    SetActive(chestIcon, true);
    SetActive(coinsPrize, false);
    SetActive(gemsPrize, false);
    if (Image* item = itemPrize.Get()) item->gameObject()->SetActive(false);
    SetButtonInteractable(true);
    StartBreathing();
}

void ChestSlotUIBehaviour::StartBreathing() {
    StopBreathing();
    GameObject* icon = chestIcon.Get();
    if (icon == nullptr) return;
    icon->transform()->SetLocalScale(Vec3(1.0f));
    _breathingId = BreathingId(this);
    Tweens::Sequence()
        .Append(Tweens::Scale(icon->transform(), kBreathScale, kBreathHalfSeconds).SetEase(Ease::InOutQuad))
        .Append(Tweens::Scale(icon->transform(), 1.0f, kBreathHalfSeconds).SetEase(Ease::InOutQuad))
        .SetLoops(-1)
        .SetId(_breathingId)
        .SetTarget(icon);
}

void ChestSlotUIBehaviour::StopBreathing() {
    if (_breathingId != 0) Tweens::Kill(_breathingId);
    _breathingId = 0;
    // A killed loop can leave the icon partly grown; the reset lets the shake start from normal
    // size.
    if (GameObject* icon = chestIcon.Get()) icon->transform()->SetLocalScale(Vec3(1.0f));
}

void ChestSlotUIBehaviour::SetButtonInteractable(bool interactable) {
    if (Button* button = _chestButton.Get()) button->SetInteractable(interactable);
}

void ChestSlotUIBehaviour::OnChestButtonClicked() {
    ChestScreenUIBehaviour* screen = _chestScreen.Get();
    // SpendKeyOn takes the key when it succeeds, so it is asked last, once the slot is known to be
    // unopened.
    if (screen == nullptr || _opened || !screen->SpendKeyOn(_index)) return;
    _opened = true;
    SetButtonInteractable(false);
    StopBreathing();
    // The slot may be gone by the end of the shake, so the callback resolves a Ref.
    const Ref<ChestSlotUIBehaviour> self(this);
    const auto open = [self] {
        ChestSlotUIBehaviour* slot = self.Get();
        if (slot == nullptr) return;
        if (ChestScreenUIBehaviour* s = slot->_chestScreen.Get()) s->OpenChest(slot);
    };
    if (GameObject* icon = chestIcon.Get()) {
        Tweens::ShakeScale(icon->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true)
            .OnComplete(open);
    } else {
        // With no icon to shake, a delay of the same length keeps the prize's timing.
        Tweens::DelayedCall(this, kShakeSeconds, open, false);
    }
}

void ChestSlotUIBehaviour::ShowPrize(const ChestRound::Prize& prize) {
    SetActive(chestIcon, false);
    SetActive(coinsPrize, prize.type == PrizeType::Coins);
    SetActive(gemsPrize, prize.type == PrizeType::Gems);
    // Both labels get the amount, but at most one of their prize objects was switched on above.
    if (Label* label = coinsPrizeLabel.Get()) label->SetText(std::to_string(prize.amount));
    if (Label* label = gemsPrizeLabel.Get()) label->SetText(std::to_string(prize.amount));
    if (Image* item = itemPrize.Get()) {
        item->gameObject()->SetActive(prize.type == PrizeType::Item);
        if (prize.type == PrizeType::Item) item->SetSprite(_topPrizeIcon);
    }
}

}  // namespace kestrel
