#include "game/content/levels/LevelObstacles.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/EnemyRangeBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"
#include "game/behaviours/game/level/ObstacleHammerBehaviour.h"
#include "game/behaviours/game/level/ObstacleSawBehaviour.h"
#include "game/behaviours/game/level/TrapBehaviour.h"
#include "game/behaviours/game/level/WallArrowsButtonBehaviour.h"
#include "game/configs/levels/LevelLayoutChecker.h"
#include "game/content/levels/LevelPalette.h"
#include "game/content/levels/LevelPieces.h"

namespace kestrel {

namespace {

using P = LevelPieces;

constexpr float kBlockMass = 1.0f;
constexpr float kEnemyHeight = 1.8f;
constexpr float kEnemyRadius = 0.4f;

std::shared_ptr<Material> WeaponMaterial(WeaponType weapon, const LevelPalette& palette) {
    switch (weapon) {
        case WeaponType::Shuriken:
            return palette.enemyShuriken;
        case WeaponType::Bow:
            return palette.enemyBow;
        case WeaponType::Hammer:
            return palette.enemyHammer;
        case WeaponType::Dagger:
            break;
    }
    return palette.enemyDagger;
}

}  // namespace

GameObject* LevelObstacles::WallBlockGroup(const LevelObject& o, Transform* parent,
                                           const LevelPalette& palette) {
    GameObject* group = P::Child(o.name, parent, o.position, o.rotationY);
    const float s = o.blockSize;
    auto mesh = Mesh::Box(Vec3(s * 0.97f));
    for (int row = 0; row < o.rows; ++row) {
        for (int column = 0; column < o.columns; ++column) {
            const Vec3 at((column - (o.columns - 1) * 0.5f) * s, s * (row + 0.5f), 0.0f);
            GameObject* block =
                P::Child(fmt::format("Block_{}_{}", row + 1, column + 1), group->transform(), at);
            P::Draw(block, mesh, (row + column) % 2 == 0 ? palette.blockA : palette.blockB);
            P::AddBox(block, Vec3(s));
            auto* body = block->AddComponent<Rigidbody>();
            body->SetMass(kBlockMass);
            block->AddComponent<ObstacleBehaviour>();
        }
    }
    return group;
}

GameObject* LevelObstacles::Trap(const LevelObject& o, int index, Transform* parent,
                                 const LevelPalette& palette) {
    GameObject* trap = P::Child(fmt::format("Trap_{}", index), parent, o.position, o.rotationY);
    const Vec2 size = o.size;
    P::AddBox(trap, Vec3(size.x, 0.5f, size.y), Vec3(0.0f, 0.25f, 0.0f), true);
    trap->AddComponent<TrapBehaviour>();
    P::Shape("Frame", trap->transform(), Mesh::Box(Vec3(size.x, 0.05f, size.y)), palette.trapEdge,
             Vec3(0.0f, 0.025f, 0.0f));
    P::Shape("Plate", trap->transform(), Mesh::Box(Vec3(size.x - 0.2f, 0.07f, size.y - 0.2f)), palette.trap,
             Vec3(0.0f, 0.035f, 0.0f));
    // A row of spikes along the middle shows what it does.
    auto spike = Mesh::Cone(0.12f, 0.35f, 8);
    const int spikes = std::max(2, static_cast<int>(size.x / 0.6f));
    for (int i = 0; i < spikes; ++i) {
        const float x = (i - (spikes - 1) * 0.5f) * (size.x - 0.4f) / std::max(1, spikes - 1);
        P::Shape(fmt::format("Spike_{}", i + 1), trap->transform(), spike, palette.metalLight,
                 Vec3(x, 0.07f + 0.175f, 0.0f));
    }
    return trap;
}

GameObject* LevelObstacles::Hammer(const LevelObject& o, int index, Transform* parent,
                                   const LevelPalette& palette) {
    GameObject* root = P::Child(fmt::format("Hammer_{}", index), parent, o.position, o.rotationY);
    const float head = LevelLayoutChecker::kHammerHead;
    const float pivotY = o.armLength + head * 0.5f;
    // A gallows behind the swing: a post and a beam over the pivot (drawn only, so they never
    // narrow the lane).
    const float postZ = head * 0.5f + 0.4f;
    P::Shape("Post", root->transform(), Mesh::Cylinder(0.12f, pivotY + 0.3f, 12), palette.wood,
             Vec3(0.0f, (pivotY + 0.3f) * 0.5f, postZ));
    P::Shape("Beam", root->transform(), Mesh::Box(Vec3(0.2f, 0.2f, postZ + 0.2f)), palette.wood,
             Vec3(0.0f, pivotY + 0.2f, postZ * 0.5f));
    GameObject* pivot = P::Child("Pivot", root->transform(), Vec3(0.0f, pivotY, 0.0f));
    P::Shape("Arm", pivot->transform(), Mesh::Box(Vec3(0.14f, o.armLength, 0.14f)), palette.wood,
             Vec3(0.0f, -o.armLength * 0.5f, 0.0f));
    GameObject* headObject = P::Shape("Head", pivot->transform(), Mesh::Box(Vec3(head, head * 0.8f, head)),
                                      palette.metalDark, Vec3(0.0f, -o.armLength, 0.0f));
    P::AddBox(headObject, Vec3(head, head * 0.8f, head), Vec3(0.0f), true);
    // Start at the phase's point of the swing so that neighbouring hammers do not move as one.
    const float angle = o.swingAngle * std::sin(o.phase * 6.2831853f);
    pivot->transform()->SetLocalEulerAngles(Vec3(0.0f, 0.0f, angle));
    auto* hammer = root->AddComponent<ObstacleHammerBehaviour>();
    hammer->pivot = pivot;
    hammer->swingAngle = o.swingAngle;
    hammer->period = o.period;
    hammer->phase = o.phase;
    return root;
}

GameObject* LevelObstacles::Saw(const LevelObject& o, int index, Transform* parent,
                                const LevelPalette& palette) {
    GameObject* root = P::Child(fmt::format("Saw_{}", index), parent, o.position, o.rotationY);
    const float r = o.radius;
    const float thickness = LevelLayoutChecker::kSawThickness;
    P::Shape("Slot", root->transform(), Mesh::Box(Vec3(o.travel + 2.0f * r, 0.03f, thickness)),
             palette.metalDark, Vec3(0.0f, 0.015f, 0.0f));
    GameObject* blade = P::Child("Blade", root->transform(), Vec3(0.0f, r * 0.6f, 0.0f));
    P::AddBox(blade, Vec3(2.0f * r, 2.0f * r, thickness), Vec3(0.0f), true);
    // The disc stands upright across the track's axis, its face towards the camera.
    P::Shape("Disc", blade->transform(), Mesh::Cylinder(r, 0.08f, 24), palette.metalLight, Vec3(0.0f),
             Vec3(90.0f, 0.0f, 0.0f));
    P::Shape("Hub", blade->transform(), Mesh::Cylinder(r * 0.25f, 0.14f, 12), palette.metalDark, Vec3(0.0f),
             Vec3(90.0f, 0.0f, 0.0f));
    blade->transform()->SetLocalPosition(Vec3(o.travel * (o.phase - 0.5f), r * 0.6f, 0.0f));
    auto* saw = root->AddComponent<ObstacleSawBehaviour>();
    saw->blade = blade;
    saw->radius = r;
    saw->travel = o.travel;
    saw->period = o.period;
    saw->phase = o.phase;
    return root;
}

GameObject* LevelObstacles::ArrowWall(const LevelObject& o, int index, Transform* parent,
                                      const LevelPalette& palette) {
    // The button's trigger is the component's; the wall stands beside the track.
    GameObject* root = P::Child(fmt::format("ArrowWall_{}", index), parent, o.buttonPosition);
    P::AddBox(root, Vec3(o.size.x, 1.0f, o.size.y), Vec3(0.0f, 0.5f, 0.0f), true);
    GameObject* button = P::Shape("Button", root->transform(), Mesh::Box(Vec3(o.size.x, 0.12f, o.size.y)),
                                  palette.button, Vec3(0.0f, 0.06f, 0.0f));
    const float length = o.arrows * o.arrowSpacing + 1.0f;
    const float height = 2.4f;
    GameObject* wall = P::Child("Wall", root->transform(), o.position - o.buttonPosition, o.rotationY);
    P::AddBox(wall, Vec3(length, height, 1.0f), Vec3(0.0f, height * 0.5f, 0.0f));
    P::Shape("Stones", wall->transform(), Mesh::Box(Vec3(length, height, 1.0f)), palette.stone,
             Vec3(0.0f, height * 0.5f, 0.0f));
    auto* component = root->AddComponent<WallArrowsButtonBehaviour>();
    component->button = button;
    auto shaft = Mesh::Box(Vec3(0.06f, 0.06f, 0.8f));
    auto tip = Mesh::Cone(0.07f, 0.18f, 8);
    for (int i = 0; i < o.arrows; ++i) {
        const float x = (i - (o.arrows - 1) * 0.5f) * o.arrowSpacing;
        GameObject* arrow = P::Child(fmt::format("Arrow_{}", i + 1), wall->transform(), Vec3(x, 1.0f, 0.0f));
        P::Draw(arrow, shaft, palette.wood);
        P::Shape("Tip", arrow->transform(), tip, palette.metalLight, Vec3(0.0f, 0.0f, 0.49f),
                 Vec3(90.0f, 0.0f, 0.0f));
        component->arrows.emplace_back(arrow);
    }
    return root;
}

GameObject* LevelObstacles::Enemy(const LevelObject& o, int index, Transform* parent,
                                  const LevelPalette& palette) {
    GameObject* root = P::Child(fmt::format("Enemy_{}", index), parent, o.position, o.rotationY);
    root->transform()->SetLocalScale(Vec3(o.scale));
    auto* controller = root->AddComponent<CharacterController>();
    controller->SetRadius(kEnemyRadius);
    controller->SetHeight(kEnemyHeight);
    controller->SetCenter(Vec3(0.0f, kEnemyHeight * 0.5f, 0.0f));

    auto colour = WeaponMaterial(o.weaponType, palette);
    GameObject* model = P::Child("Model", root->transform());
    GameObject* body = P::Shape("Body", model->transform(), Mesh::Capsule(0.32f, 1.2f, 16, 6), colour,
                                Vec3(0.0f, 0.75f, 0.0f));
    P::Shape("Head", model->transform(), Mesh::Sphere(0.24f, 16, 10), palette.enemySkin,
             Vec3(0.0f, 1.55f, 0.0f));
    P::Shape("Band", model->transform(), Mesh::Box(Vec3(0.5f, 0.08f, 0.5f)), colour, Vec3(0.0f, 1.62f, 0.0f));
    // Facing +z locally; the weapon in the right hand (the enemy's own right).
    Transform* hand = P::Child("Hand", model->transform(), Vec3(0.38f, 0.95f, 0.25f))->transform();
    switch (o.weaponType) {
        case WeaponType::Dagger:
            P::Shape("Dagger", hand, Mesh::Box(Vec3(0.06f, 0.06f, 0.5f)), palette.metalLight,
                     Vec3(0, 0, 0.2f));
            break;
        case WeaponType::Hammer:
            P::Shape("Handle", hand, Mesh::Cylinder(0.04f, 0.9f, 8), palette.wood, Vec3(0, 0.3f, 0));
            P::Shape("HammerHead", hand, Mesh::Box(Vec3(0.4f, 0.25f, 0.25f)), palette.metalDark,
                     Vec3(0, 0.75f, 0));
            break;
        case WeaponType::Shuriken:
            P::Shape("Shuriken", hand, Mesh::Torus(0.14f, 0.04f, 12, 6), palette.metalLight, Vec3(0, 0, 0.1f),
                     Vec3(90.0f, 0.0f, 0.0f));
            break;
        case WeaponType::Bow:
            P::Shape("Bow", hand, Mesh::Torus(0.35f, 0.03f, 16, 6), palette.wood, Vec3(0, 0.1f, 0.1f),
                     Vec3(0.0f, 0.0f, 90.0f));
            break;
    }
    GameObject* slot = P::Child("ShurikenStartSlot", root->transform(), Vec3(0.38f, 1.1f, 0.6f));

    GameObject* range = P::Child("Range", root->transform());
    // The trigger's radius grows with the enemy's scale; the layout gives it in metres.
    P::AddSphere(range, o.range / o.scale, Vec3(0.0f, kEnemyHeight * 0.5f, 0.0f), true);
    range->AddComponent<EnemyRangeBehaviour>();

    auto* enemy = root->AddComponent<EnemyBehaviour>();
    enemy->isSuperAggressive = o.superAggressive;
    enemy->attackPower = o.attackPower;
    enemy->weaponType = o.weaponType;
    enemy->shurikenStartSlot = slot;
    enemy->bodyRenderer = body->GetComponent<MeshRenderer>();
    return root;
}

}  // namespace kestrel
