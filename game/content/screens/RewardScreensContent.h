#pragma once

namespace kestrel {

class ChestScreenUIBehaviour;
class MissionsPopupBehaviour;
class Transform;
class VipMembershipRewardPopupUiBehaviour;

// The lobby economy's reward screens built with the UI kit: the missions popup with its five
// rows, the chest room and the VIP daily reward.
class RewardScreensContent {
public:
    static constexpr const char* kCloseButtonName = "CloseButton";

    // The missions popup on its own canvas: the canvas object carries the popup, its "Popup"
    // child (the dim backdrop) is what opens.
    static MissionsPopupBehaviour* BuildMissionsPopup(int sortOrder);
    static ChestScreenUIBehaviour* BuildChestScreen(Transform* parent);
    static VipMembershipRewardPopupUiBehaviour* BuildVipRewardPopup(Transform* parent);

    // Sprite ids of the reward icons.
    static constexpr const char* kCoinSprite = "rewards_coin";
    static constexpr const char* kGemSprite = "rewards_gem";
    static constexpr const char* kKeySprite = "rewards_key";
    static constexpr const char* kChestSprite = "rewards_chest";

private:
    static void RegisterSprites();
};

}  // namespace kestrel
