/*
 * Runs a scrolling shop page where gems are exchanged for tickets or coins, and flies reward icons
 * into the top bars. Open wires the pack buttons on first use, shows the popup and goes to the
 * requested section; Close works out which screen lies underneath and gives the bars that screen's
 * layout. A pack button gets its price from RewardsShopRules, then either moves the balances in
 * the player data and starts the flight, or shows the notice that gems are short.
 * PlayRewardAnimation is public and changes no balance, so its callers pay separately.
 */
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/events/EventsLobbyUIBehaviour.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/behaviours/ui/shop/IAPShopRewardButtonBehaviour.h"
#include "game/behaviours/ui/shop/RewardsShopRules.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

constexpr float kLabelDelay = 0.6f;
constexpr float kNoticeFadeIn = 0.25f;
// Counted from the moment the notice is shown, so it includes the fade-in: the notice stands at
// full alpha for about 1.25 seconds.
constexpr float kNoticeHoldUntil = 1.5f;
constexpr float kNoticeFadeOut = 0.35f;
constexpr float kNoticeAlpha = 0.99f;

}  // namespace

void IAPShopUIBehaviour::Start() { EnsureStarted(); }

// Both Start and Open come through here, so the page is wired even if Open runs first. The flag
// keeps a second pass from adding the listeners again, which would make one press buy twice.
void IAPShopUIBehaviour::EnsureStarted() {
    if (_started) return;
    _started = true;
    for (std::size_t i = 0; i < buyTicketsButtons.size(); ++i) {
        // The button's place in the list becomes its pack size, so the list must follow the order
        // of PackSize. The size is captured by value because the loop variable is gone when the
        // press comes.
        const auto size = static_cast<PackSize>(i);
        _listeners.Add(buyTicketsButtons[i], [this, size] { OnBuyTicketsButtonClicked(size); });
    }
    for (std::size_t i = 0; i < buyCoinsButtons.size(); ++i) {
        const auto size = static_cast<PackSize>(i);
        _listeners.Add(buyCoinsButtons[i], [this, size] { OnBuyCoinsButtonClicked(size); });
    }
    if (GameObject* notice = notEnoughNotification.Get()) notice->SetActive(false);
}

// The scroll and notice handles are killed here because the notice's delayed call captures this
// object and must not run after it is gone.
void IAPShopUIBehaviour::OnDestroy() {
    _listeners.Clear();
    _scroll.Kill();
    _notice.Kill();
    PopupScreenBehaviour::OnDestroy();
}

void IAPShopUIBehaviour::Open(ShopSection section) {
    EnsureStarted();
    // Read before ShowPopup changes the state: a page that was already open scrolls to the
    // section, while a newly opened one jumps there at once.
    const bool wasOpen = isOpen();
    _section = section;
    ShowPopup();
    GoToSection(section, wasOpen);
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->SetBarsLayoutFor(View::IapShop);
    _isOpened = true;
}

// A call while the shop is closed returns early, so it can't change the bar layout of whichever
// screen is showing.
void IAPShopUIBehaviour::Close() {
    if (!isOpen()) return;
    HidePopup();
    EventsPopupBehaviour* events = eventsPopupBehaviour.Get();
    const EventsLobbyUIBehaviour* eventsLobby = eventsLobbyUIBehaviour.Get();
    const bool eventsOpen = events != nullptr &&
                            (events->IsOpened() || (eventsLobby != nullptr && eventsLobby->IsOpened()));
    const ShopUIBehaviour* skins = shopUIBehaviour.Get();
    // The skins shop wins over the events screens when both are open, and the lobby is the
    // fallback. The popup and the events lobby count alike as events.
    const View underneath = skins != nullptr && skins->IsOpened() ? View::SkinsShop
                            : eventsOpen                          ? View::Events
                                                                  : View::Lobby;
    if (eventsOpen) events->Open(false);
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->SetBarsLayoutFor(underneath);
    if (MidUIBehaviour* lobby = midUIBehaviour.Get()) lobby->CheckIapIndicatorState();
    // The store's items are refreshed just for a return to the lobby; the other two screens skip
    // it.
    if (underneath == View::Lobby) {
        if (StoreBehaviour* store = storeBehaviour.Get()) store->UpdateAvailableItems();
    }
    _isOpened = false;
}

bool IAPShopUIBehaviour::IsThereAnyAvailableBonus() {
    for (const Ref<IAPShopRewardButtonBehaviour>& card : iapShopRewardButtons) {
        if (IAPShopRewardButtonBehaviour* c = card.Get(); c != nullptr && c->IsAvailable()) return true;
    }
    return false;
}

// Gives the content's anchored y for a section. Fixed offsets are measured at scale 1 and have to
// be scaled: at a content scale of 0.8 the tickets start at 1225 * 0.8 = 980. Sections without a
// case of their own go to the top.
float IAPShopUIBehaviour::SectionY(ShopSection section) const {
    const RectTransform* content = viewportContent.Get();
    if (content == nullptr) return 0.0f;
    switch (section) {
        case ShopSection::Tickets: return kTicketsSectionY * content->localScale().x;
        case ShopSection::Coins: {
            // The very end: the content's bottom edge on the viewport's.
            const RectTransform* view = viewport.Get();
            const float viewHeight = view != nullptr ? view->size().y : 0.0f;
            // With content 3000 high at scale 0.8 and a viewport of 1600, this gives 2400 - 1600 =
            // 800. Content shorter than the viewport would give a negative offset, which is held
            // at 0.
            return std::max(0.0f, content->size().y * content->localScale().y - viewHeight);
        }
        default: return 0.0f;
    }
}

void IAPShopUIBehaviour::GoToSection(ShopSection section, bool withTween) {
    RectTransform* content = viewportContent.Get();
    if (content == nullptr) return;
    const float y = SectionY(section);
    // A scroll still running would keep writing its own y over the new position, so it is stopped
    // for the jump as well as for the tween.
    _scroll.Kill();
    if (!withTween) {
        content->SetAnchoredPosition(Vec2(content->anchoredPosition().x, y));
        return;
    }
    // The tween's functions hold a Ref and check it on each step, since the content may be
    // destroyed while the scroll runs. The x is read afresh, so the scroll changes y alone.
    const Ref<RectTransform> target(content);
    _scroll = Tweens::To([target] { return target.Get() != nullptr ? target->anchoredPosition().y : 0.0f; },
                         [target](float value) {
                             if (RectTransform* r = target.Get())
                                 r->SetAnchoredPosition(Vec2(r->anchoredPosition().x, value));
                         },
                         y, kSectionTweenSeconds)
                  .SetTarget(content);
}

// Fades the graphics under the notice to one alpha. With hideAtEnd it also stores a delayed call
// in _notice that switches the object off once the fade time is over, so showing the notice again
// can cancel that step.
void IAPShopUIBehaviour::FadeNotice(float alpha, float duration, bool hideAtEnd) {
    GameObject* notice = notEnoughNotification.Get();
    if (notice == nullptr) return;
    for (Graphic* graphic : notice->GetComponentsInChildren<Graphic>(true)) {
        Tweens::Fade(graphic, alpha, duration).SetTarget(graphic);
    }
    if (hideAtEnd) {
        const Ref<GameObject> target(notice);
        _notice = Tweens::DelayedCall(this, duration, [target] {
            if (GameObject* go = target.Get()) go->SetActive(false);
        });
    }
}

// Restarts the notice from invisible: fade in over 0.25 seconds, start fading out at 1.5, switch
// off at about 1.85. _notice holds whichever step is pending, first the fade-out and then the
// switch-off.
void IAPShopUIBehaviour::ShowNotEnoughNotification() {
    GameContext::Current().Audio().Play(AudioId::ButtonInactive);
    GameObject* notice = notEnoughNotification.Get();
    if (notice == nullptr) return;
    // Without this, the pending step of an earlier showing would fade or hide the notice too
    // early.
    _notice.Kill();
    notice->SetActive(true);
    for (Graphic* graphic : notice->GetComponentsInChildren<Graphic>(true)) {
        // Labels keep their own colour while other graphics are set to white, and both start at
        // alpha 0 for the fade-in.
        Color color = graphic->GetComponent<Label>() != nullptr ? graphic->color() : Colors::White;
        color.a = 0.0f;
        graphic->SetColor(color);
    }
    FadeNotice(kNoticeAlpha, kNoticeFadeIn, false);
    _notice = Tweens::DelayedCall(this, kNoticeHoldUntil, [this] { FadeNotice(0.0f, kNoticeFadeOut, true); });
}

// Gives the start point of the icon flight. An index past the list or an empty button reference
// falls back to the shop's own position.
Vec3 IAPShopUIBehaviour::ButtonPosition(const std::vector<Ref<Button>>& buttons, PackSize size) const {
    const auto index = static_cast<std::size_t>(size);
    if (index < buttons.size()) {
        if (Button* b = buttons[index].Get()) return b->transform()->position();
    }
    return transform()->position();
}

// Exchanges gems for a ticket pack. A balance equal to the price is enough, as only a smaller one
// is refused. When the rules have no pack for the size nothing is paid, yet the labels below are
// still refreshed.
void IAPShopUIBehaviour::OnBuyTicketsButtonClicked(PackSize packSize) {
    TopUIBehaviour* top = topUIBehaviour.Get();
    if (const std::optional<ExchangePack> pack = RewardsShopRules::TicketsPack(packSize)) {
        PlayerDataManager& data = GameContext::Current().PlayerData();
        if (data.TotalGems() < pack->gems) {
            ShowNotEnoughNotification();
        } else {
            // The price is widened before the minus sign is applied, so the negation is done in 64
            // bits.
            data.SetTotalGems(SaturatingAdd(data.TotalGems(), -static_cast<std::int64_t>(pack->gems)));
            data.SetTotalTickets(SaturatingAdd(data.TotalTickets(), pack->amount));
            PlayRewardAnimation(ShopSection::Tickets, ButtonPosition(buyTicketsButtons, packSize));
            // Raised after both balances are stored, so a listener that reads them sees the result
            // of the exchange.
            GameContext::Current().Events().RaiseTicketsPurchased();
        }
    }
    if (top != nullptr) {
        top->UpdateGemsLabel(true, kLabelDelay);
        top->UpdateTicketsLabel(true, kLabelDelay);
    }
}

// Follows the same steps as the ticket exchange, but raises no purchase event.
void IAPShopUIBehaviour::OnBuyCoinsButtonClicked(PackSize packSize) {
    TopUIBehaviour* top = topUIBehaviour.Get();
    if (const std::optional<ExchangePack> pack = RewardsShopRules::CoinsPack(packSize)) {
        PlayerDataManager& data = GameContext::Current().PlayerData();
        if (data.TotalGems() < pack->gems) {
            ShowNotEnoughNotification();
        } else {
            data.SetTotalGems(SaturatingAdd(data.TotalGems(), -static_cast<std::int64_t>(pack->gems)));
            data.SetTotalCoins(SaturatingAdd(data.TotalCoins(), pack->amount));
            PlayRewardAnimation(ShopSection::Coins, ButtonPosition(buyCoinsButtons, packSize));
        }
    }
    if (top != nullptr) {
        top->UpdateGemsLabel(true, kLabelDelay);
        top->UpdateCoinsLabel(true, kLabelDelay);
    }
}

// Picks the icon template and the target bar by reward type, then sends kFlyingIcons copies from
// the position to the bar. The sound and haptic come first, so they are felt even when a missing
// template, bar or parent stops the flight.
void IAPShopUIBehaviour::PlayRewardAnimation(ShopSection rewardType, const Vec3& position) {
    GameContext::Current().Audio().Play(AudioId::MissionGetReward);
    Services::haptics().Medium();
    TopUIBehaviour* top = topUIBehaviour.Get();
    GameObject* iconTemplate = nullptr;
    Transform* destination = nullptr;
    switch (rewardType) {
        case ShopSection::Coins:
            iconTemplate = coinIconTemplate.Get();
            destination = top != nullptr ? top->CoinIconTransform() : nullptr;
            break;
        case ShopSection::Tickets:
            iconTemplate = ticketIconTemplate.Get();
            destination = top != nullptr ? top->TicketIconTransform() : nullptr;
            break;
        case ShopSection::Gems:
            iconTemplate = gemIconTemplate.Get();
            destination = top != nullptr ? top->GemIconTransform() : nullptr;
            break;
        default: return;
    }
    const Image* look = iconTemplate != nullptr ? iconTemplate->GetComponent<Image>() : nullptr;
    const RectTransform* lookRect = iconTemplate != nullptr ? iconTemplate->GetComponent<RectTransform>() : nullptr;
    Transform* parent = transform()->parent();
    if (look == nullptr || lookRect == nullptr || destination == nullptr || parent == nullptr) return;
    const Vec3 end = destination->position();
    // The middle point of the curve lies at half the screen's width and half the vertical distance
    // below the bar. A start at y 600 and a bar at 1800 give 1800 - 1200 * 0.5 = 1200.
    const Vec3 bend(static_cast<float>(Screen::width()) * 0.5f, end.y - std::abs(end.y - position.y) * 0.5f, end.z);
    const Ref<Transform> target(destination);
    for (int i = 0; i < kFlyingIcons; ++i) {
        Image* image = UiFactory::CreateImage("FlyingIcon", parent, look->color(), Anchors::Center(), Vec2(0.0f),
                                              lookRect->sizeDelta());
        image->SetSprite(look->sprite());
        // The icons fly over the page's buttons and must not catch presses meant for them.
        image->SetRaycastTarget(false);
        GameObject* icon = image->gameObject();
        Transform* moving = icon->transform();
        moving->SetLocalScale(Vec3(Random::Range(0.8f, 1.0f)));
        moving->SetPosition(position);
        const Vec3 burst = position + Vec3(static_cast<float>(Random::Range(-150, 150)),
                                           static_cast<float>(Random::Range(-150, 150)), 0.0f);
        Tweens::Move(moving, burst, 0.5f).SetEase(Ease::OutQuad).SetTarget(moving);
        const Ref<Transform> flying(moving);
        // The burst lasts 0.5 seconds and the flight begins after a random 0.5 to 0.8, so the
        // icons leave one after another and land roughly 0.8 to 1.1 seconds after the press.
        Tweens::DelayedCall(
            icon, Random::Range(0.5f, 0.8f),
            [flying, bend, end, target] {
                Transform* t = flying.Get();
                if (t == nullptr) return;
                // Ends what may be left of the burst, which would otherwise pull on the same
                // position as the path. The path then starts from wherever the icon is.
                Tweens::Kill(t);
                Tweens::Path(t, {t->position(), bend, end}, 0.3f, PathType::CatmullRom, 10)
                    .SetEase(Ease::Linear)
                    .SetTarget(t)
                    .OnComplete([flying, target] {
                        if (Transform* arrived = flying.Get()) Object::Destroy(arrived->gameObject());
                        Transform* bar = target.Get();
                        // Icons can land while the bar is still bouncing from an earlier one.
                        // Skipping the punch then keeps overlapping punches from disturbing the
                        // bar's scale.
                        if (bar != nullptr && !Tweens::IsTweening(bar))
                            Tweens::PunchScale(bar, Vec3(0.2f), 0.2f, 10, 1.0f).SetTarget(bar);
                    });
            },
            false);
    }
}

}  // namespace kestrel
