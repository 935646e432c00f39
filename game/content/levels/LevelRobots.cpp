#include "game/content/levels/LevelRobots.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/BossRobotHipBehaviour.h"
#include "game/behaviours/game/level/BossRobotSlotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/content/levels/LevelPalette.h"
#include "game/content/levels/LevelPieces.h"

namespace kestrel {

namespace {

using P = LevelPieces;

struct SlotPlace {
    const char* name;
    Vec3 position;
};

// Where the slots sit on a figure of the character's size (1.9 m), facing +z.
constexpr SlotPlace kSlots[] = {
    {"ElementSlot", {0.0f, 1.32f, 0.2f}},       {"HelmetSlot", {0.0f, 1.72f, 0.0f}},
    {"HelmetCapSlot", {0.0f, 1.9f, 0.0f}},      {"TorsoSlot", {0.0f, 1.25f, 0.0f}},
    {"LeftElbowSlot", {-0.4f, 1.15f, 0.0f}},    {"RightElbowSlot", {0.4f, 1.15f, 0.0f}},
    {"LeftFootSlot", {-0.14f, 0.07f, 0.05f}},   {"RightFootSlot", {0.14f, 0.07f, 0.05f}},
    {"LeftFingersSlot", {-0.44f, 0.78f, 0.0f}}, {"RightFingersSlot", {0.44f, 0.78f, 0.0f}},
    {"LeftHandSlot", {-0.43f, 0.9f, 0.0f}},     {"RightHandSlot", {0.43f, 0.9f, 0.0f}},
    {"LeftHipSlot", {-0.13f, 0.85f, 0.0f}},     {"RightHipSlot", {0.13f, 0.85f, 0.0f}},
    {"LeftKneeSlot", {-0.14f, 0.48f, 0.0f}},    {"RightKneeSlot", {0.14f, 0.48f, 0.0f}},
    {"LeftShoulderSlot", {-0.3f, 1.45f, 0.0f}}, {"RightShoulderSlot", {0.3f, 1.45f, 0.0f}},
};

// A bare skeleton of boxes so that an empty robot is still seen.
void BuildFrame(Transform* figure, const std::shared_ptr<Material>& frame,
                const std::shared_ptr<Material>& joint) {
    GameObject* f = P::Child("Frame", figure);
    Transform* t = f->transform();
    P::Shape("Pelvis", t, Mesh::Box(Vec3(0.34f, 0.14f, 0.18f)), joint, Vec3(0.0f, 0.9f, 0.0f));
    P::Shape("Spine", t, Mesh::Box(Vec3(0.1f, 0.5f, 0.1f)), frame, Vec3(0.0f, 1.15f, 0.0f));
    P::Shape("Shoulders", t, Mesh::Box(Vec3(0.64f, 0.1f, 0.12f)), joint, Vec3(0.0f, 1.45f, 0.0f));
    P::Shape("Neck", t, Mesh::Box(Vec3(0.08f, 0.16f, 0.08f)), frame, Vec3(0.0f, 1.58f, 0.0f));
    P::Shape("Eye", t, Mesh::Sphere(0.09f, 12, 8), joint, Vec3(0.0f, 1.72f, 0.0f));
    for (float s : {-1.0f, 1.0f}) {
        const char* side = s < 0 ? "Left" : "Right";
        P::Shape(std::string(side) + "UpperArm", t, Mesh::Box(Vec3(0.07f, 0.32f, 0.07f)), frame,
                 Vec3(s * 0.36f, 1.3f, 0.0f));
        P::Shape(std::string(side) + "LowerArm", t, Mesh::Box(Vec3(0.06f, 0.26f, 0.06f)), frame,
                 Vec3(s * 0.42f, 1.02f, 0.0f));
        P::Shape(std::string(side) + "Thigh", t, Mesh::Box(Vec3(0.08f, 0.38f, 0.08f)), frame,
                 Vec3(s * 0.13f, 0.66f, 0.0f));
        P::Shape(std::string(side) + "Shin", t, Mesh::Box(Vec3(0.07f, 0.4f, 0.07f)), frame,
                 Vec3(s * 0.14f, 0.28f, 0.0f));
    }
}

// The figure under `root` with its slots; returns the figure.
template <class Robot>
Transform* BuildFigure(GameObject* root, Robot* robot, const std::shared_ptr<Material>& frame,
                       const std::shared_ptr<Material>& joint, bool markSlots) {
    GameObject* figure = P::Child("Figure", root->transform());
    figure->transform()->SetLocalScale(Vec3(LevelRobots::kScale));
    BuildFrame(figure->transform(), frame, joint);
    Ref<GameObject>* fields[] = {
        &robot->elementSlot,      &robot->helmetSlot,        &robot->helmetCapSlot, &robot->torsoSlot,
        &robot->leftElbowSlot,    &robot->rightElbowSlot,    &robot->leftFootSlot,  &robot->rightFootSlot,
        &robot->leftFingersSlot,  &robot->rightFingersSlot,  &robot->leftHandSlot,  &robot->rightHandSlot,
        &robot->leftHipSlot,      &robot->rightHipSlot,      &robot->leftKneeSlot,  &robot->rightKneeSlot,
        &robot->leftShoulderSlot, &robot->rightShoulderSlot,
    };
    static_assert(std::size(kSlots) == std::size(fields));
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        GameObject* slot = P::Child(kSlots[i].name, figure->transform(), kSlots[i].position);
        if (markSlots) slot->AddComponent<BossRobotSlotBehaviour>();
        *fields[i] = slot;
    }
    return figure->transform();
}

}  // namespace

CharacterRobotBehaviour* LevelRobots::CharacterRobot(const LevelSpot& spot, Transform* parent,
                                                     const LevelPalette& palette) {
    GameObject* root = P::Child("CharacterRobot", parent, spot.position, spot.rotationY);
    auto* robot = root->AddComponent<CharacterRobotBehaviour>();
    BuildFigure(root, robot, palette.robotFrame, palette.robotJoint, false);
    return robot;
}

BossRobotBehaviour* LevelRobots::BossRobot(const LevelSpot& spot, Transform* parent,
                                           const LevelPalette& palette) {
    GameObject* root = P::Child("BossRobot", parent, spot.position, spot.rotationY);
    auto* boss = root->AddComponent<BossRobotBehaviour>();
    Transform* figure = BuildFigure(root, boss, palette.bossFrame, palette.robotJoint, true);
    GameObject* hips = P::Child("Hips", figure, Vec3(0.0f, 0.9f, 0.0f));
    P::AddBox(hips, Vec3(0.36f, 0.2f, 0.22f));
    auto* body = hips->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(50.0f);
    hips->AddComponent<BossRobotHipBehaviour>();
    boss->hipsRigidbody = body;
    return boss;
}

}  // namespace kestrel
