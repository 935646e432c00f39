/*
 * Checks how assembly progress becomes visible robot parts, and how a running index picks the suit
 * of a robot or boss. Tests write progress, index or switches into the rig's data before creating
 * the robot, then feed it pieces through AddAssemblyProgress. Groups appear only after a short
 * delay, so the tests let time pass before they look at the slots. Light haptic counts tell a
 * reveal earned by a new piece from one restored out of stored progress.
 */
#include <gtest/gtest.h>

#include "RobotRig.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"

namespace kestrel::testing {
namespace {

// How many reveal groups show, counted by their slots: a group shows whole or not at all.
int ShownGroups(const CharacterRobotBehaviour* robot) {
    int shown = 0;
    for (const auto& group : CharacterRobotBehaviour::AssemblyGroups()) {
        int active = 0;
        for (SuitSlot slot : group) active += robot->Slot(slot)->activeSelf() ? 1 : 0;
        EXPECT_TRUE(active == 0 || active == static_cast<int>(group.size())) << "a group shows in part";
        if (active > 0) ++shown;
    }
    return shown;
}

// Groups show in order: the first `n` and none after.
void ExpectFirstGroupsShown(const CharacterRobotBehaviour* robot, int n) {
    // Reads only the first slot of each group; that a group is never partly shown is checked by
    // ShownGroups.
    const auto& groups = CharacterRobotBehaviour::AssemblyGroups();
    for (int i = 0; i < CharacterRobotBehaviour::kGroupCount; ++i)
        EXPECT_EQ(robot->Slot(groups[i].front())->activeSelf(), i < n) << "group " << i + 1;
}

struct StoredProgress {
    float progress;
    int groups;
    bool complete;
};

TEST(CharacterRobotAssembly, StoredProgressShowsItsGroupsWhenTheRobotStarts) {
    for (const StoredProgress& c :
         {StoredProgress{0.0f, 0, false}, StoredProgress{0.08f, 0, false}, StoredProgress{0.09f, 1, false},
          StoredProgress{0.6f, 7, false}, StoredProgress{0.99f, 11, false}, StoredProgress{1.0f, 12, true},
          StoredProgress{1.3f, 12, true}}) {
        SCOPED_TRACE(c.progress);
        RobotRig rig;
        // Has to come before rig.Robot(), since this test is about what a robot finds stored when
        // it starts.
        rig.data().SetRobotAssemblyProgress(c.progress);
        CharacterRobotBehaviour* robot = rig.Robot();
        EXPECT_EQ(robot->IsFullyAssembled(), c.complete);
        // The pieces come a moment after the robot starts, silently.
        EXPECT_EQ(ShownGroups(robot), 0);
        rig.Seconds(0.15f);
        ExpectFirstGroupsShown(robot, c.groups);
        EXPECT_EQ(rig.haptics->Count(HapticImpulse::Light), 0);
    }
}

TEST(CharacterRobotAssembly, TheRobotWearsTheSuitOfItsSequenceHidden) {
    RobotRig rig;
    CharacterRobotBehaviour* robot = rig.Robot();
    rig.Seconds(0.3f);
    // Every slot received its piece and hides it until its group is due; the shells are gone.
    for (SuitSlot slot : {SuitSlot::Torso, SuitSlot::Helmet, SuitSlot::LeftHand, SuitSlot::RightFoot,
                          SuitSlot::LeftShoulder, SuitSlot::Element}) {
        GameObject* object = robot->Slot(slot);
        EXPECT_FALSE(object->activeSelf());
        EXPECT_GT(object->transform()->childCount(), 0u);
    }
    EXPECT_TRUE(robot->gameObject()->GetComponentsInChildren<DraggableSuitBehaviour>(true).empty());
}

TEST(CharacterRobotAssembly, SuitSequencesWrapRound) {
    EXPECT_EQ(CharacterRobotBehaviour::SuitFor(0), 31);
    EXPECT_EQ(CharacterRobotBehaviour::SuitFor(38), 14);
    // The robot sequence repeats after 39 entries and the boss sequence after 35, so index 40
    // names the same suit as index 1.
    EXPECT_EQ(CharacterRobotBehaviour::SuitFor(39), CharacterRobotBehaviour::SuitFor(0));
    EXPECT_EQ(CharacterRobotBehaviour::SuitFor(40), 22);
    EXPECT_EQ(BossRobotBehaviour::SuitFor(0), 25);
    EXPECT_EQ(BossRobotBehaviour::SuitFor(34), 24);
    EXPECT_EQ(BossRobotBehaviour::SuitFor(35), BossRobotBehaviour::SuitFor(0));
    // A damaged counter still names a suit of the sequence.
    EXPECT_EQ(CharacterRobotBehaviour::SuitFor(-1), 14);
    EXPECT_EQ(BossRobotBehaviour::SuitFor(-1), 24);
}

// What the piece on a slot looks like: the colours of its drawn parts.
template <class Robot>
std::vector<Color> Look(const Robot* robot, SuitSlot slot) {
    std::vector<Color> colors;
    // The template keyword is needed because the type of robot depends on a template parameter;
    // without it the < would be read as less-than.
    for (const MeshRenderer* renderer : robot->Slot(slot)->template GetComponentsInChildren<MeshRenderer>(true)) {
        for (const auto& material : renderer->sharedMaterials()) {
            if (material != nullptr) colors.push_back(material->color());
        }
    }
    return colors;
}

TEST(CharacterRobotAssembly, TheFortiethRobotAndTheThirtySixthBossWearTheFirstOnesSuits) {
    // Each call builds its own rig, so no state passes from one index to the next. The colours are
    // returned by value and outlive the rig. No frames run before Look, so the torso piece must be
    // in place as soon as the robot is created.
    auto robotLook = [](int index) {
        RobotRig rig;
        rig.data().SetCurrentCharRobotIndex(index);
        return Look(rig.Robot(), SuitSlot::Torso);
    };
    auto bossLook = [](int index) {
        RobotRig rig;
        rig.data().SetCurrentBossRobotIndex(index);
        return Look(rig.Boss(), SuitSlot::Torso);
    };
    const std::vector<Color> first = robotLook(0);
    // Two empty lists would compare equal, so the comparisons below mean something only if colours
    // were found.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(robotLook(39), first);
    EXPECT_NE(robotLook(1), first);
    const std::vector<Color> firstBoss = bossLook(0);
    ASSERT_FALSE(firstBoss.empty());
    EXPECT_EQ(bossLook(35), firstBoss);
    EXPECT_NE(bossLook(1), firstBoss);
}

TEST(CharacterRobotAssembly, TheFiftyFirstPieceCompletesTheRobot) {
    RobotRig rig;
    CharacterRobotBehaviour* robot = rig.Robot();
    for (int piece = 1; piece <= 50; ++piece) {
        robot->AddAssemblyProgress(0.02f);
        // Lets a reveal finish before the next piece arrives; pieces in quick succession are the
        // subject of a later test.
        rig.Seconds(0.2f);
    }
    // Fifty steps of 0.02 in 32-bit float stay just below 1.
    EXPECT_LT(rig.data().RobotAssemblyProgress(), 1.0f);
    EXPECT_FALSE(robot->IsFullyAssembled());
    ExpectFirstGroupsShown(robot, 11);

    robot->AddAssemblyProgress(0.02f);
    rig.Seconds(0.2f);
    EXPECT_TRUE(robot->IsFullyAssembled());
    ExpectFirstGroupsShown(robot, 12);
}

TEST(CharacterRobotAssembly, ALevelFromHalfWayRevealsExactlyTheSixthGroup) {
    RobotRig rig;
    // Starts just under a group boundary: 0.49 times twelve is 5.88, so five groups show. Three
    // pieces lead through 0.51 and 0.53 to 0.55, or 6.6, which crosses one boundary only.
    rig.data().SetRobotAssemblyProgress(0.49f);
    CharacterRobotBehaviour* robot = rig.Robot();
    rig.Seconds(0.2f);
    ExpectFirstGroupsShown(robot, 5);
    const int hapticsBefore = rig.haptics->Count(HapticImpulse::Light);

    for (int piece = 0; piece < 3; ++piece) {
        robot->AddAssemblyProgress(0.02f);
        rig.Seconds(0.2f);
    }
    EXPECT_NEAR(rig.data().RobotAssemblyProgress(), 0.55f, 1e-5f);
    ExpectFirstGroupsShown(robot, 6);
    // One reveal, one light vibration.
    EXPECT_EQ(rig.haptics->Count(HapticImpulse::Light) - hapticsBefore, 1);
}

TEST(CharacterRobotAssembly, TheFastAssemblySwitchCompletesARobotWithTenPieces) {
    RobotRig rig;
    rig.data().SetFastAssemblyCheatEnabled(true);
    CharacterRobotBehaviour* robot = rig.Robot();
    // At face value ten pieces would add just 0.2, so the switch must make each one count for
    // more. No frame runs between the calls: completion is known at once, while the groups still
    // need the wait below.
    for (int piece = 1; piece <= 9; ++piece) robot->AddAssemblyProgress(0.02f);
    EXPECT_FALSE(robot->IsFullyAssembled());
    robot->AddAssemblyProgress(0.02f);
    EXPECT_TRUE(robot->IsFullyAssembled());
    rig.Seconds(0.2f);
    ExpectFirstGroupsShown(robot, 12);
}

TEST(CharacterRobotAssembly, QuickCallsRevealAGroupOnce) {
    RobotRig rig;
    rig.data().SetRobotAssemblyProgress(0.08f);
    CharacterRobotBehaviour* robot = rig.Robot();
    const int before = rig.haptics->Count(HapticImpulse::Light);
    // Two pieces within the reveal delay: the first group is due once, not twice.
    robot->AddAssemblyProgress(0.01f);
    robot->AddAssemblyProgress(0.01f);
    // The first piece reaches 0.09 and makes group one due, the second stays within that group at
    // 0.10. The vibration is counted here before any time passes, so it comes with the call and
    // not with the later appearance.
    EXPECT_EQ(rig.haptics->Count(HapticImpulse::Light) - before, 1);
    rig.Seconds(0.2f);
    ExpectFirstGroupsShown(robot, 1);
}

}  // namespace
}  // namespace kestrel::testing
