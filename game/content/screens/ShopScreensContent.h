#pragma once

namespace kestrel {

class IAPShopUIBehaviour;
class ShopBehaviour;
class ShopUIBehaviour;
class Transform;

// The skins shop and the rewards shop, each a full-screen backdrop with one kit panel.
class ShopScreensContent {
public:
    static ShopUIBehaviour* BuildSkinsShop(Transform* screensCanvas);
    static IAPShopUIBehaviour* BuildRewardsShop(Transform* screensCanvas);
    // The skins shop's preview stand in the scene, in front of the lobby camera: the item slot,
    // a ring of locks and the unlock confetti. Hidden until the shop opens.
    static ShopBehaviour* BuildPreviewStand();
};

}  // namespace kestrel
