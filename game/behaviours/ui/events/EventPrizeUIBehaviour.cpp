/*
 * Fills one prize cell by switching its icons, label and frames on or off, and keeps the same
 * facts in fields for the getters. Both Initialize overloads set all of those fields, so a cell
 * can be filled again each time the row is rebuilt. Parts left unassigned are skipped.
 */
#include "game/behaviours/ui/events/EventPrizeUIBehaviour.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kestrel {
namespace {

void SetShown(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Takes components only; Ref<GameObject> fields are passed as Get(), which picks the pointer
// overload.
template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

}  // namespace

void EventPrizeUIBehaviour::ShowAmount(int amount) {
    if (Label* l = label.Get()) {
        l->gameObject()->SetActive(true);
        l->SetText(fmt::format("{}", amount));
    }
}

void EventPrizeUIBehaviour::Initialize(PrizeType prizeType, int prizeAmount, bool isReceived, bool isCurrentPrize) {
    _prizeType = prizeType;
    _prizeAmount = prizeAmount;
    _isReceived = isReceived;
    _isCurrentPrize = isCurrentPrize;
    _prizeItemId.clear();
    SetShown(gemIcon, prizeType == PrizeType::Gems);
    SetShown(coinIcon, prizeType == PrizeType::Coins);
    SetShown(itemPrize, false);
    SetShown(selector.Get(), isCurrentPrize);
    ShowAmount(prizeAmount);
    SetShown(backgroundContainer.Get(), !isReceived);
    SetShown(prizeReceivedContainer.Get(), isReceived);
}

void EventPrizeUIBehaviour::Initialize(const std::string& prizeItemId, bool isCurrentPrize) {
    _prizeType = PrizeType::Item;
    _isReceived = false;
    _isCurrentPrize = isCurrentPrize;
    SetShown(selector.Get(), isCurrentPrize);
    SetShown(backgroundContainer.Get(), true);
    SetShown(prizeReceivedContainer.Get(), false);
    SetShown(coinIcon, false);
    // A filled id returns early; an empty one falls through and rewrites the type to Gems, so the
    // getters report 1000 gems and not an item.
    if (!prizeItemId.empty()) {
        _prizeItemId = prizeItemId;
        _prizeAmount = 0;
        SetShown(gemIcon, false);
        SetShown(label, false);
        const ShopItemConfig* item = shopItemConfigs.Find(prizeItemId);
        if (Image* image = itemPrize.Get()) {
            image->gameObject()->SetActive(true);
            // An id missing from the configs still shows the image, with the sprite it already
            // had.
            if (item != nullptr) image->SetSprite(item->icon);
        }
        return;
    }
    _prizeItemId.clear();
    _prizeType = PrizeType::Gems;
    _prizeAmount = kGemsInsteadOfItem;
    SetShown(itemPrize, false);
    SetShown(gemIcon, true);
    ShowAmount(kGemsInsteadOfItem);
}

}  // namespace kestrel
