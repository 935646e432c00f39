/*
 * Follows the pieces of the suit from the character to the robot after the finish line, tick by
 * tick, and checks what comes next: a win if the robot stays incomplete, a fight once it is whole.
 * Each piece adds 0.02 to the robot's progress, so the starting progress picks the path. The
 * timing checks rest on the rig's fixed 1/60 s ticks and allow a tick or more of slack.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FinishRig.h"

namespace kestrel::testing {
namespace {

// The slots in the order their pieces leave for the robot.
const std::vector<SuitSlot> kExpectedOrder = {
    SuitSlot::Helmet,       SuitSlot::HelmetCap, SuitSlot::LeftHand,     SuitSlot::LeftFingers, SuitSlot::LeftElbow,
    SuitSlot::LeftShoulder, SuitSlot::RightHand, SuitSlot::RightFingers, SuitSlot::RightElbow,  SuitSlot::RightShoulder,
    SuitSlot::LeftHip,      SuitSlot::LeftKnee,  SuitSlot::LeftFoot,     SuitSlot::RightHip,    SuitSlot::RightKnee,
    SuitSlot::RightFoot,    SuitSlot::Torso,
};

// A slot counts as empty when it is missing or when all of its children are waiting to be
// destroyed, so a piece stops counting on the frame it is given up, not when it finally
// disappears.
bool SlotHoldsPiece(const CharacterBehaviour* character, SuitSlot slot) {
    const GameObject* slotObject = character->Slot(slot);
    if (slotObject == nullptr) return false;
    for (std::size_t i = 0; i < slotObject->transform()->childCount(); ++i) {
        if (!slotObject->transform()->GetChild(i)->gameObject()->IsDestroyPending()) return true;
    }
    return false;
}

TEST(UnloadingTest, IncompleteRobotTakesEveryPieceInSlotOrderThenTheLevelIsWonOnce) {
    FinishRig rig;
    ASSERT_EQ(rig.PiecesOnCharacter(), FinishRig::kUnloadablePieces);
    ASSERT_FALSE(rig.robot->IsFullyAssembled());
    rig.character->InitiateGameEndSuccess();

    // Which slot emptied on which frame.
    std::vector<SuitSlot> order;
    std::vector<int> landedAt;
    std::set<SuitSlot> gone;
    int completedAt = -1;
    // Ends at the first win or after 600 ticks. If no win comes, completedAt stays -1 and the
    // assertion below fails.
    for (int frame = 0; frame < 60 * 10 && completedAt < 0; ++frame) {
        rig.Frames(1);
        // Slots that emptied on the same tick would be noted in the expected order, whatever their
        // true one. The spacing check below rules that out, since it demands 11 to 13 ticks
        // between neighbours.
        for (SuitSlot slot : kExpectedOrder) {
            if (gone.count(slot) == 0 && !SlotHoldsPiece(rig.character, slot)) {
                gone.insert(slot);
                order.push_back(slot);
                landedAt.push_back(frame);
            }
        }
        if (rig.completed > 0) completedAt = frame;
    }

    EXPECT_EQ(order, kExpectedOrder);
    ASSERT_EQ(landedAt.size(), kExpectedOrder.size());
    // Twelve ticks are 0.2 s, the gap between two landings.
    for (std::size_t i = 1; i < landedAt.size(); ++i) EXPECT_NEAR(landedAt[i] - landedAt[i - 1], 12, 1) << i;
    // The first piece leaves on arrival and lands a quarter of a second later.
    EXPECT_GE(landedAt.front(), static_cast<int>((1.0f + 0.2f + 0.25f) * 60.0f) - 3);
    // 17 pieces at 0.02 make 0.34, well short of a complete robot.
    EXPECT_NEAR(rig.data().RobotAssemblyProgress(), 17 * 0.02f, 1e-4f);
    // Won a second after the last piece came down.
    ASSERT_GE(completedAt, 0);
    EXPECT_NEAR(completedAt - landedAt.back(), 60, 2);
    EXPECT_FALSE(rig.stick->gameObject()->activeSelf());

    // Keeps running after the win so that a second one would be counted.
    rig.Seconds(3.0f);
    EXPECT_EQ(rig.completed, 1);
    EXPECT_EQ(rig.failed, 0);
    EXPECT_FALSE(rig.character->levelCompletedRaised());
    // The robot keeps its progress for the next level.
    EXPECT_EQ(rig.data().CurrentCharRobotIndex(), 0);
}

TEST(UnloadingTest, TheThirdPieceCompletesTheRobotAndTheRestStayOnTheCharacter) {
    // Two pieces bring 0.995, still incomplete; the third brings 1.015 and completes the robot.
    FinishRig rig({.robotProgress = 0.955f});
    rig.character->InitiateGameEndSuccess();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.robot->IsFullyAssembled(); }, 4.0f));
    // Checked on the very tick the robot becomes whole. Pieces leave 0.2 s apart but fly for 0.25
    // s, so the fourth is in the air and still counts as on the character: 17 - 3 = 14.
    EXPECT_EQ(rig.PiecesOnCharacter(), FinishRig::kUnloadablePieces - 3);
    EXPECT_TRUE(rig.character->arenaSceneStarted());
    EXPECT_FALSE(SlotHoldsPiece(rig.character, SuitSlot::Helmet));
    EXPECT_FALSE(SlotHoldsPiece(rig.character, SuitSlot::HelmetCap));
    EXPECT_FALSE(SlotHoldsPiece(rig.character, SuitSlot::LeftHand));

    // The fourth piece was already on its way and still gets there; nothing leaves after it.
    rig.Seconds(4.0f);
    EXPECT_EQ(rig.PiecesOnCharacter(), FinishRig::kUnloadablePieces - 4);
    EXPECT_FALSE(SlotHoldsPiece(rig.character, SuitSlot::LeftFingers));
    EXPECT_TRUE(SlotHoldsPiece(rig.character, SuitSlot::LeftElbow));
    EXPECT_TRUE(SlotHoldsPiece(rig.character, SuitSlot::Torso));
    // The late fourth piece counts too, giving 1.035: progress is not cut off at 1.
    EXPECT_NEAR(rig.data().RobotAssemblyProgress(), 0.955f + 4 * 0.02f, 1e-4f);
    ASSERT_NE(rig.robotAnimator(), nullptr);
    EXPECT_TRUE(rig.robotAnimator()->GetBool("Victory"));
    // No win yet: the fight is on.
    EXPECT_EQ(rig.completed, 0);
    // The stick has to stay on screen because the taps of the fight go through it.
    EXPECT_TRUE(rig.stick->gameObject()->activeSelf());
}

TEST(UnloadingTest, ABotOrADeadCharacterAtTheFinishDoesNothing) {
    // The first pass is a living bot in PvP, the second a dead player in Battle. Both finish calls
    // are made each time, and neither may mark the level completed or raise a result.
    for (const bool bot : {true, false}) {
        CharacterRig rig({.isBot = bot, .mode = bot ? GameMode::PvP : GameMode::Battle});
        int results = 0;
        rig.events().LevelCompleted.Add(rig.game, "finish", [&results] { ++results; });
        if (!bot) rig.character->SetDead(true);
        rig.character->InitiateGameEndSuccess();
        rig.character->InitiateGameEndSuccessPvpMode();
        rig.Seconds(3.0f);
        EXPECT_FALSE(rig.character->levelCompleted()) << bot;
        EXPECT_EQ(results, 0) << bot;
    }
}

// The same arrival with seventeen boxes and with none, since a character without pieces takes a
// different route to the fight.
struct ArrivalCase {
    const char* name;
    bool dressed;
};

class CompleteOnArrivalTest : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(CompleteOnArrivalTest, FightsWithoutUnloading) {
    FinishRig rig({.robotProgress = 1.0f,
                   .dressed = GetParam().dressed,
                   .testAttackSeconds = 0.4f,
                   .testBossAttackSeconds = 0.4f});
    ASSERT_TRUE(rig.robot->IsFullyAssembled());
    const int pieces = rig.PiecesOnCharacter();
    rig.character->InitiateGameEndSuccess();
    // Walk, turn and (without pieces) one spacing.
    rig.Seconds(1.0f + 0.2f + 0.25f);
    EXPECT_TRUE(rig.character->arenaSceneStarted());
    EXPECT_TRUE(rig.robotAnimator()->GetBool("Victory"));

    EXPECT_TRUE(rig.FramesUntil([&] { return rig.robotAnimator()->IsInState("IdleFight"); }, 6.0f));
    // The count from before the finish, 17 or 0, must not change: a complete robot takes nothing.
    EXPECT_EQ(rig.PiecesOnCharacter(), pieces);
    EXPECT_FLOAT_EQ(rig.data().RobotAssemblyProgress(), 1.0f);
    EXPECT_EQ(rig.completed, 0);
    // The robot stands on the fighting spot.
    rig.Seconds(1.0f);
    const Vec3 robotAt = rig.robot->transform()->position();
    const Vec3 spotAt = rig.content->GetComponentInChildren<FightingSpotBehaviour>(true)->transform()->position();
    // Compares the distance in all three axes, with a hundredth of a unit of slack.
    EXPECT_NEAR(glm::length(robotAt - spotAt), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Pieces, CompleteOnArrivalTest,
                         ::testing::Values(ArrivalCase{"Dressed", true}, ArrivalCase{"NothingLeft", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrel::testing
