/*
 * Assembles an enemy from primitives: a root with the character controller and the game component,
 * and under it a jointed figure whose right hand holds the weapon. One table row per weapon picks
 * the clothes, the model in the hand and, for thrown weapons, the projectile; the enemy builder
 * and the projectile lookup both go through it. Joints nest from the hips outwards, so each limb
 * is placed relative to the joint above it. The animator controller is built once and shared, and
 * the templates wrap the same builders while keeping the materials they need alive.
 */
#include "game/content/levels/LevelEnemies.h"

#include <span>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/game/enemies/DaggerBehaviour.h"
#include "game/behaviours/game/enemies/EnemyWeapons.h"
#include "game/behaviours/game/enemies/ShurikenBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/EnemyRangeBehaviour.h"
#include "game/configs/EnumNames.h"
#include "game/content/levels/LevelPalette.h"
#include "game/content/levels/LevelPieces.h"

namespace kestrel {
namespace {

using P = LevelPieces;

// Joints of the figure, metres above the feet (left side at -x, facing +z).
constexpr float kHipsY = 0.95f;
// Only kHipsY is measured from the feet; this and the other body joints are offsets from their
// parent joint. The head joint, for example, ends up at 0.95 + 0.05 + 0.6 = 1.6 m.
constexpr Vec3 kSpine{0.0f, 0.05f, 0.0f};
constexpr Vec3 kHead{0.0f, 0.6f, 0.0f};
constexpr Vec3 kLeftArm{-0.31f, 0.52f, 0.0f};
constexpr float kUpperArm = 0.3f, kLowerArm = 0.28f;
constexpr Vec3 kLeftLeg{-0.12f, -0.06f, 0.0f};
// The lengths bring the soles to the floor: 0.95 - 0.06 - 0.44 - 0.45 = 0. Changing one of them
// needs a matching change in kHipsY, or the figure floats or sinks.
constexpr float kThigh = 0.44f, kShin = 0.45f;
// Relative to the enemy's root, not to a joint, so posing the arm does not move it.
constexpr Vec3 kStartSlot{0.3f, 1.1f, 0.6f};

// The sign is -1 for the left side and 1 for the right, so sign * -kLeftArm.x gives -0.31 or 0.31.
// The joints are bare objects with their meshes hung half a bone lower, so turning a joint swings
// the limb about its upper end. The hand pointer is written without a check and must not be null.
void Arm(const char* side, float sign, Transform* spine, const std::shared_ptr<Material>& clothes,
         const LevelPalette& palette, Transform** hand) {
    Transform* arm =
        P::Child(std::string(side) + "Arm", spine, Vec3(sign * -kLeftArm.x, kLeftArm.y, 0.0f))->transform();
    P::Shape("Sleeve", arm, Mesh::Capsule(0.085f, kUpperArm + 0.12f, 12, 4), clothes,
             Vec3(0.0f, -kUpperArm * 0.5f, 0.0f));
    Transform* forearm = P::Child(std::string(side) + "Forearm", arm, Vec3(0.0f, -kUpperArm, 0.0f))->transform();
    P::Shape("ForearmMesh", forearm, Mesh::Capsule(0.075f, kLowerArm + 0.08f, 12, 4), palette.enemySkin,
             Vec3(0.0f, -kLowerArm * 0.5f, 0.0f));
    GameObject* handObject = P::Shape("Hand", forearm, Mesh::Sphere(0.085f, 12, 8), palette.enemySkin,
                                      Vec3(0.0f, -kLowerArm - 0.03f, 0.0f));
    *hand = handObject->transform();
}

void Leg(const char* side, float sign, Transform* hips, const std::shared_ptr<Material>& clothes,
         const LevelPalette& palette) {
    Transform* leg = P::Child(std::string(side) + "Leg", hips, Vec3(sign * -kLeftLeg.x, kLeftLeg.y, 0.0f))->transform();
    P::Shape("Trouser", leg, Mesh::Capsule(0.1f, kThigh + 0.1f, 12, 4), clothes, Vec3(0.0f, -kThigh * 0.5f, 0.0f));
    Transform* shin = P::Child(std::string(side) + "Shin", leg, Vec3(0.0f, -kThigh, 0.0f))->transform();
    P::Shape("ShinMesh", shin, Mesh::Capsule(0.085f, kShin, 12, 4), palette.metalDark,
             Vec3(0.0f, -kShin * 0.5f + 0.03f, 0.0f));
    P::Shape("Boot", shin, Mesh::Box(Vec3(0.15f, 0.1f, 0.26f)), palette.metalDark, Vec3(0.0f, -kShin + 0.05f, 0.05f));
}

// The weapons in the right hand; the arm hangs down, so "forward" is +z of the hand.
void DaggerModel(Transform* hand, const LevelPalette& palette) {
    // The parts run along +z from the grip: the hilt ends at 0.07, the guard is centred on 0.08
    // and the blade spans 0.09 to 0.45.
    GameObject* dagger = P::Child("Dagger", hand, Vec3(0.0f, -0.02f, 0.05f));
    P::Shape("Hilt", dagger->transform(), Mesh::Box(Vec3(0.05f, 0.05f, 0.14f)), palette.wood, Vec3(0.0f));
    P::Shape("Guard", dagger->transform(), Mesh::Box(Vec3(0.16f, 0.03f, 0.03f)), palette.metalDark,
             Vec3(0.0f, 0.0f, 0.08f));
    P::Shape("Blade", dagger->transform(), Mesh::Box(Vec3(0.06f, 0.015f, 0.36f)), palette.metalLight,
             Vec3(0.0f, 0.0f, 0.27f));
    dagger->AddComponent<DaggerBehaviour>();
}

void HammerModel(Transform* hand, const LevelPalette& palette) {
    GameObject* hammer = P::Child("Hammer", hand, Vec3(0.0f, -0.02f, 0.05f));
    P::Shape("Handle", hammer->transform(), Mesh::Box(Vec3(0.06f, 0.06f, 0.85f)), palette.wood,
             Vec3(0.0f, 0.0f, 0.35f));
    P::Shape("HammerHead", hammer->transform(), Mesh::Box(Vec3(0.42f, 0.26f, 0.26f)), palette.metalDark,
             Vec3(0.0f, 0.0f, 0.8f));
}

void ShurikenModel(Transform* hand, const LevelPalette& palette) {
    GameObject* star = P::Child("Shuriken", hand, Vec3(0.0f, -0.06f, 0.06f));
    for (int i = 0; i < 2; ++i) {
        // Turns of 45 and 135 degrees cross the two bars at right angles, which gives the star its
        // four points.
        P::Shape(i == 0 ? "Blade_1" : "Blade_2", star->transform(), Mesh::Box(Vec3(0.3f, 0.02f, 0.07f)),
                 palette.metalLight, Vec3(0.0f), Vec3(0.0f, 45.0f + 90.0f * i, 0.0f));
    }
}

void BowModel(Transform* hand, const LevelPalette& palette) {
    // Upright beside the hand, its string towards the enemy.
    GameObject* bow = P::Child("Bow", hand, Vec3(0.0f, 0.0f, 0.12f));
    P::Shape("Limb", bow->transform(), Mesh::Torus(0.42f, 0.025f, 20, 6), palette.wood, Vec3(0.0f),
             Vec3(0.0f, 0.0f, 90.0f));
    P::Shape("String", bow->transform(), Mesh::Box(Vec3(0.01f, 0.8f, 0.01f)), palette.metalLight,
             Vec3(0.0f, 0.0f, -0.2f));
}

// The flying projectiles of the thrown weapons.
Template<ShurikenBehaviour> ArrowTemplate(const LevelPalette& palette) {
    Template<ShurikenBehaviour> t;
    t.name = "Arrow";
    // These meshes are static: they are made on the first call and shared by the arrows of every
    // template, and the lambda below can use them without capturing them.
    static const auto shaft = Mesh::Box(Vec3(0.04f, 0.04f, 0.8f));
    static const auto tip = Mesh::Cone(0.06f, 0.16f, 8);
    static const auto feather = Mesh::Box(Vec3(0.16f, 0.01f, 0.14f));
    // The materials are captured by value as shared pointers, because the template can be used
    // after the palette reference has ended.
    t.build = [wood = palette.wood, steel = palette.metalLight, fletching = palette.enemyBow](Transform* parent) {
        // The trigger sits on the root and the drawing on a child, so spinning the child leaves
        // the trigger still.
        GameObject* root = GameObject::Create("Arrow", parent);
        P::AddBox(root, Vec3(0.2f, 0.2f, 0.9f), Vec3(0.0f), true);
        // Spins about its own length (z) in flight.
        GameObject* mesh = P::Child("Mesh", root->transform());
        P::Draw(mesh, shaft, wood);
        // The quarter turn about x points the cone along +z. The shaft ends at 0.4 and the tip,
        // 0.16 long and centred on 0.46, starts at 0.38, so the two overlap.
        P::Shape("Tip", mesh->transform(), tip, steel, Vec3(0.0f, 0.0f, 0.46f), Vec3(90.0f, 0.0f, 0.0f));
        P::Shape("FeatherH", mesh->transform(), feather, fletching, Vec3(0.0f, 0.0f, -0.34f));
        P::Shape("FeatherV", mesh->transform(), feather, fletching, Vec3(0.0f, 0.0f, -0.34f), Vec3(0.0f, 0.0f, 90.0f));
        return root->AddComponent<ShurikenBehaviour>();
    };
    return t;
}

Template<ShurikenBehaviour> ShurikenTemplate(const LevelPalette& palette) {
    Template<ShurikenBehaviour> t;
    t.name = "Shuriken";
    static const auto blade = Mesh::Box(Vec3(0.5f, 0.025f, 0.1f));
    static const auto hub = Mesh::Cylinder(0.08f, 0.04f, 12);
    t.build = [steel = palette.metalLight, dark = palette.metalDark](Transform* parent) {
        GameObject* root = GameObject::Create("Shuriken", parent);
        // The blades reach about 0.25 m from the centre, so a sphere of 0.3 covers the star at
        // every angle of its spin.
        P::AddSphere(root, 0.3f, Vec3(0.0f), true);
        // A flat four-pointed star spinning about its own vertical axis (y).
        GameObject* mesh = P::Child("Mesh", root->transform());
        P::Draw(mesh, blade, steel);
        P::Shape("Blade_2", mesh->transform(), blade, steel, Vec3(0.0f), Vec3(0.0f, 90.0f, 0.0f));
        P::Shape("Hub", mesh->transform(), hub, dark, Vec3(0.0f));
        return root->AddComponent<ShurikenBehaviour>();
    };
    return t;
}

// How each weapon's enemy looks: the colour of its clothes, the weapon in its hand and, for
// thrown weapons, the projectile. What the weapon does is in EnemyWeapons.
struct WeaponLook {
    WeaponType type;
    // A pointer to a palette member rather than a material, so the table can be constexpr and the
    // material is read from whichever palette the caller passes.
    std::shared_ptr<Material> LevelPalette::*clothes;
    void (*model)(Transform* hand, const LevelPalette& palette);
    // Null for weapons that are not thrown; test it before calling.
    Template<ShurikenBehaviour> (*projectile)(const LevelPalette& palette);
};

constexpr WeaponLook kLooks[] = {
    {WeaponType::Shuriken, &LevelPalette::enemyShuriken, ShurikenModel, ShurikenTemplate},
    {WeaponType::Dagger, &LevelPalette::enemyDagger, DaggerModel, nullptr},
    {WeaponType::Bow, &LevelPalette::enemyBow, BowModel, ArrowTemplate},
    {WeaponType::Hammer, &LevelPalette::enemyHammer, HammerModel, nullptr},
};

const WeaponLook& LookOf(WeaponType type) {
    for (const WeaponLook& look : kLooks) {
        if (look.type == type) return look;
    }
    // An unlisted type gets the dagger's look. This line indexes by Dagger's numeric value, so
    // that row has to stay at that position, while the search above works in any order.
    return kLooks[static_cast<int>(WeaponType::Dagger)];
}

ParticleSystem* HitEffect(Transform* parent, const Color& color) {
    GameObject* go = P::Child("ReceiveDamageEffect", parent, Vec3(0.0f, 1.1f, 0.0f));
    auto* effect = go->AddComponent<ParticleSystem>();
    ParticleMainSettings& main = effect->main();
    main.duration = 0.6f;
    main.loop = false;
    // Creation plays nothing; the effect waits until it is started through the returned pointer.
    main.playOnAwake = false;
    main.startLifetime = RandomRange(0.35f, 0.6f);
    main.startSpeed = RandomRange(2.5f, 5.0f);
    main.startSize = RandomRange(0.15f, 0.3f);
    main.startColor = RandomColor(color, Color(1.0f, 1.0f, 1.0f, 1.0f));
    main.gravityModifier = 0.6f;
    // World space leaves the particles where the hit happened while the enemy moves on.
    main.simulationSpace = ParticleSimulationSpace::World;
    // With the steady rate at zero, the burst of 24 at time 0 is the only emission.
    effect->emission().rateOverTime = 0.0f;
    effect->emission().bursts = {ParticleBurst{0.0f, 24, 1, 0.01f}};
    effect->shape().type = ParticleShapeType::Sphere;
    effect->shape().radius = 0.35f;
    effect->sizeOverLifetime().enabled = true;
    effect->sizeOverLifetime().size.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    return effect;
}

}  // namespace

// The static is initialised on the first call and later calls return the same controller.
// Triggers, attack states and their transitions are generated from EnemyWeapons, so a weapon added
// there appears here without an edit.
std::shared_ptr<const AnimatorController> LevelEnemies::Controller() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder b("Enemy");
        b.Bool("Running").Bool("Falling");
        const std::span<const EnemyWeapon> weapons = EnemyWeapons::All();
        for (const EnemyWeapon& w : weapons) b.Trigger(w.attackTrigger);
        b.State("Idle", 2.0f);
        b.State("Running", 0.55f);
        for (const EnemyWeapon& w : weapons) b.State(w.attackState, w.attackClipSeconds(), false);
        b.State("Fall", 1.0f, false);

        // Falling wins over everything: Fall can be entered from any state and has no transition
        // out, and the attacks below require Falling to be off, so a late attack trigger cannot
        // interrupt it.
        b.AnyState("Fall").If("Falling").Duration(0.1f);
        // ToSelf lets a new trigger restart an attack that is still playing.
        for (const EnemyWeapon& w : weapons)
            b.AnyState(w.attackState).If(w.attackTrigger).IfNot("Falling").ToSelf().Duration(0.05f);
        b.Transition("Idle", "Running").If("Running").Duration(0.15f);
        b.Transition("Running", "Idle").IfNot("Running").Duration(0.15f);
        for (const EnemyWeapon& w : weapons) {
            // An attack ends in one of two ways: Running blends it into the run before the clip is
            // over, otherwise it plays to its end (exit time 1.0) and returns to Idle.
            b.Transition(w.attackState, "Running").If("Running").Duration(0.1f);
            b.Transition(w.attackState, "Idle").ExitTime(1.0f).Duration(0.2f);
        }
        return b.Build();
    }();
    return controller;
}

EnemyBehaviour* LevelEnemies::Build(const Options& o, Transform* parent, const LevelPalette& palette) {
    GameObject* root = GameObject::Create("Enemy", parent);
    // The scale on the root multiplies everything built below it: figure, weapon, start slot and
    // trigger.
    root->transform()->SetLocalScale(Vec3(o.scale));
    auto* controller = root->AddComponent<CharacterController>();
    controller->SetRadius(kRadius);
    controller->SetHeight(kHeight);
    controller->SetCenter(Vec3(0.0f, kHeight * 0.5f, 0.0f));

    const WeaponLook& look = LookOf(o.weaponType);
    const std::shared_ptr<Material> clothes = palette.*look.clothes;
    GameObject* model = P::Child("Model", root->transform());
    model->AddComponent<Animator>(Controller());
    Transform* hips = P::Child("Hips", model->transform(), Vec3(0.0f, kHipsY, 0.0f))->transform();
    P::Shape("Belt", hips, Mesh::Box(Vec3(0.44f, 0.2f, 0.27f)), clothes, Vec3(0.0f, -0.02f, 0.0f));
    Transform* spine = P::Child("Spine", hips, kSpine)->transform();
    GameObject* torso = P::Shape("Torso", spine, Mesh::Capsule(0.23f, 0.68f, 16, 6), clothes, Vec3(0.0f, 0.28f, 0.0f));
    Transform* head = P::Child("Head", spine, kHead)->transform();
    P::Shape("HeadMesh", head, Mesh::Sphere(0.19f, 16, 10), palette.enemySkin, Vec3(0.0f, 0.16f, 0.0f));
    // A mask over the eyes shows where it looks; the band is in the weapon's colour.
    P::Shape("Mask", head, Mesh::Box(Vec3(0.3f, 0.08f, 0.06f)), palette.metalDark, Vec3(0.0f, 0.19f, 0.17f));
    P::Shape("Band", head, Mesh::Box(Vec3(0.4f, 0.07f, 0.4f)), clothes, Vec3(0.0f, 0.28f, 0.0f));

    Transform* leftHand = nullptr;
    Transform* rightHand = nullptr;
    Arm("Left", -1.0f, spine, clothes, palette, &leftHand);
    Arm("Right", 1.0f, spine, clothes, palette, &rightHand);
    look.model(rightHand, palette);
    Leg("Left", -1.0f, hips, clothes, palette);
    Leg("Right", 1.0f, hips, clothes, palette);

    GameObject* slot = P::Child("ShurikenStartSlot", root->transform(), kStartSlot);
    // With a range of 8 and a scale of 2 the local radius is 4, which the root's scale turns back
    // into 8 m. The scale must therefore not be zero.
    GameObject* range = P::Child("Range", root->transform());
    // The trigger's radius grows with the enemy's scale; the range is given in metres.
    P::AddSphere(range, o.range / o.scale, Vec3(0.0f, kHeight * 0.5f, 0.0f), true);
    range->AddComponent<EnemyRangeBehaviour>();

    // The component is added first and filled in afterwards, so code that runs inside AddComponent
    // sees the default values, not these.
    auto* enemy = root->AddComponent<EnemyBehaviour>();
    enemy->isSuperAggressive = o.superAggressive;
    enemy->attackPower = o.attackPower;
    enemy->weaponType = o.weaponType;
    enemy->shurikenStartSlot = slot;
    enemy->bodyRenderer = torso->GetComponent<MeshRenderer>();
    enemy->receiveDamageEffect = HitEffect(root->transform(), clothes->color());
    if (look.projectile != nullptr) enemy->shurikenTemplate = look.projectile(palette);
    return enemy;
}

// Only the weapon is chosen here; the rest are the defaults of Options: range 8, scale 1, attack
// power 1 and not super aggressive.
std::shared_ptr<const Template<EnemyBehaviour>> LevelEnemies::MakeTemplate(WeaponType weaponType) {
    auto t = std::make_shared<Template<EnemyBehaviour>>();
    t->name = std::string("Enemy_") + std::string(EnumName(weaponType));
    t->meta["weaponType"] = std::string(EnumName(weaponType));
    // One palette is created per template and held by the lambda, so it lives as long as the
    // template does and its instances share their materials.
    std::shared_ptr<const LevelPalette> palette = LevelPalette::Create();
    t->build = [weaponType, palette](Transform* parent) {
        Options options;
        options.weaponType = weaponType;
        return Build(options, parent, *palette);
    };
    return t;
}

// Reads the same table as Build, so the projectile matches the one the enemy carries. For the
// dagger and the hammer the result is a default-constructed template, which callers have to
// expect.
Template<ShurikenBehaviour> LevelEnemies::ProjectileTemplate(WeaponType weaponType, const LevelPalette& palette) {
    const WeaponLook& look = LookOf(weaponType);
    return look.projectile != nullptr ? look.projectile(palette) : Template<ShurikenBehaviour>{};
}

}  // namespace kestrel
