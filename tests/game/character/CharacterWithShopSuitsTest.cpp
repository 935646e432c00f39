/*
 * Registers the SuitContent templates with the warehouse, dresses the character in one complete
 * suit and checks that the slots, the attack effect and both trails are filled.
 */
#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/suits/SuitContent.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel::testing {
namespace {

// The shipped suit items fit the character's slots: a whole suit puts a piece on every slot.
TEST(CharacterWithShopSuitsTest, AWholeShopSuitFillsEverySlot) {
    CharacterRig rig;
    WarehouseManager& warehouse = *rig.game->warehouseManager;
    SuitContent::Register(warehouse);
    // Stops the test if registration gave no body_1, since a row of empty slots would hide that
    // cause.
    ASSERT_NE(warehouse.FindSuitItemTemplate("body_1"), nullptr);
    CharacterBehaviour* c = rig.character;
    c->ApplySpecificSuit("body_1", "hands_1", "legs_1", "helmet_1", "element_1");
    // The wait lets the check see the settled result and not just the state right after the call.
    rig.Seconds(3.5f);
    for (SuitSlot slot :
         {SuitSlot::Torso, SuitSlot::LeftHand, SuitSlot::RightHand, SuitSlot::LeftFingers, SuitSlot::RightFingers,
          SuitSlot::LeftElbow, SuitSlot::RightElbow, SuitSlot::LeftShoulder, SuitSlot::RightShoulder, SuitSlot::LeftHip,
          SuitSlot::RightHip, SuitSlot::LeftKnee, SuitSlot::RightKnee, SuitSlot::LeftFoot, SuitSlot::RightFoot,
          SuitSlot::Helmet, SuitSlot::HelmetCap, SuitSlot::Element}) {
        // A slot may hold several children, so one is the minimum. The slot's name is printed to
        // show which one stayed empty.
        EXPECT_GE(c->Slot(slot)->transform()->childCount(), 1u) << c->Slot(slot)->name();
    }
    EXPECT_NE(c->currentAttackEffect(), nullptr);
    EXPECT_NE(c->currentAttackTrail(0), nullptr);
    EXPECT_NE(c->currentAttackTrail(1), nullptr);
}

}  // namespace
}  // namespace kestrel::testing
