#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/behaviours/ui/shop/ButtonListeners.h"
#include "game/configs/PackSize.h"
#include "game/configs/ShopSection.h"

namespace kestrel {

class EventsLobbyUIBehaviour;
class EventsPopupBehaviour;
class GameObject;
class Graphic;
class IAPShopRewardButtonBehaviour;
class Label;
class MidUIBehaviour;
class RectTransform;
class ShopUIBehaviour;
class StoreBehaviour;
class TopUIBehaviour;

// The rewards shop: three free offers a day and the gem exchanges for tickets and coins, on
// one scrolling page. Every payment flies as icons into the HUD's bars.
class IAPShopUIBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr int kFlyingIcons = 15;
    // Where the tickets packs start in the content, at scale 1.
    static constexpr float kTicketsSectionY = 1225.0f;
    static constexpr float kSectionTweenSeconds = 0.5f;

    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;
    Ref<StoreBehaviour> storeBehaviour;
    // The screens the rewards shop may open over, for the bar layout it hands back.
    Ref<ShopUIBehaviour> shopUIBehaviour;
    Ref<EventsPopupBehaviour> eventsPopupBehaviour;
    Ref<EventsLobbyUIBehaviour> eventsLobbyUIBehaviour;
    // The scrolled content and the viewport it scrolls in.
    Ref<RectTransform> viewportContent;
    Ref<RectTransform> viewport;
    Ref<GameObject> notEnoughNotification;
    Ref<GameObject> coinIconTemplate;
    Ref<GameObject> gemIconTemplate;
    Ref<GameObject> ticketIconTemplate;
    std::vector<Ref<IAPShopRewardButtonBehaviour>> iapShopRewardButtons;
    // buyTicketsButton1..3 and buyCoinsButton1..5, Tiny first.
    std::vector<Ref<Button>> buyTicketsButtons;
    std::vector<Ref<Button>> buyCoinsButtons;

    void Open(ShopSection section);
    void Close();
    bool IsThereAnyAvailableBonus();
    ShopSection section() const { return _section; }

    void GoToSection(ShopSection section, bool withTween);
    void ShowNotEnoughNotification();
    // Fifteen icons of the kind burst from `position` and fly along a curve into the HUD bar.
    void PlayRewardAnimation(ShopSection rewardType, const Vec3& position);
    void OnBuyTicketsButtonClicked(PackSize packSize);
    void OnBuyCoinsButtonClicked(PackSize packSize);

protected:
    void OnCloseButtonClicked() override { Close(); }
    void Start() override;
    void OnDestroy() override;

private:
    void EnsureStarted();
    float SectionY(ShopSection section) const;
    void FadeNotice(float alpha, float duration, bool hideAtEnd);
    Vec3 ButtonPosition(const std::vector<Ref<Button>>& buttons, PackSize size) const;

    ShopSection _section = ShopSection::Default;
    bool _isOpened = false;
    bool _started = false;
    ButtonListeners _listeners;
    TweenHandle _scroll;
    TweenHandle _notice;
};

}  // namespace kestrel
