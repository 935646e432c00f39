#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"

namespace kestrel {

void IAPShopUIBehaviour::Open(ShopSection) {
    _open = true;
}

void IAPShopUIBehaviour::Close() {
    _open = false;
}

}  // namespace kestrel
