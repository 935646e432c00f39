#pragma once

namespace kestrel {

class IAPShopUIBehaviour;
class ShopUIBehaviour;
class Transform;

// The skins shop and the rewards shop, each a full-screen backdrop with one kit panel.
class ShopScreensContent {
public:
    static ShopUIBehaviour* BuildSkinsShop(Transform* screensCanvas);
    static IAPShopUIBehaviour* BuildRewardsShop(Transform* screensCanvas);
};

}  // namespace kestrel
