/*
 * Checks how the garage store fills its slots with items, spreads the slots over pages, slides
 * between pages and moves through the five dressing steps. Page arithmetic is tested on static
 * functions alone, slot filling and ties between pages on a small store built by hand, and
 * pressing, pulling and dressing on the rig's full garage. A test sets the player data, lets
 * frames run, then reads the slots, the locks and the rig's event counters. Where unlocked items
 * change after the store is built, the test calls UpdateAvailableItems before it looks at the
 * table.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "GarageRig.h"
#include "engine/core/Template.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"
#include "game/behaviours/ui/store/LockedSlotBehaviour.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"

namespace kestrel::testing {
namespace {

// The cases fit seven slots to a page, rounded up and held between 2 and 5. So 15 slots need a
// third page, no slots still give 2 pages, and 40 slots would need 6 but get 5.
TEST(StorePagesTest, PageCountFollowsTheNumberOfSlots) {
    const std::pair<int, int> cases[] = {{0, 2}, {7, 2}, {14, 2}, {15, 3}, {21, 3}, {22, 4}, {28, 4}, {29, 5}, {40, 5}};
    for (auto [slots, pages] : cases) EXPECT_EQ(StoreBehaviour::NumberOfPagesFor(slots), pages) << slots;
}

// The smallest distance to the current page wins, and among equals the page listed first. From
// page 2, {3, 1} gives 3 while {1, 3} gives 1. An empty list leaves the current page as it is.
TEST(StorePagesTest, NearestPageKeepsSlotOrderOnATie) {
    struct Case {
        std::vector<int> pages;
        int current, expected;
    };
    const Case cases[] = {
        {{}, 2, 2}, {{3, 1}, 2, 3}, {{1, 3}, 2, 1}, {{5, 2, 3}, 3, 3}, {{5, 1}, 3, 5}, {{4, 2}, 1, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(StoreBehaviour::NearestPage(c.pages, c.current), c.expected);
}

// A store of hand-made slots (in the given order, with the given types and pages) over
// the given items, built below the rig's character.
class HandMadeStore {
public:
    // Pages count from 1. The type decides which items the slot may take and which of the two
    // locks it shows when empty.
    struct SlotPlan {
        SlotType type;
        int page;
    };

    HandMadeStore(GarageRig& rig, const std::vector<SlotPlan>& plans, std::vector<ShopItemConfig> items) {
        // The scope lasts until the constructor ends, so the slots have their types, pages and
        // locks, and the store its items, slots and character, before it closes. Fields are set
        // after AddComponent, so a new component set up here belongs inside the scope too.
        Engine::ConstructionScope scope;
        GameObject* root = GameObject::Create("HandMadeStore");
        GameObject* container = GameObject::Create("Step1", root->transform());
        for (std::size_t i = 0; i < plans.size(); ++i) {
            GameObject* slotObject = GameObject::Create("Slot" + std::to_string(i + 1), container->transform());
            // Slots stand 0.3 apart along x in plan order, the sixth at 1.5, whatever page the
            // plan gives them.
            slotObject->transform()->SetLocalPosition(Vec3(0.3f * static_cast<float>(i), 0.95f, -2.75f));
            auto* slot = slotObject->AddComponent<StoreSlotBehaviour>();
            slot->type = plans[i].type;
            slot->page = plans[i].page;
            GameObject* lockObject = GameObject::Create("Lock", slotObject->transform());
            auto* lock = lockObject->AddComponent<LockedSlotBehaviour>();
            lock->regularLock = GameObject::Create("RegularLock", lockObject->transform());
            lock->vipLock = GameObject::Create("VipLock", lockObject->transform());
            slot->lockedSlot = lock;
            slots.push_back(slot);
        }
        store = root->AddComponent<StoreBehaviour>();
        store->shopItemConfigs = std::move(items);
        // Just the first step gets a container and slots, so tests with this store stay on
        // dressing step 1.
        store->step1Container = container;
        for (StoreSlotBehaviour* slot : slots) store->step1Slots.emplace_back(slot);
        store->SetCharacter(rig.character);
    }

    // Takes a zero-based index into the plans. An empty string stands for a slot without a suit,
    // which lets the tests compare ids without a null check.
    std::string IdIn(int slot) const {
        DraggableSuitBehaviour* suit = slots[slot]->Suit();
        return suit != nullptr ? suit->Id() : std::string();
    }
    LockedSlotBehaviour* Lock(int slot) const { return slots[slot]->lockedSlot.Get(); }

    StoreBehaviour* store = nullptr;
    // In plan order, the same order the store receives, so slots[0] is the object named Slot1.
    std::vector<StoreSlotBehaviour*> slots;
};

// The id must be in the catalogue, as the result of Find is dereferenced unchecked. Each call
// returns a copy, so a test's item list is its own.
ShopItemConfig Item(const std::string& id) { return *ShopItemCatalog::Find(id); }

// Leaves out the rig's own garage, so the hand-made store is the one the test works with.
GarageRig::Options WithoutGarage() {
    GarageRig::Options options;
    options.garage = false;
    return options;
}

// Items are placed in list order, each in the first free slot it may use. The VIP slots 0 and 2
// take body_5 and body_8, so body_9 moves on to regular slot 3. The regular slots 1 and 4 go to
// body_1 and body_21, and slot 5 is left without an unlocked item.
TEST(StoreStepTest, VipItemsOverflowIntoRegularSlotsOthersNeverTakeVipOnes) {
    GarageRig rig(WithoutGarage());
    // Unlocked ids are joined without a separator, unlike the list of new items, which has a comma
    // after each id.
    rig.data().SetUnlockedItems(rig.data().UnlockedItems() + "body_21");  // an Epic item
    // body_5, body_8 and body_9 are VIP; body_1 Rare (unlocked by default); body_21 Epic.
    HandMadeStore table(
        rig,
        {{SlotType::VipOnly, 1},
         {SlotType::Regular, 1},
         {SlotType::VipOnly, 1},
         {SlotType::Regular, 2},
         {SlotType::Regular, 2},
         {SlotType::Regular, 2}},
        {Item("body_1"), Item("body_5"), Item("body_8"), Item("body_9"), Item("body_21"), Item("body_22")});
    rig.Frames(1);

    EXPECT_EQ(table.IdIn(0), "body_5");
    EXPECT_EQ(table.IdIn(1), "body_1");
    EXPECT_EQ(table.IdIn(2), "body_8");
    EXPECT_EQ(table.IdIn(3), "body_9") << "a VIP item takes a regular slot once the VIP ones are full";
    EXPECT_EQ(table.IdIn(4), "body_21");
    EXPECT_EQ(table.IdIn(5), "") << "a locked Epic item is not on the table";
    EXPECT_TRUE(table.Lock(5)->gameObject()->activeSelf());
    EXPECT_TRUE(table.Lock(5)->regularLock->activeSelf());
    EXPECT_FALSE(table.Lock(5)->vipLock->activeSelf());
    EXPECT_TRUE(table.Lock(5)->isSpinning());
    // A slot that holds a suit hides its whole lock object, so there is no need to look at the two
    // locks inside it.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(table.Lock(i)->gameObject()->activeSelf()) << i;
}

// body_1 passes over the empty VIP slot 0 and lands in slot 1. That leaves slots 0 and 2 empty for
// two different reasons, and each shows the lock of its own slot type.
TEST(StoreStepTest, AVipOnlySlotWithoutVipItemShowsTheVipLockAndItsTapAsksForVip) {
    GarageRig rig(WithoutGarage());
    HandMadeStore table(rig, {{SlotType::VipOnly, 1}, {SlotType::Regular, 1}, {SlotType::Regular, 1}},
                        {Item("body_1"), Item("body_2")});
    rig.Frames(1);
    EXPECT_EQ(table.IdIn(0), "");
    EXPECT_EQ(table.IdIn(1), "body_1");
    EXPECT_TRUE(table.Lock(0)->vipLock->activeSelf());
    EXPECT_FALSE(table.Lock(0)->regularLock->activeSelf());
    EXPECT_TRUE(table.Lock(2)->regularLock->activeSelf()) << "body_2 is still locked";

    PointerEventData data;
    table.Lock(0)->OnPointerClick(data);
    table.Lock(2)->OnPointerClick(data);
    // The list keeps the order of the taps, so it proves that each tap reported the type of its
    // own slot.
    EXPECT_EQ(rig.lockedClicks, (std::vector<SlotType>{SlotType::VipOnly, SlotType::Regular}));
}

// Neither id is added to the unlocked list; the flag alone lets both in. They keep the order of
// the item list, so body_21 comes before body_2.
TEST(StoreStepTest, UnlockAllItemsPutsLockedItemsOnTheTable) {
    GarageRig rig(WithoutGarage());
    rig.data().SetUnlockAllItems(true);
    HandMadeStore table(rig, {{SlotType::Regular, 1}, {SlotType::Regular, 1}}, {Item("body_21"), Item("body_2")});
    rig.Frames(1);
    EXPECT_EQ(table.IdIn(0), "body_21");
    EXPECT_EQ(table.IdIn(1), "body_2");
}

TEST(StoreStepTest, ItemsUnlockedElsewhereAppearWhenTheTableIsRebuilt) {
    GarageRig rig(WithoutGarage());
    HandMadeStore table(rig, {{SlotType::Regular, 1}, {SlotType::Regular, 1}}, {Item("body_1"), Item("body_2")});
    rig.Frames(1);
    ASSERT_EQ(table.IdIn(1), "");
    // Kept just for comparing addresses after the rebuild; it must not be dereferenced then,
    // because the suit it points to is replaced.
    DraggableSuitBehaviour* before = table.slots[0]->Suit();

    rig.data().SetUnlockedItems(rig.data().UnlockedItems() + "body_2");
    table.store->UpdateAvailableItems();
    rig.Frames(1);
    EXPECT_EQ(table.IdIn(1), "body_2");
    EXPECT_FALSE(table.Lock(1)->gameObject()->activeSelf());
    EXPECT_NE(table.slots[0]->Suit(), before) << "every suit of the step is made anew";
    // The search includes inactive objects, so a count of 1 means the old suit has left the slot
    // and was not merely hidden.
    EXPECT_EQ(table.slots[0]->gameObject()->GetComponentsInChildren<DraggableSuitBehaviour>(true).size(), 1u);
}

TEST(StoreSwipeTest, OnATieTheTableGoesToThePageWhoseSlotComesFirst) {
    GarageRig rig(WithoutGarage());
    rig.data().SetNewItems("body_2,body_3,");
    rig.data().SetUnlockedItems(rig.data().UnlockedItems() + "body_2body_3body_4");
    // Slot order: page 1, page 3, page 1; the new items sit on pages 3 and 1 (in that slot order).
    // Fifteen slots: three pages.
    std::vector<HandMadeStore::SlotPlan> plans = {
        {SlotType::Regular, 1}, {SlotType::Regular, 3}, {SlotType::Regular, 2}, {SlotType::Regular, 1}};
    // The eleven added slots bring the count to 15, the smallest that gives three pages. They stay
    // empty, as there are just four items.
    plans.resize(15, {SlotType::Regular, 3});
    // body_4 is listed before body_3 on purpose. Slots fill in list order, so body_1 goes to page
    // 1, the new body_2 to page 3, body_4 to page 2 and the new body_3 to page 1. Swapping the
    // last two would put a new item on page 2 and there would be no tie.
    HandMadeStore table(rig, plans, {Item("body_1"), Item("body_2"), Item("body_4"), Item("body_3")});
    rig.Frames(1);
    ASSERT_EQ(table.store->NumberOfPages(), 3);
    ASSERT_EQ(table.store->CurrentPage(), 1) << "page 1 holds a new item";
    // From page 2 both are one page away.
    table.store->GoToNextPage();
    // The update chooses a page again, starting from page 2. Pages 3 and 1 are equally near, and 3
    // wins because its slot comes first.
    table.store->UpdateAvailableItems();
    EXPECT_EQ(table.store->GetPagesWithNewItems(), (std::vector<int>{3, 1}));
    rig.Seconds(1.0f);
    EXPECT_EQ(table.store->CurrentPage(), 3);
    // Page p rests at (1 - p) page widths, so page 3 lies two widths to the left. The second of
    // waiting above lets the slide finish.
    EXPECT_NEAR(table.store->transform()->localPosition().x, -2.0f * StoreBehaviour::kPageWidth, 1e-4f);
}

TEST(StoreSwipeTest, TheGarageOpensOnTheNearestPageWithANewItem) {
    GarageRig::Options options;
    // Unlocked regular body items fill the regular slots in list order: the 20th lands on page 4.
    std::string unlocked;
    std::string fresh;
    int regular = 0;
    std::string target;
    // VIP items are passed over because they have slots of their own and would upset the count.
    // The id of the 20th remaining item becomes the target.
    for (const ShopItemConfig& c : ShopItemCatalog::Get().configs) {
        if (c.department != ShopDepartment::Body || c.type == ShopItemType::Vip) continue;
        unlocked += c.id;
        if (++regular == 20) target = c.id;
    }
    // The new item is known when the rig starts, but its unlocking follows afterwards. The item
    // therefore reaches a slot with the UpdateAvailableItems call below, which also picks the
    // page.
    options.newItems = target + ",";
    GarageRig rig(options);
    rig.data().SetUnlockedItems(rig.data().UnlockedItems() + unlocked);
    rig.store->UpdateAvailableItems();
    rig.Seconds(1.0f);
    const StoreSlotBehaviour* slot = rig.SlotOf(target);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(rig.store->CurrentPage(), slot->Page());
    // Guards the test itself: on page 1 the checks above would pass even if the table had not
    // moved.
    EXPECT_GT(slot->Page(), 1);
    EXPECT_NEAR(rig.store->transform()->localPosition().x,
                (1.0f - static_cast<float>(slot->Page())) * StoreBehaviour::kPageWidth, 1e-4f);

    // The arrows stop at the ends.
    for (int i = 0; i < 6; ++i) rig.store->GoToNextPage();
    EXPECT_EQ(rig.store->CurrentPage(), 5);
    for (int i = 0; i < 6; ++i) rig.store->GoToPrevPage();
    EXPECT_EQ(rig.store->CurrentPage(), 1);
}

// VIP items stand on the table before they are unlocked. body_5 has a slot but cannot be worn yet,
// while the one other item, body_1, is unlocked by default.
TEST(GarageTableTest, EachStepHasItsDepartmentPagesAndVipItems) {
    GarageRig rig;
    EXPECT_EQ(rig.store->CurrentDressingStep(), 1);
    EXPECT_EQ(rig.store->CurrentDepartment(), ShopDepartment::Body);
    EXPECT_EQ(rig.store->NumberOfPages(), 5);
    int vip = 0, placed = 0;
    for (const Ref<StoreSlotBehaviour>& slot : rig.store->CurrentSlots()) {
        if (slot->Suit() == nullptr) continue;
        ++placed;
        if (slot->Suit()->itemType() == ShopItemType::Vip) {
            ++vip;
            EXPECT_EQ(slot->Type(), SlotType::VipOnly) << slot->Suit()->Id();
        }
    }
    EXPECT_EQ(vip, 10);
    EXPECT_EQ(placed, 11) << "the ten VIP items and body_1";
    ASSERT_NE(rig.Suit("body_1"), nullptr);
    EXPECT_TRUE(rig.Suit("body_1")->IsWearable());
    EXPECT_FALSE(rig.Suit("body_5")->IsWearable());
}

TEST(GarageTableTest, PressingASuitRemovesItsMarkerForGoodAndAShortPullReturnsIt) {
    GarageRig::Options options;
    // body_1 is listed twice to show that one press removes both entries and leaves hands_1 alone.
    options.newItems = "body_1,hands_1,body_1,";
    GarageRig rig(options);
    DraggableSuitBehaviour* suit = rig.Suit("body_1");
    ASSERT_NE(suit, nullptr);
    EXPECT_TRUE(suit->IsNewLabelActive());
    const Vec3 resting = suit->transform()->position();

    // A pull this short does not reach the character, so the suit is not put on. The press at its
    // start still counts as a move and clears the marker.
    rig.Pull(suit, 0.02f, 10);
    EXPECT_FALSE(suit->IsNewLabelActive());
    EXPECT_EQ(rig.data().NewItems(), "hands_1,");
    EXPECT_FALSE(suit->Activated());
    EXPECT_EQ(rig.storeItemMoved, 1);
    // The suit needs this time to glide back; after it the suit can be dragged again and rests
    // where it started.
    rig.Seconds(0.5f);
    EXPECT_TRUE(suit->availableToDrag());
    EXPECT_FALSE(rig.store->AnySuitIsInDragging());
    EXPECT_NEAR(glm::length(suit->transform()->position() - resting), 0.0f, 1e-4f);
    EXPECT_FALSE(suit->IsNewLabelActive()) << "the marker stays away once the item has been pressed";
    EXPECT_EQ(rig.dressingSteps, 0);
}

TEST(GarageTableTest, OnlyOneSuitIsHeldAtATime) {
    GarageRig rig;
    rig.data().SetUnlockedItems(rig.data().UnlockedItems() + "body_2");
    rig.store->UpdateAvailableItems();
    rig.Frames(1);
    PointerEventData data;
    // No release is sent, so body_1 is still held when body_2 is pressed. The second press is
    // ignored: the counter stays at 1 and body_2 remains free to drag.
    rig.Suit("body_1")->OnPointerDown(data);
    rig.Suit("body_2")->OnPointerDown(data);
    EXPECT_EQ(rig.storeItemMoved, 1);
    EXPECT_TRUE(rig.store->AnySuitIsInDragging());
    EXPECT_TRUE(rig.Suit("body_2")->availableToDrag());
}

TEST(GarageTableTest, FiveDressedStepsEngageTheSuitOnce) {
    GarageRig rig;
    const ShopDepartment order[] = {ShopDepartment::Body, ShopDepartment::Hands, ShopDepartment::Legs,
                                    ShopDepartment::Helmet, ShopDepartment::Element};
    const char* items[] = {"body_1", "hands_1", "legs_1", "helmet_1", "element_1"};
    // Each round starts on the step that the round before opened. The half second after the pull
    // lets the suit be put on and the store change to the next step, back on page 1.
    for (int step = 0; step < 5; ++step) {
        ASSERT_EQ(rig.store->CurrentDressingStep(), step + 1);
        EXPECT_EQ(rig.store->CurrentDepartment(), order[step]);
        EXPECT_EQ(rig.store->CurrentPage(), 1);
        EXPECT_EQ(rig.store->NumberOfPages(), step == 4 ? 3 : 5);
        DraggableSuitBehaviour* suit = rig.Suit(items[step]);
        ASSERT_NE(suit, nullptr) << items[step];
        rig.Pull(suit, 0.4f);
        rig.Seconds(0.5f);
        EXPECT_EQ(rig.dressingSteps, step + 1);
        // Finishing a step raises the step event each time, but the suit is engaged just once,
        // after the fifth. The store then switches itself off.
        EXPECT_EQ(rig.suitEngaged, step == 4 ? 1 : 0);
    }
    EXPECT_FALSE(rig.store->gameObject()->activeSelf());
    EXPECT_EQ(rig.character->elementType(), ElementType::Gem);
    // The torso put on in step 1 must still be in the character's slot after the four later steps.
    EXPECT_NE(rig.character->torsoSlot->GetComponentInChildren<TorsoBehaviour>(true), nullptr);
}

}  // namespace
}  // namespace kestrel::testing
