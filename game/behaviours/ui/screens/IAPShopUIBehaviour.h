#pragma once

#include "engine/core/Behaviour.h"
#include "game/configs/ShopSection.h"

namespace kestrel {

// The rewards shop. This minimal screen opens and closes; its offers come with the shop.
class IAPShopUIBehaviour final : public Behaviour {
public:
    void Open(ShopSection section);
    void Close();
    bool IsThereAnyAvailableBonus() const { return false; }
    bool isOpen() const { return _open; }

private:
    bool _open = false;
};

}  // namespace kestrel
