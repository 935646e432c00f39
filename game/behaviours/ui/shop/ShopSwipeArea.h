#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace kestrel {

class ShopUIBehaviour;

// The skins shop's page window: the end of a sideways drag over it turns the page. Beginning
// and moving a drag do nothing.
class ShopSwipeArea final : public Behaviour, public IDragHandler, public IEndDragHandler {
public:
    Ref<ShopUIBehaviour> shop;

    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& data) override;
};

}  // namespace kestrel
