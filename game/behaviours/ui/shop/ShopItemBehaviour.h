#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/ui/shop/SkinsShopRules.h"

namespace kestrel {

class Button;
class GameObject;
class Image;
class Label;
class ShopUIBehaviour;

// One cell of the skins shop: the item's icon with its price, or a coming-soon card. The cell's
// rarity is fixed; what it holds changes with the department.
class ShopItemBehaviour final : public Behaviour {
public:
    Ref<ShopUIBehaviour> shopUIBehaviour;
    ShopItemType type = ShopItemType::Vip;
    Ref<GameObject> comingSoonContainer;
    Ref<GameObject> selector;
    Ref<GameObject> unlockedBg;
    // The band in the rarity's colour under the price; hidden on a coming-soon card.
    Ref<GameObject> rarityStripe;
    Ref<GameObject> currencyIcon;
    Ref<Image> itemIcon;
    Ref<Label> priceLabel;
    Ref<Button> button;

    // Shows the cell as the rules filled it.
    void Show(const ShopCell& cell);
    void UpdatePrice();

    const std::string& Id() const { return _cell.id; }
    int Price() const { return _cell.price; }
    ShopItemType Type() const { return type; }
    bool IsComingSoon() const { return _cell.isComingSoon; }
    bool IsExclusive() const { return _cell.isExclusive; }
    const ShopCell& Cell() const { return _cell; }
    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool value);
    bool IsUnlocked() const { return _cell.isUnlocked; }
    void SetUnlocked(bool value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowComingSoonLabel();

    ShopCell _cell;
    bool _isSelected = false;
    std::uint64_t _click = 0;
};

}  // namespace kestrel
