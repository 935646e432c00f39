#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/configs/ShopSection.h"

namespace kestrel {

class EventsPopupBehaviour;
class MidUIBehaviour;
class ShopUIBehaviour;
class TopUIBehaviour;

// The rewards shop. This screen opens at a section and closes again, laying the HUD bars out
// for it meanwhile; its offers and exchanges come with the shop.
class IAPShopUIBehaviour final : public PopupScreenBehaviour {
public:
    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;
    // The screens the rewards shop may open over, for the bar layout it hands back.
    Ref<ShopUIBehaviour> shopUIBehaviour;
    Ref<EventsPopupBehaviour> eventsPopupBehaviour;

    void Open(ShopSection section);
    void Close();
    bool IsThereAnyAvailableBonus() const { return false; }
    ShopSection section() const { return _section; }

protected:
    void OnCloseButtonClicked() override { Close(); }

private:
    ShopSection _section = ShopSection::Default;
};

}  // namespace kestrel
