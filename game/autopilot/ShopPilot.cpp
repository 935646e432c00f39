/*
 * Plays through one visit to a lobby shop by driving the real UI: it finds buttons by their scene
 * path, taps or drags them through the Driver, and lets frames run until the screen has caught up.
 * Both visits share one course: open the screen, check that it opened, pay for something, close it
 * and check that it closed. What was gained is worked out from player data read before and after a
 * tap. A visit that returns true has written the report, and one that returns false has written
 * the error; neither text is cleared by the other, so the return value tells which one is current.
 */
#include "game/autopilot/ShopPilot.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Button.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/behaviours/ui/shop/IAPShopRewardButtonBehaviour.h"
#include "game/behaviours/ui/shop/ShopItemBehaviour.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

constexpr const char* kSkins = "Screens/SkinsShop/Panel/";
constexpr const char* kRewards = "Screens/IapShop/Panel/";
constexpr double kSettleSeconds = 0.5;

// Null covers both a missing screen object and one without the wanted component, so callers need a
// single check.
template <class T>
T* Screen(const char* name) {
    GameObject* go = GameObject::Find(std::string("Screens/") + name);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// A button hidden by an inactive parent counts as not pressable, just like a missing or disabled
// one. The visits use this to choose what to buy as well as to time their taps.
bool Pressable(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    if (go == nullptr || !go->activeInHierarchy()) return false;
    const Button* button = go->GetComponent<Button>();
    return button != nullptr && button->IsInteractable();
}

}  // namespace

// The constant false lets a caller record the reason and leave in one statement, as in return
// Fail(...).
bool ShopPilot::Fail(std::string message) {
    _error = std::move(message);
    return false;
}

// The wait lasts at most 3 seconds (0.5 * 6). Its outcome is not checked here: the lookup and the
// tap that follow decide between success and failure. The two extra frames let the UI respond
// before the caller reads any state.
bool ShopPilot::TapPath(Driver& driver, const std::string& path) {
    // The lobby fades back in after a screen closes: wait until the button takes taps.
    driver.AdvanceUntil([&path] { return Pressable(path); }, kSettleSeconds * 6);
    GameObject* go = GameObject::Find(path);
    if (go == nullptr || !driver.Tap(go)) return Fail("could not tap " + path);
    driver.AdvanceFrames(2);
    return true;
}

bool ShopPilot::VisitSkinsShop(Driver& driver) {
    if (!TapPath(driver, "Lobby/MainButtons/ShopButton")) return false;
    driver.AdvanceSeconds(kSettleSeconds);
    ShopUIBehaviour* shop = Screen<ShopUIBehaviour>("SkinsShop");
    if (shop == nullptr || !shop->IsOpened()) return Fail("the skins shop did not open");
    const PlayerDataManager& data = GameContext::Current().PlayerData();
    // Copied now because data is a reference to the live player data, whose total changes with a
    // purchase.
    const int coinsBefore = data.TotalCoins();
    std::string bought;
    // Page 1: a step towards the first VIP item, when one is locked.
    const std::string vip = std::string(kSkins) + "UnlockVipButton";
    if (Pressable(vip)) {
        // The id and its progress are taken before the tap, so the report can name the item paid
        // for and set the old step count beside the new one.
        const std::string id = shop->selectedItem() != nullptr ? shop->selectedItem()->Id() : "";
        const int before = ShopUIBehaviour::CheckVipItemProgress(id);
        if (!TapPath(driver, vip)) return false;
        // The wait ends when the video is over or after kVideoTimeoutSeconds. The report is then
        // built from the stored unlock state and progress, not from how the wait ended.
        driver.AdvanceUntil([shop] { return !shop->rewardedVideoInProgress(); }, kVideoTimeoutSeconds);
        driver.AdvanceSeconds(kSettleSeconds);
        bought = data.IsUnlocked(id)
                     ? fmt::format("unlocked {}", id)
                     : fmt::format("{} at {} of {} steps (was {})", id, ShopUIBehaviour::CheckVipItemProgress(id),
                                   shop->selectedItem()->Price(), before);
    } else {
        // Page 2 by a swipe to the left: the Epic items, bought with coins or paid 500 coins.
        GameObject* window = GameObject::Find(std::string(kSkins) + "PagesViewport");
        if (window == nullptr || !driver.Drag(window, Vec2(-400.0f, 0.0f), 0.3))
            return Fail("could not swipe the pages");
        driver.AdvanceSeconds(kSettleSeconds);
        // The Epic and coins buttons are looked up only once the shop itself reports page 2, so a
        // swipe that did not register ends the visit here.
        if (shop->currentPage() != 2) return Fail("the swipe did not turn the page");
        const std::string epic = std::string(kSkins) + "UnlockEpicButton";
        const std::string coins = std::string(kSkins) + "RewardedCoinsButton";
        if (Pressable(epic)) {
            const std::string id = shop->selectedItem()->Id();
            if (!TapPath(driver, epic)) return false;
            // Price paid as a difference: 1200 coins before and 700 after reads as 500.
            bought = fmt::format("bought {} for {} coins", id, coinsBefore - data.TotalCoins());
        } else if (Pressable(coins)) {
            if (!TapPath(driver, coins)) return false;
            driver.AdvanceUntil([shop] { return !shop->rewardedVideoInProgress(); }, kVideoTimeoutSeconds);
            driver.AdvanceSeconds(kSettleSeconds);
            bought = fmt::format("{} coins for a video or ticket", data.TotalCoins() - coinsBefore);
        } else {
            bought = "nothing left to pay for";
        }
    }
    if (!TapPath(driver, std::string(kSkins) + "CloseButton")) return false;
    driver.AdvanceSeconds(kSettleSeconds);
    if (shop->IsOpened()) return Fail("the skins shop did not close");
    // Written last, so a visit that fails at any step leaves the previous report in place.
    _report = "skins shop: " + bought;
    return true;
}

bool ShopPilot::VisitRewardsShop(Driver& driver) {
    if (!TapPath(driver, "Lobby/MainButtons/IapShopButton")) return false;
    driver.AdvanceSeconds(kSettleSeconds);
    IAPShopUIBehaviour* shop = Screen<IAPShopUIBehaviour>("IapShop");
    if (shop == nullptr || !shop->isOpen()) return Fail("the rewards shop did not open");
    const PlayerDataManager& data = GameContext::Current().PlayerData();
    std::string done;
    // The first free offer that is open: pay for it, then take it.
    for (const Ref<IAPShopRewardButtonBehaviour>& card : shop->iapShopRewardButtons) {
        IAPShopRewardButtonBehaviour* offer = card.Get();
        // Cards that are gone or not on offer are passed over; the loop ends at the first reward
        // taken.
        if (offer == nullptr || !offer->IsAvailable()) continue;
        const std::string name = offer->gameObject()->name();
        const std::string button = std::string(kRewards) + "Viewport/Content/" + name + "/Button";
        // An offer whose reward is already waiting skips this payment step. An open one needs two
        // taps on the same button, one to pay and one to take the reward.
        if (offer->state() == FreeOfferState::Open) {
            if (!TapPath(driver, button)) return false;
            driver.AdvanceUntil([offer] { return offer->state() == FreeOfferState::RewardWaiting; },
                                kVideoTimeoutSeconds);
            driver.AdvanceSeconds(kSettleSeconds);
        }
        // If the reward has not turned up by the end of the wait, this card is given up and the
        // next one is tried.
        if (offer->state() != FreeOfferState::RewardWaiting) continue;
        // Read after the payment and right before the taking tap, so the differences show the
        // reward alone and not what was spent to get it.
        const int coins = data.TotalCoins(), gems = data.TotalGems(), tickets = data.TotalTickets();
        if (!TapPath(driver, button)) return false;
        done = fmt::format("took {}: +{} coins, +{} gems, +{} tickets", name, data.TotalCoins() - coins,
                           data.TotalGems() - gems, data.TotalTickets() - tickets);
        break;
    }
    // The cheapest exchange the gems pay for, reached by the coins section.
    if (data.TotalGems() >= 250) {
        shop->GoToSection(ShopSection::Coins, false);
        driver.AdvanceFrames(2);
        const int gems = data.TotalGems();
        if (!TapPath(driver, std::string(kRewards) + "Viewport/Content/CoinsPackTiny/BuyButton")) return false;
        // The separator appears only when an offer was taken first. Going from 300 gems to 50
        // reads as 250 exchanged.
        done += fmt::format("{}exchanged {} gems for coins", done.empty() ? "" : "; ", gems - data.TotalGems());
    }
    driver.AdvanceSeconds(1.5);
    if (!TapPath(driver, std::string(kRewards) + "CloseButton")) return false;
    driver.AdvanceSeconds(kSettleSeconds);
    if (shop->isOpen()) return Fail("the rewards shop did not close");
    _report = "rewards shop: " + (done.empty() ? std::string("nothing to take") : done);
    return true;
}

}  // namespace kestrel
