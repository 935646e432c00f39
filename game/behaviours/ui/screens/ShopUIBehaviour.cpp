/*
 * Runs the skins shop screen: it fills the cells from the item catalog for the chosen department,
 * keeps one of them selected and takes coins, tickets or rewarded videos as payment. Open leads to
 * OnTabSelected, which returns to page one, refills the cells and passes an opening choice to
 * OnItemSelected; that method redraws the buttons, price labels and preview stand. A completed
 * purchase ends in UnlockSelectedItem, which selects the cell again and books the item. While a
 * video runs, _rewardedVideoInProgress blocks tab and item selection, so the cells keep their
 * contents until the callback arrives.
 */
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/shop/ShopItemBehaviour.h"
#include "game/behaviours/ui/shop/ShopUITabBehaviour.h"
#include "game/behaviours/ui/store/ItemUnlock.h"
#include "game/behaviours/ui/store/ShopBehaviour.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/behaviours/ui/store/VipItemsProgress.h"
#include "game/configs/AudioId.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

void SetShown(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* b = button.Get()) b->SetInteractable(interactable);
}

// The music comes back only if it was stopped for a video and the profile's sound switch is on at
// that moment.
void RestartMusicIfStopped(bool musicStopped) {
    if (musicStopped && GameContext::Current().PlayerData().SoundEnabled())
        GameContext::Current().Audio().PlayMusic(AudioId::Music);
}

// Sends zero for the six counters the shop does not move; the last two carry the epic and vip
// unlocks.
void TellMissions(const Ref<MissionsPopupBehaviour>& missions, int epic, int vip) {
    if (MissionsPopupBehaviour* popup = missions.Get()) popup->UpdateMissionProgress(0, 0, 0, 0, 0, 0, epic, vip);
}

}  // namespace

int ShopUIBehaviour::CheckVipItemProgress(const std::string& itemId) { return VipItemsProgress::Check(itemId); }

void ShopUIBehaviour::UpdateVipItemProgress(const std::string& itemId, int progress) {
    VipItemsProgress::Update(itemId, progress);
}

GameObject* ShopUIBehaviour::Shown() const {
    GameObject* shown = panel.Get();
    return shown != nullptr ? shown : gameObject();
}

bool ShopUIBehaviour::IsOpened() const {
    GameObject* shown = Shown();
    return shown != nullptr && shown->activeInHierarchy();
}

ShopItemBehaviour* ShopUIBehaviour::selectedItem() const { return _selectedItem.Get(); }

void ShopUIBehaviour::Start() { EnsureStarted(); }

// Runs from both Start and Open, because Open may come first on a screen that was built hidden.
// The flag keeps the second call from wiring the buttons twice. _subscribed is kept apart from it:
// it is set only if a game context was there to subscribe to.
void ShopUIBehaviour::EnsureStarted() {
    if (_started) return;
    _started = true;
    _listeners.Add(closeButton, [this] { Close(); });
    _listeners.Add(unlockEpicButton, [this] { OnUnlockEpicButtonClicked(); });
    _listeners.Add(unlockVipButton, [this] { OnUnlockVipButtonClicked(); });
    _listeners.Add(rewardedCoinsButton, [this] { OnRewardedCoinsButtonClicked(); });
    if (GameContext::Find() != nullptr) {
        GameContext::Current().Events().RewardedVideoLoaded.Add(this, &ShopUIBehaviour::OnRewardedVideoLoaded);
        _subscribed = true;
    }
}

// The tweens are killed here so none of them outlives the screen. The context is looked up again,
// since it may already be gone during teardown.
void ShopUIBehaviour::OnDestroy() {
    _listeners.Clear();
    _pageTween.Kill();
    _vipSpin.Kill();
    _coinsSpin.Kill();
    if (_subscribed && GameContext::Find() != nullptr)
        GameContext::Current().Events().RewardedVideoLoaded.Remove(this, &ShopUIBehaviour::OnRewardedVideoLoaded);
    _subscribed = false;
}

// Swaps the garage for the shop and selects last, once the panel and the stand are active, so the
// preview item loads into a visible stand. If a video is still running, OnTabSelected returns at
// once and the cells stay as they were.
void ShopUIBehaviour::Open(ShopDepartment department, OpeningMode mode) {
    EnsureStarted();
    _openingMode = mode;
    AdjustCameraRotation(true);
    gameObject()->SetActive(true);
    if (GameObject* shown = panel.Get()) shown->SetActive(true);
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->HideSettings(true);
    if (ShopBehaviour* stand = shopBehaviour.Get()) stand->gameObject()->SetActive(true);
    if (StoreBehaviour* store = storeBehaviour.Get()) store->Hide();
    if (GameObject* sign = levelSign.Get()) sign->SetActive(false);
    OnTabSelected(department, mode);
}

void ShopUIBehaviour::Close() {
    // A second call must not show the lobby and the garage again.
    if (!IsOpened()) return;
    AdjustCameraRotation(false);
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
    gameObject()->SetActive(false);
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->ShowSettings(true);
    if (MidUIBehaviour* lobby = midUIBehaviour.Get()) lobby->Show();
    if (ShopBehaviour* stand = shopBehaviour.Get()) stand->gameObject()->SetActive(false);
    if (GameObject* sign = levelSign.Get()) sign->SetActive(true);
    // The garage table is rebuilt after it is shown, so items unlocked in the shop appear in it.
    if (StoreBehaviour* store = storeBehaviour.Get()) {
        store->Show();
        store->UpdateAvailableItems();
    }
}

// Tilts the camera while the shop is open and puts the remembered angle back when it closes. A
// stored angle within 0.01 of zero counts as not stored yet and is read from the camera. At aspect
// 0.75 the tilt adds (0.75 - 0.5) * 28 = 7 degrees; at 0.5 or narrower the camera is left alone.
void ShopUIBehaviour::AdjustCameraRotation(bool isShopOpened) {
    Camera* camera = Camera::main();
    if (camera == nullptr) return;
    Transform* t = camera->transform();
    Vec3 euler = t->localEulerAngles();
    if (std::abs(_defaultCameraRotationX) < 0.01f) _defaultCameraRotationX = euler.x;
    const float aspect = camera->aspect();
    if (aspect <= 0.5f) return;
    euler.x = isShopOpened ? _defaultCameraRotationX + (aspect - 0.5f) * kCameraTiltPerAspect : _defaultCameraRotationX;
    t->SetLocalEulerAngles(euler);
}

void ShopUIBehaviour::OnTabSelected(ShopDepartment department, OpeningMode mode) {
    if (_rewardedVideoInProgress) return;
    _selectedDepartment = department;
    // The page is reset before the selection, since OnItemSelected searches with _currentPage. It
    // jumps without a slide because the whole table changes at once.
    SetPage(1, false);
    for (const Ref<ShopUITabBehaviour>& tab : tabs) {
        if (ShopUITabBehaviour* t = tab.Get()) t->SetActive(t->Department() == department);
    }
    InitializeItems();
    std::vector<ShopCell> cells;
    cells.reserve(items.size());
    for (const Ref<ShopItemBehaviour>& item : items) cells.push_back(item.Get() != nullptr ? item->Cell() : ShopCell{});
    OnItemSelected(SkinsShopRules::OpeningSelection(cells, mode));
}

void ShopUIBehaviour::InitializeItems() {
    const PlayerDataManager& data = GameContext::Current().PlayerData();
    const std::vector<ShopCell> cells = SkinsShopRules::FillCells(
        ShopItemCatalog::Get(), _selectedDepartment, [&data](std::string_view id) { return data.IsUnlocked(id); },
        data.UnlockAllItems());
    for (std::size_t i = 0; i < items.size(); ++i) {
        ShopItemBehaviour* cell = items[i].Get();
        if (cell == nullptr) continue;
        // Cells beyond the filled list are shown empty. The type is taken from the cell itself in
        // either case, so an empty cell keeps its type too.
        ShopCell shown = i < cells.size() ? cells[i] : ShopCell{};
        shown.type = cell->type;
        cell->Show(shown);
    }
}

// Makes one cell the selected one and redraws what depends on it. The id and the current page both
// go to FindSelection, which picks the index; a negative index leaves the old selection, buttons
// and stand untouched. It also runs after an unlock, to redraw the same cell as owned.
void ShopUIBehaviour::OnItemSelected(const std::string& itemId) {
    if (_rewardedVideoInProgress) return;
    std::vector<ShopCell> cells;
    cells.reserve(items.size());
    // A missing cell still adds an empty entry, so an index into `cells` is also valid for `items`
    // below.
    for (const Ref<ShopItemBehaviour>& item : items) cells.push_back(item.Get() != nullptr ? item->Cell() : ShopCell{});
    const int index = SkinsShopRules::FindSelection(cells, itemId, _currentPage);
    if (index < 0) return;
    ShopItemBehaviour* selected = items[static_cast<std::size_t>(index)].Get();
    if (selected == nullptr) return;
    _selectedItem = selected;
    for (const Ref<ShopItemBehaviour>& item : items) {
        if (ShopItemBehaviour* cell = item.Get()) cell->SetSelected(cell == selected);
    }
    const bool locked = !selected->IsUnlocked();
    const ShopItemType type = selected->Type();
    // An unlocked item hides all four of these. A locked one shows only those of its type: a
    // locked Epic item shows the coin price and the coins-for-video button, and hides the VIP
    // button and the Rare notice.
    SetShown(unlockVipButton, locked && type == ShopItemType::Vip);
    SetShown(unlockEpicButton, locked && type == ShopItemType::Epic);
    SetShown(rewardedCoinsButton, locked && type == ShopItemType::Epic);
    SetShown(unlockRareNotification, locked && type == ShopItemType::Rare);
    if (locked && type == ShopItemType::Epic) {
        if (Label* label = unlockEpicPriceLabel.Get()) label->SetText(fmt::format("{}", selected->Price()));
        CheckUnlockButtonState();
    }
    if (locked && type == ShopItemType::Vip) SetVipPriceLabel(CheckVipItemProgress(selected->Id()), selected->Price());
    CheckRewardedVideoLoading();
    if (ShopBehaviour* stand = shopBehaviour.Get()) stand->LoadItem(selected->Id(), selected->IsUnlocked());
}

void ShopUIBehaviour::SetVipPriceLabel(int progress, int price) {
    if (Label* label = unlockVipPriceLabel.Get()) label->SetText(fmt::format("{}/{}", progress, price));
}

// The price itself is enough: 700 coins make a 700-coin item affordable, 699 do not. It has to run
// again whenever the coins change while a locked Epic item is selected, or the button would keep
// its old state.
void ShopUIBehaviour::CheckUnlockButtonState() {
    const ShopItemBehaviour* selected = _selectedItem.Get();
    Button* button = unlockEpicButton.Get();
    if (selected == nullptr || button == nullptr) return;
    const bool affordable = GameContext::Current().PlayerData().TotalCoins() >= selected->Price();
    button->SetInteractable(affordable);
    const float alpha = affordable ? 1.0f : 0.5f;
    for (Graphic* graphic : button->gameObject()->GetComponentsInChildren<Graphic>(true)) {
        // Only the alpha is replaced, so each graphic keeps its own colour.
        Color color = graphic->color();
        color.a = alpha;
        graphic->SetColor(color);
    }
}

// Both icon sets are refreshed together, because a ticket or a video can pay on either button.
void ShopUIBehaviour::CheckRewardedVideoLoading() {
    VideoPayIconsView::Refresh(unlockVipIcons, _vipSpin, this);
    VideoPayIconsView::Refresh(rewardedCoinsIcons, _coinsSpin, this);
}

// A closed shop can ignore the event, since the next selection refreshes the icons anyway.
void ShopUIBehaviour::OnRewardedVideoLoaded() {
    if (IsOpened()) CheckRewardedVideoLoading();
}

void ShopUIBehaviour::OnUnlockEpicButtonClicked() {
    GameContext::Current().Audio().Play(AudioId::ButtonClick);
    ShopItemBehaviour* selected = _selectedItem.Get();
    // The click acts on whatever is selected now, so lock, type and balance are checked here again
    // and not taken from the button's state.
    if (selected == nullptr || selected->IsUnlocked() || selected->Type() != ShopItemType::Epic) return;
    PlayerDataManager& data = GameContext::Current().PlayerData();
    if (data.TotalCoins() < selected->Price()) return;
    // The price is widened to 64 bits before it is negated, so the negation cannot overflow an
    // int.
    data.SetTotalCoins(SaturatingAdd(data.TotalCoins(), -static_cast<std::int64_t>(selected->Price())));
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->UpdateCoinsLabel(true, 0.0f);
    UnlockSelectedItem(false);
    TellMissions(missionsPopupBehaviour, 1, 0);
}

// Pays with tickets when the player has any, otherwise with one video. The progress is read once
// at the start, and both ways add their steps to that value.
void ShopUIBehaviour::OnUnlockVipButtonClicked() {
    ShopItemBehaviour* selected = _selectedItem.Get();
    if (selected == nullptr || selected->IsUnlocked() || selected->Type() != ShopItemType::Vip) return;
    PlayerDataManager& data = GameContext::Current().PlayerData();
    const int progress = CheckVipItemProgress(selected->Id());
    const int tickets = data.TotalTickets();
    if (tickets > 0) {
        const int spent = VipItemsProgress::TicketsToSpend(selected->Price(), progress, tickets);
        // The same number is taken from the tickets and added as steps: with 10 tickets, progress
        // 2 and 3 spent, 7 tickets remain and AddVipSteps reaches 5.
        data.SetTotalTickets(tickets - spent);
        if (TopUIBehaviour* top = topUIBehaviour.Get()) top->UpdateTicketsLabel(false, 0.0f);
        if (data.TotalTickets() <= 0) GameContext::Current().Events().RaiseAllTicketsUsed();
        AddVipSteps(selected, progress, spent, true);
        CheckRewardedVideoLoading();
        return;
    }
    AdsManager& ads = GameContext::Current().Ads();
    const bool ready = ads.IsRewardedVideoReady();
    GameContext::Current().Audio().Play(ready ? AudioId::ButtonClick : AudioId::ButtonInactive);
    // With a video ready, the button goes off so that it cannot be pressed again, and the flag
    // freezes the selection until the callback. Without one, the call below is still made, but
    // button, flag and music stay as they are.
    if (ready) {
        SetInteractable(unlockVipButton, false);
        _rewardedVideoInProgress = true;
        GameContext::Current().Audio().StopAll();
    }
    // The callback may run after the screen or the cell is gone, so it holds Refs and checks them
    // instead of capturing `this`.
    const Ref<ShopUIBehaviour> self(this);
    const Ref<ShopItemBehaviour> cell(selected);
    const bool musicStopped = ready;
    ads.ShowRewardedAndThen(
        [self, cell, progress, musicStopped](bool rewardEarned) {
            if (GameContext::Find() == nullptr) return;
            // Comes before the shop is looked up, so the music returns even if the screen is gone.
            RestartMusicIfStopped(musicStopped);
            ShopUIBehaviour* shop = self.Get();
            if (shop == nullptr) return;
            // Cleared before the step is added: the last step unlocks the item through
            // OnItemSelected, which returns at once while the flag is set.
            shop->_rewardedVideoInProgress = false;
            if (rewardEarned && cell.Get() != nullptr) shop->AddVipSteps(cell.Get(), progress, 1, false);
            SetInteractable(shop->unlockVipButton, true);
            shop->CheckRewardedVideoLoading();
        },
        AdPlacement::ShopUnlockVipItem);
}

// Adds paid steps to the progress and unlocks the item once the price is reached. With price 5 and
// progress 3, one step stores 4 and shows 4/5, while two steps reach 5 and unlock.
void ShopUIBehaviour::AddVipSteps(ShopItemBehaviour* cell, int progress, int steps, bool isForTickets) {
    const int reached = progress + steps;
    if (reached < cell->Price()) {
        UpdateVipItemProgress(cell->Id(), reached);
        cell->UpdatePrice();
        // The label belongs to the selected item, so a step for another cell must not change it.
        if (cell == _selectedItem.Get()) SetVipPriceLabel(reached, cell->Price());
        return;
    }
    // UnlockSelectedItem works on _selectedItem, so the cell that was paid for has to be the
    // selected one first.
    _selectedItem = cell;
    UnlockSelectedItem(isForTickets);
    TellMissions(missionsPopupBehaviour, 0, 1);
}

// Gives kRewardedCoins for one ticket, or for one video when there are no tickets. The coins go to
// the balance, not to the item: with 300 coins and a price of 700, one reward makes 800 and
// CheckUnlockButtonState then enables the Epic button.
void ShopUIBehaviour::OnRewardedCoinsButtonClicked() {
    PlayerDataManager& data = GameContext::Current().PlayerData();
    const int tickets = data.TotalTickets();
    if (tickets > 0) {
        data.SetTotalTickets(tickets - 1);
        data.SetTotalCoins(SaturatingAdd(data.TotalCoins(), kRewardedCoins));
        if (TopUIBehaviour* top = topUIBehaviour.Get()) {
            top->UpdateTicketsLabel(false, 0.0f);
            top->UpdateCoinsLabel(true, 0.0f);
        }
        if (data.TotalTickets() <= 0) GameContext::Current().Events().RaiseAllTicketsUsed();
        CheckUnlockButtonState();
        CheckRewardedVideoLoading();
        return;
    }
    AdsManager& ads = GameContext::Current().Ads();
    const bool ready = ads.IsRewardedVideoReady();
    GameContext::Current().Audio().Play(ready ? AudioId::ButtonClick : AudioId::ButtonInactive);
    if (ready) {
        SetInteractable(rewardedCoinsButton, false);
        _rewardedVideoInProgress = true;
        GameContext::Current().Audio().StopAll();
    }
    const Ref<ShopUIBehaviour> self(this);
    const bool musicStopped = ready;
    ads.ShowRewardedAndThen(
        [self, musicStopped](bool rewardEarned) {
            if (GameContext::Find() == nullptr) return;
            RestartMusicIfStopped(musicStopped);
            // The coins are added before the shop is looked up, so an earned reward is kept even
            // if the screen is gone. Only the labels and buttons below need the shop.
            if (rewardEarned) {
                PlayerDataManager& profile = GameContext::Current().PlayerData();
                profile.SetTotalCoins(SaturatingAdd(profile.TotalCoins(), kRewardedCoins));
            }
            ShopUIBehaviour* shop = self.Get();
            if (shop == nullptr) return;
            shop->_rewardedVideoInProgress = false;
            if (rewardEarned) {
                if (TopUIBehaviour* top = shop->topUIBehaviour.Get()) top->UpdateCoinsLabel(true, 0.0f);
                shop->CheckUnlockButtonState();
            }
            SetInteractable(shop->rewardedCoinsButton, true);
            shop->CheckRewardedVideoLoading();
        },
        AdPlacement::ShopRewardCoins);
}

// The cell is marked unlocked before it is selected again, so the redraw hides the buy buttons and
// loads the item as owned. The effect follows the load, so it plays over the refreshed stand.
// isForTickets changes nothing here except what Book is told.
void ShopUIBehaviour::UnlockSelectedItem(bool isForTickets) {
    ShopItemBehaviour* cell = _selectedItem.Get();
    if (cell == nullptr) return;
    cell->SetUnlocked(true);
    OnItemSelected(cell->Id());
    if (ShopBehaviour* stand = shopBehaviour.Get()) stand->PlayUnlockEffect();
    Services::haptics().Light();
    GameContext::Current().Audio().Play(AudioId::UpgradeSuccess);
    ItemUnlock::Book(cell->Id(), cell->Type(), {.isForTickets = isForTickets});
}

void ShopUIBehaviour::SetPage(int page, bool withTween) {
    _currentPage = SkinsShopRules::ClampPage(page);
    // Pages count from 1 and icons from 0: on page 2 the icon at index 1 is shown.
    for (std::size_t i = 0; i < pageIcons.size(); ++i) SetShown(pageIcons[i], static_cast<int>(i) + 1 == _currentPage);
    RectTransform* row = pages.Get();
    if (row == nullptr) return;
    const float x = SkinsShopRules::PageX(_currentPage);
    // A slide still running would go on moving the row after a direct jump, or compete with the
    // new slide.
    _pageTween.Kill();
    if (!withTween) {
        Vec2 position = row->anchoredPosition();
        position.x = x;
        row->SetAnchoredPosition(position);
        return;
    }
    const Ref<RectTransform> target(row);
    // The tween holds a Ref, so a row that is gone reads as 0 and is left alone. The y value is
    // read anew at each step, so the slide drives x only.
    _pageTween = Tweens::To([target] { return target.Get() != nullptr ? target->anchoredPosition().x : 0.0f; },
                            [target](float value) {
                                if (RectTransform* r = target.Get())
                                    r->SetAnchoredPosition(Vec2(value, r->anchoredPosition().y));
                            },
                            x, kPageTweenSeconds)
                     .SetEase(Ease::OutSine)
                     .SetTarget(row);
}

// Stops at the last page without wrapping round. The page changes before the selection, so that
// the search uses the new page.
void ShopUIBehaviour::GoToNextPage() {
    if (_currentPage >= SkinsShopRules::kPageCount) return;
    GameContext::Current().Audio().Play(AudioId::Whoosh);
    SetPage(_currentPage + 1, true);
    OnItemSelected("");
}

void ShopUIBehaviour::GoToPrevPage() {
    if (_currentPage <= 1) return;
    GameContext::Current().Audio().Play(AudioId::Whoosh);
    SetPage(_currentPage - 1, true);
    OnItemSelected("");
}

// Only the sign of the step counts, so one swipe moves at most one page, and 0 leaves the page as
// it is.
void ShopUIBehaviour::OnSwipeEnded(float currentX, float pressX) {
    const int step = SkinsShopRules::SwipePageStep(currentX, pressX, Screen::width());
    if (step > 0) GoToNextPage();
    if (step < 0) GoToPrevPage();
}

}  // namespace kestrel
