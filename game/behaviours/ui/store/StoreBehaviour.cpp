/*
 * Runs the garage table, where the player dresses the character one department at a time.
 * SetDressingStep opens the container for the current step, copies its slots, fills them through
 * PlaceItems and puts locks on those still empty. A DressingStepFinished event advances the step,
 * and after the last one the store hides and raises SuitEngaged. Paging slides this object's own
 * transform sideways, with _currentPage as the state that the swipe, arrow and new-item code
 * share.
 */
#include "game/behaviours/ui/store/StoreBehaviour.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/LobbyNewItemLabelBehaviour.h"
#include "game/behaviours/ui/LobbyRewardedButtonBehaviour.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/store/StoreSlotBehaviour.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {

// The limits are 7 slots apart: 14 slots give 2 pages, 15 give 3, and 29 or more give 5. Even an
// empty step has 2.
int StoreBehaviour::NumberOfPagesFor(int slotCount) {
    if (slotCount >= 29) return 5;
    if (slotCount >= 22) return 4;
    if (slotCount >= 15) return 3;
    return 2;
}

int StoreBehaviour::NearestPage(const std::vector<int>& pages, int currentPage) {
    if (pages.empty()) return currentPage;
    std::vector<int> ordered = pages;
    // The stable sort settles ties by list order: from page 3, the list 4, 2 gives 4 because both
    // are one page away.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [currentPage](int a, int b) { return std::abs(a - currentPage) < std::abs(b - currentPage); });
    return ordered.front();
}

void StoreBehaviour::Awake() {
    // Without an events manager nothing is subscribed, and the step then changes only by a direct
    // call.
    if (EventsManager* events = GameContext::FindEvents())
        _subscriptions += events->DressingStepFinished.Subscribe(this, &StoreBehaviour::OnDressingStepFinished);
}

// The page tween moves this object's transform, so it must not outlive it.
void StoreBehaviour::OnDestroy() { _pageTween.Kill(); }

void StoreBehaviour::Start() {
    // A character given through SetCharacter before Start is kept; otherwise the first one that is
    // not a bot is used.
    if (!_characterBehaviour) {
        for (CharacterBehaviour* character : FindObjectsOfType<CharacterBehaviour>(true)) {
            if (!character->isBot) {
                _characterBehaviour = character;
                break;
            }
        }
    }
    if (!midUIBehaviour) midUIBehaviour = FindObjectOfType<MidUIBehaviour>(true);
    // The character is looked up first because PlaceItems hands it to each suit, and the mid UI
    // because the swipe refreshes its arrows.
    SetDressingStep();
    SwipeToPageWithNewItemsIfNeeded();
}

void StoreBehaviour::SetCharacter(CharacterBehaviour* character) { _characterBehaviour = character; }

CharacterBehaviour* StoreBehaviour::Character() const { return _characterBehaviour.Get(); }

void StoreBehaviour::Show() {
    gameObject()->SetActive(true);
    if (GameObject* table = tableContainer.Get()) table->SetActive(true);
}

void StoreBehaviour::Hide() {
    gameObject()->SetActive(false);
    if (GameObject* table = tableContainer.Get()) table->SetActive(false);
}

void StoreBehaviour::OnDressingStepFinished() {
    ++_currentDressingStep;
    SetDressingStep();
    _currentPage = 1;
    // A page move still running would overwrite the position set below. X 0 is the place of page
    // 1, as (1 - 1) * kPageWidth is 0.
    _pageTween.Kill();
    Vec3 position = transform()->localPosition();
    position.x = 0.0f;
    transform()->SetLocalPosition(position);
    // After the last step the table is gone: nothing is left to swipe to.
    if (_currentDressingStep > kDressingSteps) return;
    SwipeToPageWithNewItemsIfNeeded();
}

void StoreBehaviour::SetDressingStep() {
    // Containers and slot lists are paired by index, so both arrays must keep the same step order.
    const std::array<Ref<GameObject>*, kDressingSteps> containers = {&step1Container, &step2Container, &step3Container,
                                                                     &step4Container, &step5Container};
    const std::array<std::vector<Ref<StoreSlotBehaviour>>*, kDressingSteps> slots = {
        &step1Slots, &step2Slots, &step3Slots, &step4Slots, &step5Slots};
    // Reached after the last step: the store closes itself and announces that the suit is
    // complete.
    if (_currentDressingStep < 1 || _currentDressingStep > kDressingSteps) {
        gameObject()->SetActive(false);
        if (GameContext* game = GameContext::Find()) game->Events().RaiseSuitEngaged();
        return;
    }
    const int index = _currentDressingStep - 1;
    if (index > 0) {
        // Only the container just before is hidden, which suffices because steps advance one at a
        // time.
        if (GameObject* previous = containers[index - 1]->Get()) previous->SetActive(false);
    }
    if (GameObject* current = containers[index]->Get()) current->SetActive(true);
    _currentSlots = *slots[index];
    // The zero-based step is cast straight to a department, so the order of ShopDepartment must
    // follow the order of the steps.
    _currentDepartment = static_cast<ShopDepartment>(index);
    _numberOfPages = NumberOfPagesFor(static_cast<int>(_currentSlots.size()));
    // Items go in before the locks, so a lock appears only on a slot that no item took.
    PlaceItems();
    for (const Ref<StoreSlotBehaviour>& ref : _currentSlots) {
        StoreSlotBehaviour* slot = ref.Get();
        if (slot != nullptr && slot->IsEmpty()) slot->ShowLock();
    }
}

void StoreBehaviour::PlaceItems() {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    const PlayerDataManager& data = game->PlayerData();
    const WarehouseManager& warehouse = game->Warehouse();
    const bool unlockAll = data.UnlockAllItems();
    // Searches afresh for each item; a slot filled below is marked not empty and is therefore
    // passed over next time.
    auto firstEmpty = [this](SlotType type) -> StoreSlotBehaviour* {
        for (const Ref<StoreSlotBehaviour>& ref : _currentSlots) {
            StoreSlotBehaviour* slot = ref.Get();
            if (slot != nullptr && slot->IsEmpty() && slot->Type() == type) return slot;
        }
        return nullptr;
    };
    for (const ShopItemConfig& config : shopItemConfigs) {
        if (config.department != _currentDepartment) continue;
        const bool vip = config.type == ShopItemType::Vip;
        // VIP items are laid out even while locked; other rarities need to be unlocked, unless
        // everything is.
        if (!vip && !unlockAll && !data.IsUnlocked(config.id)) continue;
        StoreSlotBehaviour* slot = vip ? firstEmpty(SlotType::VipOnly) : nullptr;
        // A VIP item overflows to the regular slots: with two VIP slots and three VIP items, the
        // third takes the first empty regular one. Other rarities do not get a VIP slot.
        if (slot == nullptr) slot = firstEmpty(SlotType::Regular);
        // The loop goes on rather than stopping, since a later VIP item may still fit a VIP slot
        // when the regular ones are full.
        if (slot == nullptr) continue;
        const WarehouseManager::SuitItemTemplate* itemTemplate = warehouse.FindSuitItemTemplate(config.id);
        if (itemTemplate == nullptr) {
            Log::Warning("garage: no suit template for shop item '{}'", config.id);
            continue;
        }
        DraggableSuitBehaviour* suit = Instantiate(*itemTemplate, slot->transform());
        if (suit == nullptr) continue;
        // The slot is marked as taken only once the suit exists, so a missing template leaves it
        // free for the next item.
        slot->SetIsEmpty(false);
        slot->SetSuit(suit);
        suit->transform()->SetLocalPosition(Vec3(0.0f));
        suit->transform()->SetLocalScale(Vec3(1.0f));
        suit->Initialize(this, _characterBehaviour.Get(), shopUIBehaviour.Get(), config.type);
        // Called last, when the suit already sits at its slot with its final scale.
        suit->UpdateInitialPosition();
    }
}

// Empties the slots of the current step and lays them out again, for use when the set of available
// items changes. The step and page stay as they are.
void StoreBehaviour::UpdateAvailableItems() {
    for (const Ref<StoreSlotBehaviour>& ref : _currentSlots) {
        StoreSlotBehaviour* slot = ref.Get();
        if (slot == nullptr) continue;
        if (DraggableSuitBehaviour* suit = slot->Suit()) {
            suit->gameObject()->SetActive(false);
            Object::Destroy(suit->gameObject());
        }
        slot->SetSuit(nullptr);
        // PlaceItems considers only empty slots, so without this reset the rebuilt step would stay
        // bare.
        slot->SetIsEmpty(true);
        slot->HideLock();
        // Reward tags and new-item labels are separate objects under the slot, so destroying the
        // suit is not relied on to remove them.
        for (auto* tag : slot->gameObject()->GetComponentsInChildren<LobbyRewardedButtonBehaviour>(true)) {
            Object::Destroy(tag->gameObject());
        }
        for (auto* marker : slot->gameObject()->GetComponentsInChildren<LobbyNewItemLabelBehaviour>(true)) {
            Object::Destroy(marker->gameObject());
        }
    }
    SetDressingStep();
    SwipeToPageWithNewItemsIfNeeded();
}

void StoreBehaviour::GoToNextPage() {
    if (_currentPage == _numberOfPages) return;
    ++_currentPage;
    MoveToCurrentPage();
}

void StoreBehaviour::GoToPrevPage() {
    if (_currentPage == 1) return;
    --_currentPage;
    MoveToCurrentPage();
}

void StoreBehaviour::MoveToCurrentPage() {
    // The target is an absolute X, so a move cut short still ends in the right place: page 3 lies
    // at -2 * kPageWidth wherever the slide began.
    _pageTween.Kill();
    _pageTween = Tweens::LocalMoveX(transform(), static_cast<float>(1 - _currentPage) * kPageWidth, kPageMoveSeconds)
                     .SetEase(Ease::InOutSine);
}

std::vector<int> StoreBehaviour::GetPagesWithNewItems() const {
    std::vector<int> pages;
    for (const Ref<StoreSlotBehaviour>& ref : _currentSlots) {
        const StoreSlotBehaviour* slot = ref.Get();
        if (slot == nullptr || slot->IsEmpty()) continue;
        const DraggableSuitBehaviour* suit = slot->Suit();
        if (suit == nullptr || !suit->IsNewLabelActive()) continue;
        // Each page is listed once, in slot order, which is the order NearestPage uses to settle
        // ties.
        if (std::find(pages.begin(), pages.end(), slot->Page()) == pages.end()) pages.push_back(slot->Page());
    }
    return pages;
}

void StoreBehaviour::SwipeToPageWithNewItemsIfNeeded() {
    const std::vector<int> pages = GetPagesWithNewItems();
    if (pages.empty()) return;
    const int target = NearestPage(pages, _currentPage);
    if (target == _currentPage) return;
    // The distance is fixed before the loop because the calls below change _currentPage. If a slot
    // names a page past the last one, the extra steps do nothing and the loop still ends.
    const int steps = std::abs(target - _currentPage);
    for (int i = 0; i < steps; ++i) {
        if (target > _currentPage) {
            // Each step replaces the tween of the one before, so going from page 1 to 3 plays as a
            // single slide to page 3.
            GoToNextPage();
        } else {
            GoToPrevPage();
        }
    }
    // The arrows are refreshed only after a move, as the earlier returns leave the page unchanged.
    if (MidUIBehaviour* mid = midUIBehaviour.Get()) mid->UpdateArrowButtons();
}

// Returns the first suit in slot order that is wearable and not yet activated. The page is written
// only on success, so a caller must check for null before using it.
DraggableSuitBehaviour* StoreBehaviour::FirstWearableSuit(int& page) const {
    for (const Ref<StoreSlotBehaviour>& ref : _currentSlots) {
        const StoreSlotBehaviour* slot = ref.Get();
        if (slot == nullptr || slot->IsEmpty()) continue;
        DraggableSuitBehaviour* suit = slot->Suit();
        if (suit == nullptr || suit->Activated() || !suit->IsWearable()) continue;
        page = slot->Page();
        return suit;
    }
    return nullptr;
}

}  // namespace kestrel
