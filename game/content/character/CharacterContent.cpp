/*
 * Assembles the playable figure in code: a root with the colliders and the character component, a
 * turnable model made of primitive limbs, and beside it the effects, sounds and name plate. Build
 * works from the root outwards and stores the parts that gameplay needs in fields of the character
 * component, which it returns at the end. Positions are given in metres above the feet and turned
 * into offsets from the parent joint, and the right side comes from mirroring the left. The
 * animation state graph and the pelvis mesh are built on first use and then shared by later
 * figures, while the materials are made anew for each build.
 */
#include "game/content/character/CharacterContent.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/HarrowickBehaviour.h"
#include "game/behaviours/game/combat/CharacterAttackRangeBehaviour.h"
#include "game/behaviours/game/combat/HitSparks.h"
#include "game/behaviours/game/pvp/NamePlatesBehaviour.h"
#include "game/behaviours/ui/FlagUIBehaviour.h"
#include "game/utils/UiFactory.h"

namespace kestrel {
namespace {

constexpr Color kSkin{0.96f, 0.76f, 0.62f, 1.0f};
constexpr Color kUnderwear{0.2f, 0.45f, 0.85f, 1.0f};
constexpr Color kPlayerPlate{0.10f, 0.14f, 0.30f, 0.85f};
// Flips x only, so a left-side position such as (-0.34, 1.7, 0) becomes (0.34, 1.7, 0) on the
// right, at the same height and depth.
constexpr Vec3 kMirror{-1.0f, 1.0f, 1.0f};

Vec3 Mirrored(const Vec3& v) { return v * kMirror; }

// Sets a position and nothing else. The joint arithmetic in this file relies on that: while no
// joint is turned or scaled, the offset of a child is simply its figure position minus that of its
// parent.
GameObject* Node(const std::string& name, Transform* parent, const Vec3& localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

// Puts the mesh on a child object of its own, so it can be shifted away from the joint. The
// joint's origin stays the pivot, and the mesh swings with it when the joint turns.
void Visual(const std::string& name, Transform* parent, std::shared_ptr<const Mesh> mesh,
            const std::shared_ptr<Material>& material, const Vec3& localPosition) {
    GameObject* go = Node(name, parent, localPosition);
    go->AddComponent<MeshRenderer>(std::move(mesh), material);
}

// A box of `size` at `offset`, appended to `data` as the submesh it starts.
void AppendBox(MeshData& data, const Vec3& size, const Vec3& offset) {
    const std::shared_ptr<const Mesh> box = Mesh::Box(size);
    // Both sizes must be read before anything is appended. `base` shifts the box's own indices
    // past the vertices already stored: if the data holds V vertices, the box's index 0 is written
    // as V. Without the shift a second box would draw the vertices of the first.
    const auto base = static_cast<std::uint32_t>(data.positions.size());
    const auto start = static_cast<std::uint32_t>(data.indices.size());
    for (const Vec3& p : box->positions()) data.positions.push_back(p + offset);
    for (const Vec3& n : box->normals()) data.normals.push_back(n);
    for (const Vec2& uv : box->uvs()) data.uvs.push_back(uv);
    for (std::uint32_t i : box->indices()) data.indices.push_back(base + i);
    // The range covers just the indices added by this call, so the order of AppendBox calls
    // decides the submesh numbers, and with them which material each box gets.
    data.submeshes.push_back({start, static_cast<std::uint32_t>(box->indices().size())});
}

// The waist in skin (submesh 0) and the shorts in the underwear colour (submesh 1).
std::shared_ptr<const Mesh> PelvisMesh() {
    // The lambda runs once, on the first call, and later figures share the same constant mesh. A
    // change to its shape therefore belongs in here and not on a figure.
    static const std::shared_ptr<const Mesh> mesh = [] {
        MeshData data;
        // Relative to the hips, the waist spans y 0.05 to 0.19 and the shorts -0.21 to 0.05, so
        // the two boxes meet without a gap. The shorts are slightly wider and deeper, which makes
        // them stand out from the skin.
        AppendBox(data, Vec3(0.5f, 0.14f, 0.3f), Vec3(0.0f, 0.12f, 0.0f));
        AppendBox(data, Vec3(0.56f, 0.26f, 0.34f), Vec3(0.0f, -0.08f, 0.0f));
        return Mesh::Create("CharacterPelvis", std::move(data));
    }();
    return mesh;
}

// One-shot burst that shrinks away. `speed`, `size` and `lifetime` are upper limits: the dying
// effect, with speed 4, size 0.4 and lifetime 1.2, gives particles a speed of 2 to 4, a size of
// 0.24 to 0.4 and a life of 0.72 to 1.2 seconds.
ParticleSystem* Effect(const std::string& name, Transform* parent, const Vec3& localPosition, const Color& color,
                       int burst, float speed, float size, float lifetime) {
    GameObject* go = Node(name, parent, localPosition);
    auto* effect = go->AddComponent<ParticleSystem>();
    ParticleMainSettings& main = effect->main();
    main.duration = lifetime;
    // Neither looping nor starting by itself, the effect stays silent until game code plays it,
    // and each play gives one burst.
    main.loop = false;
    main.playOnAwake = false;
    main.startLifetime = RandomRange(lifetime * 0.6f, lifetime);
    main.startSpeed = RandomRange(speed * 0.5f, speed);
    main.startSize = RandomRange(size * 0.6f, size);
    main.startColor = RandomColor(color, Color(1.0f, 1.0f, 1.0f, 1.0f));
    // In world space the particles stay where they were emitted while the character runs on; in
    // local space they would be dragged along with it.
    main.simulationSpace = ParticleSimulationSpace::World;
    // With no continuous rate, the particles come from the burst at time 0 alone, so `burst` sets
    // how many there are.
    effect->emission().rateOverTime = 0.0f;
    effect->emission().bursts = {ParticleBurst{0.0f, burst, 1, 0.01f}};
    effect->shape().type = ParticleShapeType::Sphere;
    effect->shape().radius = 0.4f;
    effect->sizeOverLifetime().enabled = true;
    // The size curve falls from full size at birth to zero at the end of life, so particles shrink
    // out of sight and do not vanish abruptly.
    effect->sizeOverLifetime().size.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    return effect;
}

// Creates a source without a clip; the clip has to be supplied elsewhere before it can be heard.
AudioSource* LocalSound(const std::string& name, Transform* parent) {
    GameObject* go = Node(name, parent, Vec3(0.0f));
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

// The two joints of an arm, kept so that Build can hang the shoulder slot on the upper one and the
// elbow, hand and finger slots on the lower one.
struct Arm {
    GameObject* arm;
    GameObject* forearm;
};

// `side` supplies only the object names and `left` only the position, so the two must agree. The
// joints hang straight down: the forearm is placed by the height difference alone, which holds
// because kLeftArm and kLeftForearm share x and z. If those ever differ, the forearm offset must
// follow or the slots below it will shift.
Arm BuildArm(const char* side, Transform* spine, bool left, const std::shared_ptr<Material>& skin) {
    const Vec3 armPosition = left ? CharacterContent::kLeftArm : Mirrored(CharacterContent::kLeftArm);
    // The parent is the spine, so its position is taken off: (-0.34, 1.7, 0) minus (0, 1.1, 0)
    // puts the left arm at (-0.34, 0.6, 0), and the right one at (0.34, 0.6, 0).
    GameObject* arm = Node(fmt::format("{}Arm", side), spine, armPosition - CharacterContent::kSpine);
    const float upper = CharacterContent::kLeftArm.y - CharacterContent::kLeftForearm.y;
    // The upper arm is 1.7 - 1.34 = 0.36 long. Its mesh is centred halfway down, at -0.18, and
    // made 0.1 longer than the distance between the joints so that it overlaps its neighbours and
    // no gap opens when the elbow bends.
    Visual("UpperArmMesh", arm->transform(), Mesh::Capsule(0.09f, upper + 0.1f), skin, Vec3(0.0f, -upper * 0.5f, 0.0f));
    GameObject* forearm = Node(fmt::format("{}Forearm", side), arm->transform(), Vec3(0.0f, -upper, 0.0f));
    const float lower = CharacterContent::kLeftForearm.y - CharacterContent::kLeftHandSlot.y;
    Visual("ForearmMesh", forearm->transform(), Mesh::Capsule(0.08f, lower + 0.08f), skin,
           Vec3(0.0f, -lower * 0.5f, 0.0f));
    Visual("HandMesh", forearm->transform(), Mesh::Sphere(0.09f), skin, Vec3(0.0f, -lower - 0.02f, 0.0f));
    return {arm, forearm};
}

// The two joints of a leg; the hip slot goes under the upper one, the knee and foot slots under
// the lower one.
struct Leg {
    GameObject* leg;
    GameObject* shin;
};

// Works like BuildArm but hangs from the hips, with the same need for `side` and `left` to agree
// and for kLeftLeg and kLeftShin to share x and z. The thigh comes out at 0.95 - 0.5 = 0.45 and
// the calf at 0.5 - 0.08 = 0.42.
Leg BuildLeg(const char* side, Transform* hips, bool left, const std::shared_ptr<Material>& skin) {
    const Vec3 legPosition = left ? CharacterContent::kLeftLeg : Mirrored(CharacterContent::kLeftLeg);
    GameObject* leg = Node(fmt::format("{}Leg", side), hips, legPosition - CharacterContent::kHips);
    const float thigh = CharacterContent::kLeftLeg.y - CharacterContent::kLeftShin.y;
    Visual("ThighMesh", leg->transform(), Mesh::Capsule(0.1f, thigh + 0.1f), skin, Vec3(0.0f, -thigh * 0.5f, 0.0f));
    GameObject* shin = Node(fmt::format("{}Shin", side), leg->transform(), Vec3(0.0f, -thigh, 0.0f));
    const float calf = CharacterContent::kLeftShin.y - CharacterContent::kLeftFootSlot.y;
    Visual("ShinMesh", shin->transform(), Mesh::Capsule(0.09f, calf + 0.06f), skin, Vec3(0.0f, -calf * 0.5f, 0.0f));
    // The foot's centre is at the height of the foot slot, 0.08, so the 0.1 high box spans 0.03 to
    // 0.13 above the ground. It is pushed 0.05 forward so that the toes reach further out than the
    // heel.
    Visual("FootMesh", shin->transform(), Mesh::Box(Vec3(0.16f, 0.1f, 0.26f)), skin, Vec3(0.0f, -calf, 0.05f));
    return {leg, shin};
}

// A slot at a figure position (metres above the feet), under the limb whose joint is at
// `joint`.
Ref<GameObject> Slot(const char* name, Transform* limb, const Vec3& joint, const Vec3& position) {
    // `joint` must be the figure position of `limb` itself, mirrored if the limb is on the right.
    // The helmet slot, for example, ends up 2.05 - 1.85 = 0.2 above the head joint. Pairing a
    // mirrored slot with an unmirrored arm joint would push it 0.68 sideways.
    return Node(name, limb, position - joint);
}

}  // namespace

// Built once and shared as a constant graph. The names of flags and states are plain strings that
// must match between the declarations here, the transitions below and the code that sets the
// flags.
std::shared_ptr<const AnimatorController> CharacterContent::Controller() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder b("Character");
        b.Bool("Running").Bool("Idle").Bool("Victory").Bool("Dance").Bool("Falling");
        // The flags, states and transitions of the attacks are generated from the same count, so a
        // change to kAttackVariants keeps the three in step.
        for (int n = 1; n <= CharacterBehaviour::kAttackVariants; ++n) b.Bool(fmt::format("Attack{}", n));

        // The event name comes from HarrowickBehaviour, which Build puts on the same object as the
        // animator.
        b.State("Idle", 10.0f).Event(0.6f, HarrowickBehaviour::kBoredEvent);
        b.State("Running", 0.6f);
        for (int n = 1; n <= CharacterBehaviour::kAttackVariants; ++n) b.State(fmt::format("Attack{}", n), 0.5f, false);
        // After a blow the fighter keeps its guard until it moves again (the blow's flag stays
        // set until then, so it must not lead back to a state that starts the blow again).
        b.State("Ready", 1.0f);
        b.State("Victory", 1.2f);
        b.State("Dance", 1.6f);
        b.State("Fall", 1.2f, false);

        // Falling outranks the other two any-state moves: they demand that it is off, so a figure
        // that falls while Dance or Victory is still set is not pulled out of the fall.
        b.AnyState("Fall").If("Falling").Duration(0.1f);
        b.AnyState("Dance").If("Dance").IfNot("Falling").Duration(0.2f);
        b.AnyState("Victory").If("Victory").IfNot("Falling").Duration(0.2f);
        // Once Victory is cleared with Running set, the conditions of this transition and the next
        // both hold; the more specific one is listed first.
        b.Transition("Victory", "Running").If("Running").IfNot("Victory").Duration(0.2f);
        b.Transition("Victory", "Idle").IfNot("Victory").Duration(0.2f);
        b.Transition("Idle", "Running").If("Running").Duration(0.15f);
        for (int n = 1; n <= CharacterBehaviour::kAttackVariants; ++n) {
            const std::string attack = fmt::format("Attack{}", n);
            // A blow starts only from Running, as no other state leads to an attack. Running has
            // to be cleared while the blow plays, because the next transition leaves the attack as
            // soon as that flag is set; left alone, the blow plays to its end and goes to Ready.
            b.Transition("Running", attack).If(attack).Duration(0.05f);
            b.Transition(attack, "Running").If("Running").Duration(0.1f);
            b.Transition(attack, "Ready").ExitTime(1.0f).Duration(0.2f);
        }
        // Added after the attacks on purpose of order: when Running is cleared and an attack flag
        // set together, both this condition and the attack's hold, and the attack is listed ahead.
        b.Transition("Running", "Idle").IfNot("Running").Duration(0.15f);
        b.Transition("Ready", "Running").If("Running").Duration(0.1f);
        return b.Build();
    }();
    return controller;
}

CharacterBehaviour* CharacterContent::Build(Transform* parent) {
    // A named local, so the scope lasts until the function returns and covers all the objects
    // created below.
    Engine::ConstructionScope scope;
    GameObject* root = GameObject::Create(kObjectName, parent);
    root->tag = "Player";
    // The capsule is 2 high and centred at 1, so it reaches from the feet at the root's origin up
    // to y 2. Height and centre have to change together, or the figure floats or sinks.
    auto* controller = root->AddComponent<CharacterController>();
    controller->SetRadius(0.4f);
    controller->SetHeight(2.0f);
    controller->SetCenter(Vec3(0.0f, 1.0f, 0.0f));
    // Shares the height of the body capsule but is 0.15 wider all round, so items are touched
    // slightly before the body would reach them. Being a trigger, it reports contact without
    // blocking movement.
    auto* pickupTrigger = root->AddComponent<CapsuleCollider>();
    pickupTrigger->SetIsTrigger(true);
    pickupTrigger->SetRadius(0.55f);
    pickupTrigger->SetHeight(2.0f);
    pickupTrigger->SetCenter(Vec3(0.0f, 1.0f, 0.0f));
    auto* character = root->AddComponent<CharacterBehaviour>();

    // One skin material serves the pelvis and all the limbs of this figure, so a change to it
    // recolours them together.
    const std::shared_ptr<Material> skin = Material::Create("CharacterSkin", kSkin);
    const std::shared_ptr<Material> underwear = Material::Create("CharacterUnderwear", kUnderwear);

    GameObject* model = Node(kModelName, root->transform(), Vec3(0.0f));
    // In the garage the figure faces the player; the walk-out turns it to the track (+Z).
    model->transform()->SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    auto* animator = model->AddComponent<Animator>(Controller());
    model->AddComponent<HarrowickBehaviour>();

    // The pose is applied through the names of the joints, so "Hips", "Spine", "Head" and the arm
    // and leg names must stay as they are.
    GameObject* hips = Node("Hips", model->transform(), kHips);
    GameObject* pelvis = Node("Body", hips->transform(), Vec3(0.0f));
    auto* body = pelvis->AddComponent<SkinnedMeshRenderer>(PelvisMesh());
    // The order follows the submeshes of PelvisMesh: waist first, shorts second. Swapping them
    // would swap the colours.
    body->SetSharedMaterials({skin, underwear});
    body->SetAnimator(animator);
    character->skinnedMeshRenderer = body;

    GameObject* spine = Node("Spine", hips->transform(), kSpine - kHips);
    Visual("TorsoMesh", spine->transform(), Mesh::Capsule(0.24f, 0.78f), skin, Vec3(0.0f, 0.34f, 0.0f));
    GameObject* head = Node("Head", spine->transform(), kHead - kSpine);
    Visual("HeadMesh", head->transform(), Mesh::Sphere(0.2f), skin, Vec3(0.0f, 0.18f, 0.0f));
    Visual("NeckMesh", head->transform(), Mesh::Cylinder(0.07f, 0.14f), skin, Vec3(0.0f, -0.03f, 0.0f));

    character->torsoSlot = Slot("TorsoSlot", spine->transform(), kSpine, kTorsoSlot);
    character->elementSlot = Slot("ElementSlot", spine->transform(), kSpine, kElementSlot);
    character->helmetSlot = Slot("HelmetSlot", head->transform(), kHead, kHelmetSlot);
    character->helmetCapSlot = Slot("HelmetCapSlot", head->transform(), kHead, kHelmetCapSlot);

    const Arm leftArm = BuildArm("Left", spine->transform(), true, skin);
    const Arm rightArm = BuildArm("Right", spine->transform(), false, skin);
    character->leftShoulderSlot = Slot("LeftShoulderSlot", leftArm.arm->transform(), kLeftArm, kLeftShoulderSlot);
    // Right-hand slots mirror both the joint and the slot position, so the offset between them is
    // mirrored too.
    character->rightShoulderSlot = Slot("RightShoulderSlot", rightArm.arm->transform(), Mirrored(kLeftArm),
                                        Mirrored(kLeftShoulderSlot));
    character->leftElbowSlot = Slot("LeftElbowSlot", leftArm.forearm->transform(), kLeftForearm, kLeftElbowSlot);
    character->rightElbowSlot = Slot("RightElbowSlot", rightArm.forearm->transform(), Mirrored(kLeftForearm),
                                     Mirrored(kLeftElbowSlot));
    character->leftHandSlot = Slot("LeftHandSlot", leftArm.forearm->transform(), kLeftForearm, kLeftHandSlot);
    character->rightHandSlot = Slot("RightHandSlot", rightArm.forearm->transform(), Mirrored(kLeftForearm),
                                    Mirrored(kLeftHandSlot));
    character->leftFingersSlot = Slot("LeftFingersSlot", leftArm.forearm->transform(), kLeftForearm, kLeftFingersSlot);
    character->rightFingersSlot = Slot("RightFingersSlot", rightArm.forearm->transform(), Mirrored(kLeftForearm),
                                       Mirrored(kLeftFingersSlot));

    const Leg leftLeg = BuildLeg("Left", hips->transform(), true, skin);
    const Leg rightLeg = BuildLeg("Right", hips->transform(), false, skin);
    character->leftHipSlot = Slot("LeftHipSlot", leftLeg.leg->transform(), kLeftLeg, kLeftHipSlot);
    character->rightHipSlot = Slot("RightHipSlot", rightLeg.leg->transform(), Mirrored(kLeftLeg),
                                   Mirrored(kLeftHipSlot));
    character->leftKneeSlot = Slot("LeftKneeSlot", leftLeg.shin->transform(), kLeftShin, kLeftKneeSlot);
    character->rightKneeSlot = Slot("RightKneeSlot", rightLeg.shin->transform(), Mirrored(kLeftShin),
                                    Mirrored(kLeftKneeSlot));
    character->leftFootSlot = Slot("LeftFootSlot", leftLeg.shin->transform(), kLeftShin, kLeftFootSlot);
    character->rightFootSlot = Slot("RightFootSlot", rightLeg.shin->transform(), Mirrored(kLeftShin),
                                    Mirrored(kLeftFootSlot));

    // The reach of a dash, in front of the model (two levels below the character).
    GameObject* attackRange = Node("AttackRange", model->transform(), Vec3(0.0f));
    // The reach reaches into the garage table; touches must go through it to the suits.
    attackRange->layer = Layers::IgnoreRaycast;
    // Hangs from the model and so turns with it. Its centre is 0.8 ahead and its radius 0.7,
    // covering 0.1 to 1.5 in front of the figure; while the model is turned by 180 degrees, that
    // stretch lies behind the root.
    auto* reach = attackRange->AddComponent<CapsuleCollider>();
    reach->SetIsTrigger(true);
    reach->SetRadius(0.7f);
    reach->SetHeight(2.0f);
    reach->SetCenter(Vec3(0.0f, 1.0f, 0.8f));
    character->attackCollider = reach;
    attackRange->AddComponent<CharacterAttackRangeBehaviour>();

    // The effects hang from the root and not from the model, so their offsets keep to the root's
    // axes when the model turns. The root is at the feet, which lets figure positions such as
    // kTorsoSlot be used here without subtracting a joint.
    Transform* effects = Node("Effects", root->transform(), Vec3(0.0f))->transform();
    character->pickupWrenchEffect = Effect("PickupWrenchEffect", effects, Vec3(0, 1, 0), {0.4f, 1, 0.5f, 1}, 20, 3,
                                           0.25f, 0.6f);
    // A small golden pop on every coin and key taken (CharacterPickups plays it by name).
    Effect("PickupPopEffect", effects, Vec3(0, 1.9f, 0.5f), {1, 0.86f, 0.3f, 1}, 14, 3, 0.24f, 0.45f);
    character->dyingEffect = Effect("DyingEffect", effects, Vec3(0, 1, 0), {0.5f, 0.5f, 0.5f, 1}, 40, 4, 0.4f, 1.2f);
    character->suitEngagedEffect = Effect("SuitEngagedEffect", effects, Vec3(0, 1.2f, 0), {1, 0.85f, 0.2f, 1}, 60, 5,
                                          0.3f, 1.5f);
    character->receiveDamageEffect = Effect("ReceiveDamageEffect", effects, Vec3(0, 1.2f, 0), {1, 0.2f, 0.2f, 1}, 20, 4,
                                            0.25f, 0.4f);
    character->activationEffectTorso = Effect("ActivationEffectTorso", effects, kTorsoSlot, {0.5f, 0.9f, 1, 1}, 25,
                                              2.5f, 0.2f, 0.6f);
    character->activationEffectLegs = Effect("ActivationEffectLegs", effects, Vec3(0, 0.5f, 0), {0.5f, 0.9f, 1, 1}, 25,
                                             2.5f, 0.2f, 0.6f);
    character->activationEffectHands = Effect("ActivationEffectHands", effects, Vec3(0, 1.3f, 0), {0.5f, 0.9f, 1, 1},
                                              25, 2.5f, 0.2f, 0.6f);
    character->activationEffectHelmet = Effect("ActivationEffectHelmet", effects, kHelmetSlot, {0.5f, 0.9f, 1, 1}, 25,
                                               2.5f, 0.2f, 0.6f);
    character->shieldEffect = Effect("ShieldEffect", effects, Vec3(0, 1, 0), {0.3f, 0.6f, 1, 1}, 40, 1, 0.5f, 1.0f);
    character->increaseHpEffect = Effect("IncreaseHpEffect", effects, Vec3(0, 1, 0), {0.3f, 1, 0.3f, 1}, 30, 2, 0.3f,
                                         1.0f);
    character->restoreSuitEffect = Effect("RestoreSuitEffect", effects, Vec3(0, 1, 0), {0.9f, 0.9f, 1, 1}, 30, 2, 0.3f,
                                          1.0f);
    character->becomeBiggerEffect = Effect("BecomeBiggerEffect", effects, Vec3(0, 1, 0), {1, 0.6f, 0.1f, 1}, 30, 3,
                                           0.3f, 1.0f);
    character->speedEffect = Effect("SpeedEffect", effects, Vec3(0, 0.3f, 0), {1, 1, 0.3f, 1}, 30, 3, 0.25f, 1.0f);
    character->longKickEffect = Effect("LongKickEffect", effects, Vec3(0, 0.5f, 0), {1, 0.3f, 1, 1}, 30, 3, 0.25f,
                                       1.0f);
    GameObject* sparks = Node(HitSparks::kName, effects, Vec3(0.0f));
    // This system bypasses Effect, so none of the burst settings above apply to it; it is set up
    // by HitSparks::Configure.
    HitSparks::Configure(*sparks->AddComponent<ParticleSystem>());
    character->hitSparksEffect = sparks->GetComponent<ParticleSystem>();
    character->dealDamagePvpFxs = {
        Effect("DealDamagePvpFx1", effects, Vec3(0, 1.2f, 0.9f), {1, 0.9f, 0.3f, 1}, 15, 4, 0.25f, 0.35f),
        Effect("DealDamagePvpFx2", effects, Vec3(0, 1.2f, 0.9f), {1, 0.5f, 0.1f, 1}, 15, 4, 0.25f, 0.35f),
    };

    Transform* sounds = Node("Sounds", root->transform(), Vec3(0.0f))->transform();
    character->pickupCoinSfx = LocalSound("PickupCoinSfx", sounds);
    character->pickupWrenchSfx = LocalSound("PickupWrenchSfx", sounds);
    character->receiveDamageSfx = LocalSound("ReceiveDamageSfx", sounds);

    // The name plate of the PvP mode, above the head; hidden otherwise. A dark back (the
    // player's navy; rivals wear their own colour), the flag and the name beside it; the arena
    // sizes it to the name and keeps it on screen.
    using Plates = NamePlatesBehaviour;
    GameObject* plate = Node("NamePlate", root->transform(), Vec3(0.0f, Plates::kPlateHeight, 0.0f));
    // The plate starts as an ordinary node, so it is given a rect transform before the canvas and
    // the interface elements are added.
    RectTransform::Ensure(plate);
    auto* plateCanvas = plate->AddComponent<Canvas>();
    plateCanvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    plate->AddComponent<CanvasGroup>();
    plate->transform()->SetLocalScale(Vec3(Plates::kPlateScale));
    // The back is first sized for "You", although the label below starts out empty.
    const float width = Plates::BackWidthFor("You");
    Image* back = UiFactory::CreateImage("PlateBack", plate->transform(), kPlayerPlate, Anchors::Center(), Vec2(0.0f),
                                         Vec2(width, Plates::kBackHeight));
    // Has to come before SetSprite, which refers to the panel sprite by its registered name.
    UiFactory::RegisterSprites();
    back->SetSprite(UiFactory::kPanelSprite);
    // Slicing keeps the panel's corners intact when the back is stretched to the length of a name.
    back->SetType(ImageType::Sliced);
    back->SetRaycastTarget(false);
    Label* name = UiFactory::CreateLabel("PlayerName", plate->transform(), "", Plates::kNameFontSize, Colors::White,
                                         Anchors::Center(), Vec2(0.0f), Vec2(200.0f, Plates::kBackHeight));
    name->SetAlignment(TextAlignment::MiddleLeft);
    UiFactory::StyleTitle(name, 2.0f);
    character->playerNameLabel = name;
    // The flag's sprite id is kept here; the plate draws the flag itself.
    GameObject* flag = Node("PlayerCountry", plate->transform(), Vec3(0.0f));
    character->playerCountry = flag->AddComponent<SpriteRenderer>();
    character->playerCountry->SetEnabled(false);
    UiFactory::CreateElement("PlateFlag", plate->transform(), Anchors::Center(), Vec2(0.0f),
                             Vec2(Plates::kFlagWidth, Plates::kFlagHeight))
        ->gameObject()
        ->AddComponent<FlagUIBehaviour>();
    // The back, name and flag are children of the plate, so switching this one object on or off
    // shows or hides them together.
    character->hudContainer = plate;
    plate->SetActive(false);

    return character;
}

}  // namespace kestrel
