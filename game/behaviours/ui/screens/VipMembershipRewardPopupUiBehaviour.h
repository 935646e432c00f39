#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/behaviours/ui/rewards/VipDailyReward.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

class Button;
class GameObject;
class Image;
class Label;
class StoreBehaviour;
class UIBehaviour;

// The VIP membership's daily reward: every unpaid day's coins and the VIP items of the cycle's
// item days, taken with one button. Taking it stores the date, so it comes back the next day.
class VipMembershipRewardPopupUiBehaviour final : public PopupScreenBehaviour {
public:
    ShopItemConfigs shopItemConfigs;
    Ref<StoreBehaviour> storeBehaviour;
    Ref<GameObject> singleBonusContainer;
    Ref<GameObject> doubleBonusContainer;
    Ref<Image> itemImageSlot;
    Ref<Label> coinsBonusLabel1;
    Ref<Label> coinsBonusLabel2;
    Ref<Label> itemsBonusLabel;
    Ref<Label> itemsSwitcherLabel;
    Ref<Button> leftArrowButton;
    Ref<Button> rightArrowButton;
    Ref<Button> getButton;

    // Computes the reward due today and shows it.
    void Open(UIBehaviour* uiBehaviour);
    void OnGetButtonClicked();
    void OnLeftArrowButtonClicked();
    void OnRightArrowButtonClicked();
    void Close();

    int bonusCoins() const { return _bonusCoins; }
    // Item id and big icon of each bonus item.
    const std::vector<std::pair<std::string, std::string>>& bonusItems() const { return _bonusItems; }
    int currentItemIndex() const { return _currentItemIndex; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The popup has no close button of its own: the reward is taken with the get button.
    void OnCloseButtonClicked() override { OnGetButtonClicked(); }

private:
    void InitPopup();
    void ShowItem();

    Ref<UIBehaviour> _uiBehaviour;
    int _bonusCoins = 0;
    std::vector<std::pair<std::string, std::string>> _bonusItems;
    int _currentItemIndex = 0;
    std::uint64_t _getClick = 0, _leftClick = 0, _rightClick = 0;
};

}  // namespace kestrel
