/*
 * Checks what a character gets from touching coins, keys, wrenches and rare items. The tests spawn
 * pickups at or just ahead of the character and step the rig so that the contacts are handled.
 * They then compare the character's own totals with the rig's event counters and its record of
 * haptic impulses. The same contacts are tried with a living player, a dead one and a bot, since
 * each is credited differently.
 */
#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/game/level/CollectibleItemBehaviour.h"
#include "game/behaviours/game/level/KeyBehaviour.h"
#include "game/behaviours/game/level/WrenchBehaviour.h"

namespace kestrel::testing {
namespace {

// In reach of the character's trigger where it stands.
const Vec3 kHere{0.0f, 1.0f, 0.3f};

// The count runs from the start of the rig, so later expectations in a test are totals and not
// increases.
int Lights(const CharacterRig& rig) { return rig.haptics->Count(HapticImpulse::Light); }

TEST(CharacterPickupTest, TwoCoinsWithinATenthOfASecondGiveOneVibrationButTwoCoins) {
    CharacterRig rig;
    rig.Seconds(0.5f);
    rig.Spawn<CoinBehaviour>("Coin1", kHere);
    // The second coin comes two frames after the first, well inside the tenth of a second. It
    // still counts and raises its event, but it adds no vibration.
    rig.Frames(2);
    rig.Spawn<CoinBehaviour>("Coin2", kHere + Vec3(0.1f, 0.0f, 0.0f));
    rig.Frames(2);
    EXPECT_EQ(rig.character->CoinsCollected(), 2);
    EXPECT_EQ(rig.coinEvents, 2);
    EXPECT_EQ(Lights(rig), 1);

    // The wait of 0.2 s outlasts the pause between vibrations, so the third coin takes the total
    // from 1 to 2.
    rig.Seconds(0.2f);
    rig.Spawn<CoinBehaviour>("Coin3", kHere);
    rig.Frames(3);
    EXPECT_EQ(rig.character->CoinsCollected(), 3);
    EXPECT_EQ(Lights(rig), 2);
}

TEST(CharacterPickupTest, ACoinFliesUpAndIsGoneAfterwards) {
    CharacterRig rig;
    CoinBehaviour* coin = rig.Spawn<CoinBehaviour>("Coin", kHere);
    // The Ref turns false once the object is destroyed, so the test can ask about the coin after
    // its flight. A plain pointer could not be tested that way.
    const Ref<GameObject> coinObject(coin->gameObject());
    rig.Frames(2);
    // Counted once although the character's controller and trigger both touch it.
    EXPECT_EQ(rig.character->CoinsCollected(), 1);
    rig.Seconds(0.5f);
    ASSERT_TRUE(coinObject);
    EXPECT_GT(coinObject->transform()->position().y, 8.0f);
    EXPECT_NEAR(coinObject->transform()->position().z, kHere.z + 3.0f, 0.05f);
    rig.Seconds(0.3f);
    EXPECT_FALSE(coinObject);
    EXPECT_EQ(rig.character->CoinsCollected(), 1);
}

TEST(CharacterPickupTest, AKeyIsTakenOnce) {
    CharacterRig rig;
    KeyBehaviour* key = rig.Spawn<KeyBehaviour>("Key", kHere);
    rig.Frames(3);
    EXPECT_TRUE(key->AlreadyCollected());
    EXPECT_TRUE(rig.character->IsKeyCollected());
    EXPECT_EQ(rig.keyEvents, 1);

    KeyBehaviour* second = rig.Spawn<KeyBehaviour>("TakenKey", kHere);
    // The flag is set before any frame is stepped, so the first contact already finds a taken key
    // and the event count stays at 1.
    second->SetAlreadyCollected(true);
    rig.Frames(3);
    EXPECT_EQ(rig.keyEvents, 1);
}

TEST(CharacterPickupTest, NothingIsPickedUpWhileDead) {
    CharacterRig rig;
    rig.character->SetDead(true);
    rig.Spawn<CoinBehaviour>("Coin", kHere);
    rig.Spawn<KeyBehaviour>("Key", kHere);
    rig.Frames(3);
    EXPECT_EQ(rig.character->CoinsCollected(), 0);
    EXPECT_FALSE(rig.character->IsKeyCollected());
}

TEST(CharacterPickupTest, ABotScattersCoinsAndKeysButCountsNothingAndIsRepairedByWrenches) {
    CharacterRig rig(CharacterRig::Options{.isBot = true});
    rig.Seconds(0.5f);
    CoinBehaviour* coin = rig.Spawn<CoinBehaviour>("Coin", kHere);
    const Ref<GameObject> coinObject(coin->gameObject());
    KeyBehaviour* key = rig.Spawn<KeyBehaviour>("Key", kHere);
    // Switching off the left hand and fingers imitates lost pieces. One wrench has to bring both
    // back, and its Ref reads false afterwards because the wrench is used up.
    rig.character->leftHandSlot->SetActive(false);
    rig.character->leftFingersSlot->SetActive(false);
    const Ref<WrenchBehaviour> wrench(rig.Spawn<WrenchBehaviour>("Wrench", kHere));
    rig.Frames(3);

    EXPECT_EQ(rig.character->CoinsCollected(), 0);
    EXPECT_EQ(rig.coinEvents, 0);
    // The bot uses the key up without credit: the key is marked as taken, but neither the bot's
    // own flag nor the key event follows.
    EXPECT_TRUE(key->AlreadyCollected());
    EXPECT_FALSE(rig.character->IsKeyCollected());
    EXPECT_EQ(rig.keyEvents, 0);
    EXPECT_EQ(rig.haptics->total(), 0);
    EXPECT_FALSE(wrench);
    EXPECT_TRUE(rig.character->leftHandSlot->activeSelf());
    EXPECT_TRUE(rig.character->leftFingersSlot->activeSelf());

    rig.Seconds(1.0f);
    EXPECT_FALSE(coinObject);
}

TEST(CharacterPickupTest, ARareItemIsPickedUpWhenTheCharacterRunsIntoIt) {
    CharacterRig rig;
    rig.Seconds(0.5f);
    CollectibleItemBehaviour* item = rig.Spawn<CollectibleItemBehaviour>("Item", Vec3(0.0f, 0.3f, 1.5f), true);
    item->id = "helmet_7";
    rig.character->OnLevelStarted();
    rig.Stick(Vec2(0.0f, 1.0f));
    rig.Seconds(0.5f);
    ASSERT_EQ(rig.items, std::vector<std::string>{"helmet_7"});
    EXPECT_EQ(rig.character->RareItemsCollected(), 1);
    // The pickup switches the item's collider off, while the item itself still exists here and can
    // be asked.
    EXPECT_FALSE(item->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(rig.character->pickupWrenchEffect->isPlaying());
    EXPECT_EQ(Lights(rig), 1);
}

}  // namespace
}  // namespace kestrel::testing
