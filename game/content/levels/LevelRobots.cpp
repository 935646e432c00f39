/*
 * Assembles the two robots from joints, boxes and effects, and returns the behaviour of each.
 * CharacterRobot and BossRobot take the same steps: a root with the animator, a scaled Figure
 * below it, BuildSkeleton for the limbs, then BuildSlots, which writes into the behaviour. Limbs
 * carries the joints from BuildSkeleton to the later steps, so the skeleton has to come first. The
 * boss alone goes on to BuildRagdoll, which puts colliders and bodies on the same limbs.
 */
#include "game/content/levels/LevelRobots.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/BossRobotHipBehaviour.h"
#include "game/behaviours/game/level/BossRobotSlotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/content/character/CharacterContent.h"
#include "game/content/levels/LevelPalette.h"
#include "game/content/levels/LevelPieces.h"
#include "game/content/robots/RobotAnimators.h"

namespace kestrel {

namespace {

using P = LevelPieces;
using C = CharacterContent;

// Flips x only, so a left-hand point (x, y, z) becomes (-x, y, z) on the right.
constexpr Vec3 kMirror{-1.0f, 1.0f, 1.0f};

// The limbs of one figure, each with its joint at its origin (figure space of the character).
struct Limbs {
    Transform* hips;
    Transform* spine;
    Transform* head;
    Transform* arm[2];
    Transform* forearm[2];
    Transform* leg[2];
    Transform* shin[2];
};

// CharacterContent's left-hand points serve both sides. Side 0 is left and 1 is right, here, in
// SideName and in the arrays of Limbs.
Vec3 Side(const Vec3& left, int side) { return side == 0 ? left : left * kMirror; }

const char* SideName(int side) { return side == 0 ? "Left" : "Right"; }

// Both joints are given in figure space, and their difference is the local position. That holds
// because no joint is turned or scaled while the skeleton is built. Passing a parentJoint that is
// not the parent's own joint would shift the limb and all below it.
Transform* Joint(const std::string& name, Transform* parent, const Vec3& joint, const Vec3& parentJoint) {
    return P::Child(name, parent, joint - parentJoint)->transform();
}

// The skeleton the renderer poses, with a frame of boxes on it so that an empty robot is still
// seen. Arms and legs hang straight down from their joints.
Limbs BuildSkeleton(Transform* figure, const std::shared_ptr<Material>& frame, const std::shared_ptr<Material>& joint) {
    Limbs l{};
    // The figure's origin is the origin of figure space, so nothing is subtracted for the hips.
    l.hips = Joint("Hips", figure, C::kHips, Vec3(0.0f));
    P::Shape("Pelvis", l.hips, Mesh::Box(Vec3(0.44f, 0.18f, 0.24f)), joint, Vec3(0.0f, -0.08f, 0.0f));
    l.spine = Joint("Spine", l.hips, C::kSpine, C::kHips);
    P::Shape("SpineBar", l.spine, Mesh::Box(Vec3(0.12f, 0.62f, 0.12f)), frame, Vec3(0.0f, 0.3f, 0.0f));
    // Lifted from the spine joint to the height of the arm joints, so the bar runs across at the
    // shoulders.
    P::Shape("Shoulders", l.spine, Mesh::Box(Vec3(0.72f, 0.12f, 0.14f)), joint,
             Vec3(0.0f, C::kLeftArm.y - C::kSpine.y, 0.0f));
    l.head = Joint("Head", l.spine, C::kHead, C::kSpine);
    P::Shape("Neck", l.head, Mesh::Box(Vec3(0.09f, 0.18f, 0.09f)), frame, Vec3(0.0f, 0.0f, 0.0f));
    // The head's joint is at the neck, so the eye is raised to the height of the helmet slot.
    P::Shape("Eye", l.head, Mesh::Sphere(0.12f, 12, 8), joint, Vec3(0.0f, C::kHelmetSlot.y - C::kHead.y, 0.0f));

    // Bar lengths are differences in height alone, taken upper point minus lower point so that
    // they come out positive. The left side's lengths serve both sides, as mirroring leaves y
    // unchanged.
    const float upper = C::kLeftArm.y - C::kLeftForearm.y;
    const float lower = C::kLeftForearm.y - C::kLeftFingersSlot.y;
    const float thigh = C::kLeftLeg.y - C::kLeftShin.y;
    const float calf = C::kLeftShin.y - C::kLeftFootSlot.y;
    for (int s = 0; s < 2; ++s) {
        const std::string side = SideName(s);
        l.arm[s] = Joint(side + "Arm", l.spine, Side(C::kLeftArm, s), C::kSpine);
        // A box is centred on its object, so it is moved down by half its length to hang from the
        // joint. With a length of 0.4 the centre is at -0.2 and the bar reaches from 0 to -0.4,
        // where the next joint begins.
        P::Shape(side + "UpperArmBar", l.arm[s], Mesh::Box(Vec3(0.08f, upper, 0.08f)), frame,
                 Vec3(0.0f, -upper * 0.5f, 0.0f));
        // Both points are mirrored before the subtraction. Mirroring only one would throw the
        // right forearm across the body.
        l.forearm[s] = Joint(side + "Forearm", l.arm[s], Side(C::kLeftForearm, s), Side(C::kLeftArm, s));
        P::Shape(side + "LowerArmBar", l.forearm[s], Mesh::Box(Vec3(0.07f, lower, 0.07f)), frame,
                 Vec3(0.0f, -lower * 0.5f, 0.0f));
        l.leg[s] = Joint(side + "Leg", l.hips, Side(C::kLeftLeg, s), C::kHips);
        P::Shape(side + "ThighBar", l.leg[s], Mesh::Box(Vec3(0.09f, thigh, 0.09f)), frame,
                 Vec3(0.0f, -thigh * 0.5f, 0.0f));
        l.shin[s] = Joint(side + "Shin", l.leg[s], Side(C::kLeftShin, s), Side(C::kLeftLeg, s));
        P::Shape(side + "ShinBar", l.shin[s], Mesh::Box(Vec3(0.08f, calf, 0.08f)), frame,
                 Vec3(0.0f, -calf * 0.5f, 0.0f));
    }
    return l;
}

// The eighteen slots on the limbs that carry them, where the character has them.
void BuildSlots(const Limbs& l, SuitSlots& slots, bool markSlots) {
    // Slot positions are in figure space too, so the joint of the carrying limb is subtracted.
    // limb and limbJoint must therefore belong together. With markSlots set, as for the boss, each
    // slot also gets a BossRobotSlotBehaviour.
    auto slot = [markSlots](const std::string& name, Transform* limb, const Vec3& limbJoint,
                            const Vec3& position) -> Ref<GameObject> {
        GameObject* go = P::Child(name, limb, position - limbJoint);
        if (markSlots) go->AddComponent<BossRobotSlotBehaviour>();
        return go;
    };
    slots.torsoSlot = slot("TorsoSlot", l.spine, C::kSpine, C::kTorsoSlot);
    slots.elementSlot = slot("ElementSlot", l.spine, C::kSpine, C::kElementSlot);
    slots.helmetSlot = slot("HelmetSlot", l.head, C::kHead, C::kHelmetSlot);
    slots.helmetCapSlot = slot("HelmetCapSlot", l.head, C::kHead, C::kHelmetCapSlot);
    // Pointers to the paired fields let one loop fill both sides; the left field must come first
    // to match side 0. Four single slots and seven pairs make the eighteen.
    Ref<GameObject>* shoulder[] = {&slots.leftShoulderSlot, &slots.rightShoulderSlot};
    Ref<GameObject>* elbow[] = {&slots.leftElbowSlot, &slots.rightElbowSlot};
    Ref<GameObject>* hand[] = {&slots.leftHandSlot, &slots.rightHandSlot};
    Ref<GameObject>* fingers[] = {&slots.leftFingersSlot, &slots.rightFingersSlot};
    Ref<GameObject>* hip[] = {&slots.leftHipSlot, &slots.rightHipSlot};
    Ref<GameObject>* knee[] = {&slots.leftKneeSlot, &slots.rightKneeSlot};
    Ref<GameObject>* foot[] = {&slots.leftFootSlot, &slots.rightFootSlot};
    for (int s = 0; s < 2; ++s) {
        const std::string side = SideName(s);
        // Each slot follows the limb that moves it: elbow, hand and fingers hang on the forearm,
        // knee and foot on the shin, and only shoulder and hip on the upper limbs.
        const Vec3 arm = Side(C::kLeftArm, s), forearm = Side(C::kLeftForearm, s);
        const Vec3 leg = Side(C::kLeftLeg, s), shin = Side(C::kLeftShin, s);
        *shoulder[s] = slot(side + "ShoulderSlot", l.arm[s], arm, Side(C::kLeftShoulderSlot, s));
        *elbow[s] = slot(side + "ElbowSlot", l.forearm[s], forearm, Side(C::kLeftElbowSlot, s));
        *hand[s] = slot(side + "HandSlot", l.forearm[s], forearm, Side(C::kLeftHandSlot, s));
        *fingers[s] = slot(side + "FingersSlot", l.forearm[s], forearm, Side(C::kLeftFingersSlot, s));
        *hip[s] = slot(side + "HipSlot", l.leg[s], leg, Side(C::kLeftHipSlot, s));
        *knee[s] = slot(side + "KneeSlot", l.shin[s], shin, Side(C::kLeftKneeSlot, s));
        *foot[s] = slot(side + "FootSlot", l.shin[s], shin, Side(C::kLeftFootSlot, s));
    }
}

// A burst of sparks that plays on demand.
ParticleSystem* Burst(const std::string& name, Transform* parent, const Vec3& localPosition, const Color& color,
                      int count, float speed, float size) {
    GameObject* go = P::Child(name, parent, localPosition);
    auto* effect = go->AddComponent<ParticleSystem>();
    ParticleMainSettings& main = effect->main();
    main.duration = 0.6f;
    main.loop = false;
    // With looping and playing on awake both off, nothing is seen until some code starts the
    // effect.
    main.playOnAwake = false;
    // speed and size are upper limits. A speed of 6 gives sparks between 3 and 6, and a size of
    // 0.45 gives 0.27 to 0.45.
    main.startLifetime = RandomRange(0.4f, 0.7f);
    main.startSpeed = RandomRange(speed * 0.5f, speed);
    main.startSize = RandomRange(size * 0.6f, size);
    main.startColor = RandomColor(color, Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Sparks already in the air stay where they are in the world when the robot moves on.
    main.simulationSpace = ParticleSimulationSpace::World;
    // No steady stream: all the particles come from the burst below.
    effect->emission().rateOverTime = 0.0f;
    effect->emission().bursts = {ParticleBurst{0.0f, count, 1, 0.01f}};
    effect->shape().type = ParticleShapeType::Sphere;
    effect->shape().radius = 1.2f;
    effect->sizeOverLifetime().enabled = true;
    // Each spark shrinks from its full size to nothing over its life, so it does not pop out of
    // sight.
    effect->sizeOverLifetime().size.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    return effect;
}

// A part of the ragdoll: a body with one collider, kinematic until the knock-out.
Rigidbody* Bone(Transform* limb, float mass) {
    // The collider is added to the same object by BuildRagdoll just before this call.
    auto* body = limb->gameObject()->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(mass);
    body->SetAngularDrag(0.5f);
    return body;
}

// Gives bodies to seven limbs: hips, spine, head, two arms and two legs. Their masses add up to 40
// + 26 + 8 + 10 + 16 = 100, which is kRagdollMass, so a limb added here has to be added to that
// sum as well. Sizes are in the limbs' local units, below the scale of Figure.
void BuildRagdoll(const Limbs& l, BossRobotBehaviour* boss) {
    GameObject* hips = l.hips->gameObject();
    P::AddBox(hips, Vec3(0.5f, 0.3f, 0.34f), Vec3(0.0f, -0.05f, 0.0f));
    // Only the hips' body is handed to the behaviour; the other bodies can be reached through
    // their limbs.
    boss->hipsRigidbody = Bone(l.hips, LevelRobots::kHipsMass);
    hips->AddComponent<BossRobotHipBehaviour>();

    P::AddBox(l.spine->gameObject(), Vec3(0.62f, 0.66f, 0.4f), Vec3(0.0f, 0.32f, 0.0f));
    Bone(l.spine, LevelRobots::kSpineMass);
    P::AddSphere(l.head->gameObject(), 0.26f, Vec3(0.0f, C::kHelmetSlot.y - C::kHead.y, 0.0f));
    Bone(l.head, LevelRobots::kHeadMass);
    // Measured from shoulder to fingers and from hip to foot. One box covers the whole limb, and
    // the forearm and shin get neither collider nor body of their own.
    const float arm = C::kLeftArm.y - C::kLeftFingersSlot.y;
    const float leg = C::kLeftLeg.y - C::kLeftFootSlot.y;
    for (int s = 0; s < 2; ++s) {
        P::AddBox(l.arm[s]->gameObject(), Vec3(0.18f, arm, 0.18f), Vec3(0.0f, -arm * 0.5f, 0.0f));
        Bone(l.arm[s], LevelRobots::kArmMass);
        P::AddBox(l.leg[s]->gameObject(), Vec3(0.2f, leg, 0.24f), Vec3(0.0f, -leg * 0.5f, 0.0f));
        Bone(l.leg[s], LevelRobots::kLegMass);
    }
}

// The scale sits on this child and not on the root, so the skeleton grows by kScale while whatever
// hangs on the root keeps its own size.
Transform* Figure(GameObject* root) {
    GameObject* figure = P::Child("Figure", root->transform());
    figure->transform()->SetLocalScale(Vec3(LevelRobots::kScale));
    return figure->transform();
}

}  // namespace

// The behaviour is itself the SuitSlots that BuildSlots fills, so it has to be added before that
// call.
CharacterRobotBehaviour* LevelRobots::CharacterRobot(const LevelSpot& spot, Transform* parent,
                                                     const LevelPalette& palette) {
    GameObject* root = P::Child("CharacterRobot", parent, spot.position, spot.rotationY);
    auto* animator = root->AddComponent<Animator>(RobotAnimators::CharacterRobot());
    animator->SetAvatar("Robot");
    Transform* figure = Figure(root);
    const Limbs limbs = BuildSkeleton(figure, palette.robotFrame, palette.robotJoint);
    auto* robot = root->AddComponent<CharacterRobotBehaviour>();
    BuildSlots(limbs, *robot, false);
    // The effects hang on the unscaled root, so the figure's chest height is scaled by hand. A
    // slot at height 1 would give 2.7.
    const float chest = (C::kTorsoSlot.y) * kScale;
    robot->itemAssembledEffect = Burst("ItemAssembledEffect", root->transform(), Vec3(0.0f, chest, 0.0f),
                                       Color(0.5f, 0.85f, 1.0f, 1.0f), 18, 3.0f, 0.35f);
    // The bigger of the two assembly bursts: 40 sparks at up to 5 against 18 at up to 3.
    robot->itemAssembledEffect2 = Burst("ItemAssembledEffect2", root->transform(), Vec3(0.0f, chest, 0.0f),
                                        Color(1.0f, 0.85f, 0.3f, 1.0f), 40, 5.0f, 0.5f);
    // One unit along the robot's own z, so the sparks start away from the middle of the torso.
    robot->hitEffect = Burst("HitEffect", root->transform(), Vec3(0.0f, chest, 1.0f), Color(1.0f, 0.45f, 0.2f, 1.0f),
                             30, 6.0f, 0.45f);
    return robot;
}

// Differs from the character's robot in its frame material, its marked slots, its ragdoll and its
// single effect. BuildRagdoll stores the hips' body in the behaviour, so the behaviour must exist
// by then.
BossRobotBehaviour* LevelRobots::BossRobot(const LevelSpot& spot, Transform* parent, const LevelPalette& palette) {
    GameObject* root = P::Child("BossRobot", parent, spot.position, spot.rotationY);
    auto* animator = root->AddComponent<Animator>(RobotAnimators::BossRobot());
    animator->SetAvatar("Robot");
    Transform* figure = Figure(root);
    const Limbs limbs = BuildSkeleton(figure, palette.bossFrame, palette.robotJoint);
    auto* boss = root->AddComponent<BossRobotBehaviour>();
    BuildSlots(limbs, *boss, true);
    BuildRagdoll(limbs, boss);
    boss->hitEffect = Burst("HitEffect", root->transform(), Vec3(0.0f, C::kTorsoSlot.y * kScale, 1.0f),
                            Color(1.0f, 0.3f, 0.25f, 1.0f), 30, 6.0f, 0.45f);
    return boss;
}

}  // namespace kestrel
