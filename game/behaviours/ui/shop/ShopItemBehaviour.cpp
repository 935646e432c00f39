/*
 * Draws one shop cell from a ShopCell and reports clicks on it to the shop. Show copies the cell
 * and then takes one of two paths, the coming-soon card or the item with its price and lock. Each
 * path resets what the other left visible, since the same cell is filled anew. Selection is
 * separate, and Show does not touch it.
 */
#include "game/behaviours/ui/shop/ShopItemBehaviour.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/behaviours/ui/store/VipItemsProgress.h"

namespace kestrel {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void ShopItemBehaviour::Start() {
    if (Button* b = button.Get()) {
        // The id is read at the click, not here, so one listener serves whatever Show puts in the
        // cell later.
        _click = b->onClick.AddListener([this] {
            if (ShopUIBehaviour* shop = shopUIBehaviour.Get()) shop->OnItemSelected(_cell.id);
        });
    }
}

void ShopItemBehaviour::OnDestroy() {
    if (Button* b = button.Get(); b != nullptr && _click != 0) b->onClick.RemoveListener(_click);
    _click = 0;
}

void ShopItemBehaviour::Show(const ShopCell& cell) {
    _cell = cell;
    if (_cell.id.empty() || _cell.isComingSoon) {
        ShowComingSoonLabel();
        return;
    }
    SetShown(comingSoonContainer, false);
    SetShown(rarityStripe, true);
    if (Image* icon = itemIcon.Get()) {
        const ShopItemConfig* config = ShopItemCatalog::Find(_cell.id);
        if (config != nullptr) icon->SetSprite(config->icon);
        icon->gameObject()->SetActive(true);
    }
    UpdatePrice();
    SetUnlocked(_cell.isUnlocked);
}

void ShopItemBehaviour::UpdatePrice() {
    Label* label = priceLabel.Get();
    if (label == nullptr) return;
    switch (type) {
        case ShopItemType::Vip:
            // Reads as progress against price: a count of 3 and a price of 10 give 3/10.
            label->SetText(fmt::format("{}/{}", VipItemsProgress::Check(_cell.id), _cell.price));
            break;
        case ShopItemType::Epic: label->SetText(fmt::format("{}", _cell.price)); break;
        case ShopItemType::Rare: label->SetText(""); break;
    }
}

void ShopItemBehaviour::SetSelected(bool value) {
    _isSelected = value;
    SetShown(selector, value);
}

void ShopItemBehaviour::SetUnlocked(bool value) {
    // Only this cell's own copy changes, not the ShopCell that was passed to Show.
    _cell.isUnlocked = value;
    SetShown(unlockedBg, value);
    // A Rare item's price text is blank, so it gets no currency icon even while locked.
    SetShown(currencyIcon, !value && type != ShopItemType::Rare);
    if (Label* label = priceLabel.Get()) label->gameObject()->SetActive(!value);
}

void ShopItemBehaviour::ShowComingSoonLabel() {
    // An empty id leads here without the flag, so it is set to make IsComingSoon agree with the
    // card.
    _cell.isComingSoon = true;
    if (Image* icon = itemIcon.Get()) icon->gameObject()->SetActive(false);
    SetShown(currencyIcon, false);
    if (Label* label = priceLabel.Get()) label->gameObject()->SetActive(false);
    SetShown(unlockedBg, false);
    SetShown(rarityStripe, false);
    SetShown(comingSoonContainer, true);
}

}  // namespace kestrel
