#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/configs/ShopDepartment.h"
#include "game/configs/ShopItemConfigs.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class DraggableSuitBehaviour;

class CharacterBehaviour;
class GameObject;
class MidUIBehaviour;
class StoreSlotBehaviour;

// The garage table: it shows the suit items of one department at a time, in the dressing
// order Body, Hands, Legs, Helmet, Element, and moves to the next department each time the
// character has put an item on. After the fifth the table goes away and SuitEngaged is raised.
//
// VIP items are always on the table (locked or not); the others only once unlocked. Empty
// slots show a lock. The table has two to five pages, one local unit apart sideways.
class StoreBehaviour final : public Behaviour {
public:
    static constexpr int kDressingSteps = 5;
    static constexpr float kPageMoveSeconds = 0.55f;
    // How far apart the pages stand on the table, in metres: wide enough that the next page
    // stays out of the picture even on a 3:4 screen.
    static constexpr float kPageWidth = 2.5f;

    Ref<GameObject> tableContainer;
    // List order is the placement order.
    std::vector<ShopItemConfig> shopItemConfigs;
    // The skins-shop screen, handed to every suit (may be null until that screen exists).
    Ref<Behaviour> shopUIBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;
    Ref<GameObject> step1Container, step2Container, step3Container, step4Container, step5Container;
    std::vector<Ref<StoreSlotBehaviour>> step1Slots, step2Slots, step3Slots, step4Slots, step5Slots;

    void Show();
    void Hide();
    // Rebuilds the table of the current step (items bought in the skins shop appear at once).
    void UpdateAvailableItems();
    void GoToNextPage();
    void GoToPrevPage();
    // The distinct pages, in slot order, that hold a suit with its new-item marker shown.
    std::vector<int> GetPagesWithNewItems() const;

    bool AnySuitIsInDragging() const { return _anySuitIsInDragging; }
    void SetAnySuitIsInDragging(bool value) { _anySuitIsInDragging = value; }
    int CurrentPage() const { return _currentPage; }
    int NumberOfPages() const { return _numberOfPages; }
    ShopDepartment CurrentDepartment() const { return _currentDepartment; }
    int CurrentDressingStep() const { return _currentDressingStep; }
    const std::vector<Ref<StoreSlotBehaviour>>& CurrentSlots() const { return _currentSlots; }
    // The first suit on the table that can still be put on, and the page it lies on; null
    // when none is left.
    DraggableSuitBehaviour* FirstWearableSuit(int& page) const;

    // The player's character; looked up at start when the builder left it empty.
    void SetCharacter(CharacterBehaviour* character);
    CharacterBehaviour* Character() const;

    // 5 pages from 29 slots, 4 from 22, 3 from 15, otherwise 2.
    static int NumberOfPagesFor(int slotCount);
    // The page to swipe to: the nearest of `pages` (a tie keeps their order), or `currentPage`
    // when there is none.
    static int NearestPage(const std::vector<int>& pages, int currentPage);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnDressingStepFinished();
    void SetDressingStep();
    void PlaceItems();
    void SwipeToPageWithNewItemsIfNeeded();
    void MoveToCurrentPage();

    Ref<CharacterBehaviour> _characterBehaviour;
    int _currentPage = 1;
    int _currentDressingStep = 1;
    int _numberOfPages = 2;
    std::vector<Ref<StoreSlotBehaviour>> _currentSlots;
    ShopDepartment _currentDepartment = ShopDepartment::Body;
    bool _anySuitIsInDragging = false;
    Subscriptions _subscriptions;
    TweenHandle _pageTween;
};

}  // namespace kestrel
