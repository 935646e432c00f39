/*
 * Checks the stand that previews a single shop item, then the clean-up of the garage and its
 * table. The stand tests build a small ShopBehaviour by hand, with just the item slot and the
 * lockers it needs. The lifetime tests look for handlers left on the event bus after a rebuild or
 * a removal.
 */
#include <gtest/gtest.h>

#include "GarageRig.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/ui/store/ShopBehaviour.h"

namespace kestrel::testing {
namespace {

TEST(PreviewStandTest, TheStandRisesOnTallScreensAndSinksOnWideOnes) {
    EXPECT_FLOAT_EQ(ShopBehaviour::OffsetForAspect(2.0f), 0.0f);
    EXPECT_NEAR(ShopBehaviour::OffsetForAspect(2.5f), 0.305f, 1e-5f);
    // The slope differs on the two sides of aspect 2: above it 0.5 more gives 0.305, or 0.61 per
    // unit, while below it 0.222 less gives about -0.193.
    EXPECT_NEAR(ShopBehaviour::OffsetForAspect(16.0f / 9.0f), (2.0f - 16.0f / 9.0f) * -0.87f, 1e-5f);
}

TEST(PreviewStandTest, ShowsOneUndraggableModelScaledByItsKind) {
    GarageRig rig(GarageRig::Options{.garage = false});
    ShopBehaviour* stand = nullptr;
    {
        Engine::ConstructionScope scope;
        GameObject* root = GameObject::Create("PreviewStand");
        stand = root->AddComponent<ShopBehaviour>();
        stand->itemSlot = GameObject::Create("ItemSlot", root->transform())->transform();
        stand->lockers = GameObject::Create("Lockers", root->transform())->transform();
    }
    rig.Frames(1);
    // The scale goes by the kind of item, but body_32 is smaller than body_3, so a single suit can
    // differ from its kind.
    const std::pair<const char*, float> cases[] = {{"body_3", 0.8f},  {"body_32", 0.64f}, {"hands_3", 0.75f},
                                                   {"legs_3", 0.58f}, {"helmet_3", 1.5f}, {"element_3", 3.0f}};
    for (auto [id, scale] : cases) {
        stand->LoadItem(id, false);
        // The frame lets the replaced model go; the child count below relies on it.
        rig.Frames(1);
        GameObject* model = stand->currentItem();
        ASSERT_NE(model, nullptr) << id;
        EXPECT_EQ(model->name(), id);
        EXPECT_FLOAT_EQ(model->transform()->localScale().x, scale) << id;
        EXPECT_FALSE(model->GetComponent<DraggableSuitBehaviour>()->enabled());
        EXPECT_TRUE(stand->lockers->gameObject()->activeSelf());
        EXPECT_EQ(stand->itemSlot->childCount(), 1u) << "the previous model is gone";
    }
    // The loop ended on element_3, so this is the position of an element.
    EXPECT_EQ(stand->currentItem()->transform()->localPosition(), Vec3(0.0f, 0.2f, 0.0f));
    // The flag hides the lockers, which the loop above saw shown with false.
    stand->LoadItem("legs_3", true);
    rig.Frames(1);
    EXPECT_FALSE(stand->lockers->gameObject()->activeSelf());
    EXPECT_EQ(stand->currentItem()->GetComponentInChildren<ParticleSystem>(true)->transform()->localPosition(),
              Vec3(0.0f, -0.7f, 0.0f));
}

TEST(GarageLifetimeTest, TheGarageLeavesNoHandlerOnTheBusWhenItGoes) {
    GarageRig::Options options;
    options.tickets = 2;
    GarageRig rig(options);
    // Shows that the table was filled, so the check for leaks doesn't pass on an empty garage.
    ASSERT_NE(rig.Suit("body_8"), nullptr);
    Object::Destroy(rig.garage->gameObject());
    rig.Frames(1);
    EXPECT_TRUE(rig.events().FindLeakedHandlers().empty());
}

TEST(GarageLifetimeTest, ATableRebuiltWhileHiddenShowsItsItemsAndLeaksNothing) {
    GarageRig rig;
    // The skins shop hides the table while it is open and rebuilds it when it closes.
    rig.store->Hide();
    rig.data().SetUnlockedItems(rig.data().UnlockedItems() + "body_2");
    // Called twice with no frame between, so the second rebuild meets a table that was never shown
    // or ticked.
    rig.store->UpdateAvailableItems();
    rig.store->UpdateAvailableItems();
    rig.Frames(1);
    EXPECT_TRUE(rig.events().FindLeakedHandlers().empty());
    rig.store->Show();
    rig.Frames(1);
    ASSERT_NE(rig.Suit("body_2"), nullptr);
    EXPECT_TRUE(rig.Suit("body_2")->gameObject()->activeInHierarchy());
    EXPECT_TRUE(rig.store->tableContainer->activeSelf());
    Object::Destroy(rig.garage->gameObject());
    rig.Frames(1);
    EXPECT_TRUE(rig.events().FindLeakedHandlers().empty());
}

}  // namespace
}  // namespace kestrel::testing
