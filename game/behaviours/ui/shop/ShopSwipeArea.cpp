/*
 * Passes the x positions of a drag's end and of its press to the shop, if one is set.
 */
#include "game/behaviours/ui/shop/ShopSwipeArea.h"

#include "engine/ui/PointerEventData.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"

namespace kestrel {

void ShopSwipeArea::OnEndDrag(PointerEventData& data) {
    if (ShopUIBehaviour* target = shop.Get()) target->OnSwipeEnded(data.position.x, data.pressPosition.x);
}

}  // namespace kestrel
