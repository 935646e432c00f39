/*
 * Shows the coins and VIP items a subscriber is due and grants them when the player presses the
 * get button. Open works the reward out from the profile's dates and the clock and keeps it in
 * _bonusCoins and _bonusItems; InitPopup and ShowItem draw it, and the arrows only move
 * _currentItemIndex through the list. OnGetButtonClicked grants what Open stored, then empties
 * both fields and closes. Opening or closing the popup alone grants nothing.
 */
#include "game/behaviours/ui/screens/VipMembershipRewardPopupUiBehaviour.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/UIBehaviour.h"
#include "game/behaviours/ui/store/ItemUnlock.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

namespace {

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
}

}  // namespace

// Configs that were set beforehand are kept; the catalog only fills an empty list.
void VipMembershipRewardPopupUiBehaviour::Awake() {
    if (shopItemConfigs.configs.empty()) shopItemConfigs = ShopItemCatalog::Get();
}

void VipMembershipRewardPopupUiBehaviour::Start() {
    if (Button* b = getButton.Get()) _getClick = b->onClick.AddListener([this] { OnGetButtonClicked(); });
    if (Button* b = leftArrowButton.Get()) _leftClick = b->onClick.AddListener([this] { OnLeftArrowButtonClicked(); });
    if (Button* b = rightArrowButton.Get())
        _rightClick = b->onClick.AddListener([this] { OnRightArrowButtonClicked(); });
}

// An id of 0 means that no listener was added. The ids are zeroed afterwards, so a repeated call
// removes nothing.
void VipMembershipRewardPopupUiBehaviour::OnDestroy() {
    if (_getClick != 0 && getButton != nullptr) getButton->onClick.RemoveListener(_getClick);
    if (_leftClick != 0 && leftArrowButton != nullptr) leftArrowButton->onClick.RemoveListener(_leftClick);
    if (_rightClick != 0 && rightArrowButton != nullptr) rightArrowButton->onClick.RemoveListener(_rightClick);
    _getClick = _leftClick = _rightClick = 0;
    PopupScreenBehaviour::OnDestroy();
}

void VipMembershipRewardPopupUiBehaviour::Open(UIBehaviour* uiBehaviour) {
    _uiBehaviour = uiBehaviour;
    // The screen is built hidden, so it may not have woken yet.
    if (shopItemConfigs.configs.empty()) shopItemConfigs = ShopItemCatalog::Get();
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    // Without a profile nothing can be computed, so the popup is not shown at all.
    if (profile == nullptr) return;
    const VipDailyReward::Due due = VipDailyReward::Compute(profile->FirstEverSessionDate(),
                                                            profile->LastVipRewardEarnedDate(), Clock::Current().Now());
    _bonusCoins = due.coins;
    // The popup may be opened again without a claim, and the items of the last opening would then
    // be listed twice.
    _bonusItems.clear();
    // The owned items read once, not copied again for every item looked at.
    const std::string unlocked = profile->UnlockedItems();
    for (const ShopItemConfig* item : VipDailyReward::BonusItems(
             shopItemConfigs, due.itemDays,
             [&unlocked](const std::string& id) { return PlayerDataManager::IsUnlockedIn(unlocked, id); }))
        _bonusItems.emplace_back(item->id, item->bigIcon);
    // Shuffled once per opening, before the index goes back to 0, so the order holds while the
    // player browses.
    ExtensionMethods::Shuffle(_bonusItems);
    ShowPopup();
    InitPopup();
}

void VipMembershipRewardPopupUiBehaviour::InitPopup() {
    const bool withItems = !_bonusItems.empty();
    SetActive(singleBonusContainer.Get(), !withItems);
    SetActive(doubleBonusContainer.Get(), withItems);
    _currentItemIndex = 0;
    if (withItems) {
        SetText(itemsBonusLabel, VipDailyReward::PlusText(static_cast<int>(_bonusItems.size())));
        // A single item leaves nothing to switch to, so the arrows and the position label appear
        // from two items on.
        const bool switcher = _bonusItems.size() >= 2;
        SetActive(leftArrowButton != nullptr ? leftArrowButton->gameObject() : nullptr, switcher);
        SetActive(rightArrowButton != nullptr ? rightArrowButton->gameObject() : nullptr, switcher);
        SetActive(itemsSwitcherLabel != nullptr ? itemsSwitcherLabel->gameObject() : nullptr, switcher);
        ShowItem();
    }
    // Both coin labels get the same text, so it does not matter which container is showing.
    SetText(coinsBonusLabel1, VipDailyReward::PlusText(_bonusCoins));
    SetText(coinsBonusLabel2, VipDailyReward::PlusText(_bonusCoins));
}

// The index is valid whenever the list is not empty: InitPopup starts it at 0 and the arrows wrap
// it within the list.
void VipMembershipRewardPopupUiBehaviour::ShowItem() {
    if (_bonusItems.empty()) return;
    const int count = static_cast<int>(_bonusItems.size());
    SetText(itemsSwitcherLabel, VipDailyReward::SwitcherText(_currentItemIndex, count));
    if (Image* slot = itemImageSlot.Get())
        slot->SetSprite(_bonusItems[static_cast<std::size_t>(_currentItemIndex)].second);
}

void VipMembershipRewardPopupUiBehaviour::OnLeftArrowButtonClicked() {
    if (_bonusItems.empty()) return;
    const int count = static_cast<int>(_bonusItems.size());
    // The count is added first because % keeps a negative sign in C++. From index 0 of 3 items, (0
    // - 1 + 3) % 3 = 2, the last item.
    _currentItemIndex = (_currentItemIndex - 1 + count) % count;
    ShowItem();
}

void VipMembershipRewardPopupUiBehaviour::OnRightArrowButtonClicked() {
    if (_bonusItems.empty()) return;
    // From index 2 of 3 items, (2 + 1) % 3 = 0, back to the first.
    _currentItemIndex = (_currentItemIndex + 1) % static_cast<int>(_bonusItems.size());
    ShowItem();
}

void VipMembershipRewardPopupUiBehaviour::OnGetButtonClicked() {
    // A click that arrives once the popup is closed must not grant anything.
    if (!isOpen()) return;
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    PlayerDataManager& profile = game->PlayerData();
    // This date is what the next Open passes to Compute, so storing it marks the reward as taken.
    profile.SetLastVipRewardEarnedDate(Clock::Current().Now());
    // Added as long long and capped: 2147483600 + 100 gives 2147483647, where an int sum would
    // overflow.
    profile.SetTotalCoins(static_cast<int>(std::min<long long>(
        static_cast<long long>(profile.TotalCoins()) + _bonusCoins, std::numeric_limits<int>::max())));
    for (const auto& [id, icon] : _bonusItems)
        ItemUnlock::Book(id, ShopItemType::Vip, {.isRewardFromSubscription = true});
    // Emptied only after the loop has booked the items, so the same reward cannot be granted again
    // before the next Open.
    _bonusItems.clear();
    _bonusCoins = 0;
    // The coins bar and the garage are refreshed last, so they pick up the new balance and items.
    if (UIBehaviour* router = _uiBehaviour.Get()) router->UpdateCoinsBar();
    if (StoreBehaviour* store = storeBehaviour.Get()) store->UpdateAvailableItems();
    Close();
}

void VipMembershipRewardPopupUiBehaviour::Close() { HidePopup(); }

}  // namespace kestrel
