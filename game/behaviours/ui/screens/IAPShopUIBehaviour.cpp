/*
 * Opens the rewards shop on a chosen section and keeps the top bars in step with the visible view.
 * Closing works out which screen lies underneath, sets the bars for it and refreshes the lobby's
 * shop indicator.
 */
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"

#include <string>

#include "engine/ui/Label.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/configs/EnumNames.h"

namespace kestrel {

void IAPShopUIBehaviour::Open(ShopSection section) {
    _section = section;
    if (Label* title = titleLabel.Get()) {
        title->SetText(section == ShopSection::Default ? std::string("Rewards shop")
                                                       : "Rewards shop: " + std::string(EnumName(section)));
    }
    ShowPopup();
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->SetBarsLayoutFor(View::IapShop);
}

void IAPShopUIBehaviour::Close() {
    // A close without an open shop would otherwise reset the bars under another view.
    if (!isOpen()) return;
    HidePopup();
    const ShopUIBehaviour* skins = shopUIBehaviour.Get();
    const EventsPopupBehaviour* events = eventsPopupBehaviour.Get();
    // Asked at closing time, so it follows what is open now. The skins shop goes before the events
    // when both are open, and the lobby is the fallback.
    const View underneath = skins != nullptr && skins->IsOpened()     ? View::SkinsShop
                            : events != nullptr && events->IsOpened() ? View::Events
                                                                      : View::Lobby;
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->SetBarsLayoutFor(underneath);
    if (MidUIBehaviour* lobby = midUIBehaviour.Get()) lobby->CheckIapIndicatorState();
}

}  // namespace kestrel
