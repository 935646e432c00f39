#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/ui/shop/ButtonListeners.h"
#include "game/behaviours/ui/shop/SkinsShopRules.h"
#include "game/configs/OpeningMode.h"
#include "game/configs/ShopDepartment.h"

namespace kestrel {

class Button;
class GameObject;
class Label;
class MidUIBehaviour;
class MissionsPopupBehaviour;
class RectTransform;
class ShopBehaviour;
class ShopItemBehaviour;
class ShopUITabBehaviour;
class StoreBehaviour;
class TopUIBehaviour;

// The skins shop: every suit item of one department on three pages of twelve cells (VIP, Epic,
// Rare), the selected one turning on the preview stand. VIP items unlock in steps of one video
// or ticket, Epic items for coins (with 500 coins for a video beside them); Rare items come
// from the levels only. It opens over the garage, which it hides, and rebuilds the garage
// table when it closes.
class ShopUIBehaviour final : public Behaviour {
public:
    static constexpr int kRewardedCoins = 500;
    static constexpr float kPageTweenSeconds = 0.25f;
    // Degrees the lobby camera tilts down per unit of aspect (width / height) above 0.5 while
    // the shop is open, so the stand stays in view on wider screens.
    static constexpr float kCameraTiltPerAspect = 28.0f;

    Ref<MissionsPopupBehaviour> missionsPopupBehaviour;
    Ref<StoreBehaviour> storeBehaviour;
    Ref<ShopBehaviour> shopBehaviour;
    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;
    // The garage's level sign, which the preview stand would cover: hidden while the shop is open.
    Ref<GameObject> levelSign;
    // The object shown while the shop is open (the screen's own object when not set).
    Ref<GameObject> panel;
    std::vector<Ref<ShopUITabBehaviour>> tabs;
    std::vector<Ref<ShopItemBehaviour>> items;
    Ref<Button> unlockVipButton;
    Ref<Button> unlockEpicButton;
    Ref<Button> rewardedCoinsButton;
    VideoPayIcons rewardedCoinsIcons;
    VideoPayIcons unlockVipIcons;
    Ref<GameObject> unlockRareNotification;
    Ref<Label> unlockVipPriceLabel;
    Ref<Label> unlockEpicPriceLabel;
    Ref<RectTransform> pages;
    std::vector<Ref<GameObject>> pageIcons;
    Ref<Button> closeButton;

    void Open(ShopDepartment department, OpeningMode mode);
    void Close();
    bool IsOpened() const;
    bool isOpen() const { return IsOpened(); }
    OpeningMode openingMode() const { return _openingMode; }

    void OnTabSelected(ShopDepartment department, OpeningMode mode);
    void OnItemSelected(const std::string& itemId);
    void GoToNextPage();
    void GoToPrevPage();
    void OnUnlockEpicButtonClicked();
    void OnUnlockVipButtonClicked();
    void OnRewardedCoinsButtonClicked();
    // The end of a swipe over the panel, in screen pixels.
    void OnSwipeEnded(float currentX, float pressX);

    ShopDepartment selectedDepartment() const { return _selectedDepartment; }
    int currentPage() const { return _currentPage; }
    ShopItemBehaviour* selectedItem() const;
    bool rewardedVideoInProgress() const { return _rewardedVideoInProgress; }

    // The stored VIP unlock progress (the garage's tags and suits read the same).
    static int CheckVipItemProgress(const std::string& itemId);
    static void UpdateVipItemProgress(const std::string& itemId, int progress);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void EnsureStarted();
    void AdjustCameraRotation(bool isShopOpened);
    void InitializeItems();
    void SetPage(int page, bool withTween);
    void CheckUnlockButtonState();
    void CheckRewardedVideoLoading();
    void OnRewardedVideoLoaded();
    void UnlockSelectedItem(bool isForTickets);
    void AddVipSteps(ShopItemBehaviour* cell, int progress, int steps, bool isForTickets);
    void SetVipPriceLabel(int progress, int price);
    GameObject* Shown() const;

    ShopDepartment _selectedDepartment = ShopDepartment::Body;
    OpeningMode _openingMode = OpeningMode::FirstSlot;
    Ref<ShopItemBehaviour> _selectedItem;
    int _currentPage = 1;
    float _defaultCameraRotationX = 0.0f;
    bool _rewardedVideoInProgress = false;
    bool _started = false;
    bool _subscribed = false;
    ButtonListeners _listeners;
    TweenHandle _pageTween;
    TweenHandle _vipSpin;
    TweenHandle _coinsSpin;
};

}  // namespace kestrel
