/*
 * Checks that the character is made of separate part components on one object, and that its event
 * handlers go when it does. The first test counts each part and compares what the character hands
 * out with what is attached; the second compares the bus's subscriber counts before and after the
 * figure is destroyed.
 */
#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "game/behaviours/game/character/CharacterCombat.h"
#include "game/behaviours/game/character/CharacterLevelEnd.h"
#include "game/behaviours/game/character/CharacterMovement.h"
#include "game/behaviours/game/character/CharacterPickups.h"
#include "game/behaviours/game/character/CharacterSuit.h"

namespace kestrel::testing {
namespace {

// Counts all components of the type, so a duplicate shows up, which a single lookup would hide.
template <class Part>
int CountOn(GameObject* object) {
    std::vector<Part*> parts;
    object->GetComponents(parts);
    return static_cast<int>(parts.size());
}

TEST(CharacterPartsTest, TheFigureCarriesEachPartOnceOnItsOwnObject) {
    CharacterRig rig;
    GameObject* figure = rig.character->gameObject();
    EXPECT_EQ(CountOn<CharacterMovement>(figure), 1);
    EXPECT_EQ(CountOn<CharacterCombat>(figure), 1);
    EXPECT_EQ(CountOn<CharacterPickups>(figure), 1);
    EXPECT_EQ(CountOn<CharacterSuit>(figure), 1);
    EXPECT_EQ(CountOn<CharacterLevelEnd>(figure), 1);
    // The face hands out the parts it woke with, not new ones.
    EXPECT_EQ(&rig.character->Combat(), figure->GetComponent<CharacterCombat>());
    // Called only for a possible side effect: asking for a part must not attach a second one.
    rig.character->Movement();
    EXPECT_EQ(CountOn<CharacterMovement>(figure), 1);
}

TEST(CharacterPartsTest, TheFiguresHandlersLeaveTheBusWithIt) {
    CharacterRig rig;
    EventsManager& bus = rig.events();
    const std::size_t withFigure = bus.SubscriberCount();
    EXPECT_EQ(bus.SubscriberCount("SuitEngaged"), 1u);
    EXPECT_EQ(bus.SubscriberCount("BoredAnimationStarted"), 1u);

    Object::Destroy(rig.character->gameObject());
    // Destruction is completed by running a frame, so the counts are read after it. The figure
    // accounts for four handlers; any others on the bus must stay.
    rig.Frames(1);
    EXPECT_EQ(bus.SubscriberCount(), withFigure - 4);
    EXPECT_EQ(bus.SubscriberCount("SuitEngaged"), 0u);
    EXPECT_TRUE(bus.FindLeakedHandlers().empty());
}

}  // namespace
}  // namespace kestrel::testing
