/*
 * Turns layout records into obstacle objects: block walls, traps, swinging hammers, sliding saws,
 * arrow walls and enemies. Each builder places a root under the given parent, hangs drawn shapes
 * and colliders on it, and adds the component that runs it. Moving obstacles keep the moving part
 * on its own child, set it to the starting point given by the phase, and then hand that child and
 * the timing to the component. Sound clips are synthesised once and shared, and enemies are
 * delegated to LevelEnemies.
 */
#include "game/content/levels/LevelObstacles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/HazardBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"
#include "game/behaviours/game/level/ObstacleHammerBehaviour.h"
#include "game/behaviours/game/level/ObstacleSawBehaviour.h"
#include "game/behaviours/game/level/TrapBehaviour.h"
#include "game/behaviours/game/level/WallArrowsButtonBehaviour.h"
#include "game/configs/levels/LevelLayoutChecker.h"
#include "game/content/levels/LevelEnemies.h"
#include "game/content/levels/LevelPalette.h"
#include "game/content/levels/LevelPieces.h"

namespace kestrel {

namespace {

using P = LevelPieces;

constexpr float kBlockMass = 1.0f;
constexpr float kHammerVolume = 0.6f;
constexpr float kSawVolume = 0.25f;

std::shared_ptr<const AudioClip> Render(const SynthRecipe& recipe, const char* name) {
    std::string error;
    return Synth::Render(recipe, name, error);
}

// The whoosh of a hammer head passing the lane.
std::shared_ptr<const AudioClip> HammerClip() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        // Noise whose frequency falls to a fifth, from 900 to 180, within 0.35 s.
        SynthRecipe r;
        r.effect.wave = SynthRecipe::Wave::Noise;
        r.effect.duration = 0.35f;
        r.effect.freq = 900.0f;
        r.effect.freqEnd = 180.0f;
        r.effect.sweep = SynthRecipe::Sweep::Exponential;
        r.effect.attack = 0.06f;
        r.effect.release = 0.2f;
        r.effect.volume = 0.7f;
        return Render(r, "HammerSwing");
    }();
    return clip;
}

// The whirr of a running saw, looped.
std::shared_ptr<const AudioClip> SawClip() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        SynthRecipe r;
        r.effect.wave = SynthRecipe::Wave::Saw;
        // One second holds whole cycles of both the 190 Hz tone and the 8 Hz vibrato, so the end
        // lines up with the start when the clip repeats. The 5 ms fades below soften the joint
        // without leaving an audible gap.
        r.effect.duration = 1.0f;
        r.effect.freq = 190.0f;
        r.effect.noiseMix = 0.25f;
        r.effect.vibratoHz = 8.0f;
        r.effect.vibratoDepth = 0.4f;
        r.effect.attack = 0.005f;
        r.effect.release = 0.005f;
        r.effect.volume = 0.5f;
        return Render(r, "SawWhirr");
    }();
    return clip;
}

// Nothing here starts the clip; the returned source goes to the obstacle's component as its sfx.
AudioSource* Sound(const char* name, Transform* parent, std::shared_ptr<const AudioClip> clip, float volume) {
    GameObject* go = P::Child(name, parent);
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    return source;
}

}  // namespace

GameObject* LevelObstacles::WallBlockGroup(const LevelObject& o, Transform* parent, const LevelPalette& palette) {
    GameObject* group = P::Child(o.name, parent, o.position, o.rotationY);
    const float s = o.blockSize;
    // Drawn at 97% of the block size so that seams show, while the collider below has the full
    // size and neighbouring blocks touch without gaps.
    auto mesh = Mesh::Box(Vec3(s * 0.97f));
    for (int row = 0; row < o.rows; ++row) {
        for (int column = 0; column < o.columns; ++column) {
            // Columns are centred on the group and rows stand on its floor: 3 columns of size 1
            // give x = -1, 0, 1, and the first row's centre is at y = 0.5.
            const Vec3 at((column - (o.columns - 1) * 0.5f) * s, s * (row + 0.5f), 0.0f);
            GameObject* block = P::Child(fmt::format("Block_{}_{}", row + 1, column + 1), group->transform(), at);
            P::Draw(block, mesh, (row + column) % 2 == 0 ? palette.blockA : palette.blockB);
            P::AddBox(block, Vec3(s));
            auto* body = block->AddComponent<Rigidbody>();
            body->SetMass(kBlockMass);
            block->AddComponent<ObstacleBehaviour>();
        }
    }
    return group;
}

GameObject* LevelObstacles::Trap(const LevelObject& o, int index, Transform* parent, const LevelPalette& palette) {
    GameObject* trap = P::Child(fmt::format("Trap_{}", index), parent, o.position, o.rotationY);
    const Vec2 size = o.size;
    P::AddBox(trap, Vec3(size.x, 0.5f, size.y), Vec3(0.0f, 0.25f, 0.0f), true);
    trap->AddComponent<TrapBehaviour>();
    P::Shape("Frame", trap->transform(), Mesh::Box(Vec3(size.x, 0.05f, size.y)), palette.trapEdge,
             Vec3(0.0f, 0.025f, 0.0f));
    // Inset by 0.1 on each side and 0.02 higher than the frame, so the frame shows as a border and
    // their tops do not coincide.
    P::Shape("Plate", trap->transform(), Mesh::Box(Vec3(size.x - 0.2f, 0.07f, size.y - 0.2f)), palette.trap,
             Vec3(0.0f, 0.035f, 0.0f));
    // A row of spikes along the middle shows what it does.
    auto spike = Mesh::Cone(0.12f, 0.35f, 8);
    // At least two spikes, so the spacing below never divides by zero. A width of 2 gives
    // int(3.33) = 3 spikes over a span of 1.6, at x = -0.8, 0 and 0.8.
    const int spikes = std::max(2, static_cast<int>(size.x / 0.6f));
    for (int i = 0; i < spikes; ++i) {
        const float x = (i - (spikes - 1) * 0.5f) * (size.x - 0.4f) / std::max(1, spikes - 1);
        P::Shape(fmt::format("Spike_{}", i + 1), trap->transform(), spike, palette.metalLight,
                 Vec3(x, 0.07f + 0.175f, 0.0f));
    }
    return trap;
}

GameObject* LevelObstacles::Hammer(const LevelObject& o, int index, Transform* parent, const LevelPalette& palette) {
    GameObject* root = P::Child(fmt::format("Hammer_{}", index), parent, o.position, o.rotationY);
    const float head = LevelLayoutChecker::kHammerHead;
    // The head hangs armLength below the pivot, which puts its centre half a head above the floor.
    // It is only 0.8 heads tall, so a tenth of a head stays clear below it at the lowest point.
    const float pivotY = o.armLength + head * 0.5f;
    // A gallows behind the swing: a post and a beam over the pivot (drawn only, so they never
    // narrow the lane).
    const float postZ = head * 0.5f + 0.4f;
    P::Shape("Post", root->transform(), Mesh::Cylinder(0.12f, pivotY + 0.3f, 12), palette.wood,
             Vec3(0.0f, (pivotY + 0.3f) * 0.5f, postZ));
    // Runs from 0.1 in front of the pivot to 0.1 behind the post's centre, with its top level with
    // the post's.
    P::Shape("Beam", root->transform(), Mesh::Box(Vec3(0.2f, 0.2f, postZ + 0.2f)), palette.wood,
             Vec3(0.0f, pivotY + 0.2f, postZ * 0.5f));
    GameObject* pivot = P::Child("Pivot", root->transform(), Vec3(0.0f, pivotY, 0.0f));
    P::Shape("Arm", pivot->transform(), Mesh::Box(Vec3(0.14f, o.armLength, 0.14f)), palette.wood,
             Vec3(0.0f, -o.armLength * 0.5f, 0.0f));
    GameObject* headObject = P::Shape("Head", pivot->transform(), Mesh::Box(Vec3(head, head * 0.8f, head)),
                                      palette.metalDark, Vec3(0.0f, -o.armLength, 0.0f));
    // The trigger and the hazard are on the head alone, so they follow the pivot's turn and the
    // arm itself does no harm.
    P::AddBox(headObject, Vec3(head, head * 0.8f, head), Vec3(0.0f), true);
    headObject->AddComponent<HazardBehaviour>();
    // Start at the phase's point of the swing so that neighbouring hammers do not move as one.
    const float angle = o.swingAngle * std::sin(o.phase * 6.2831853f);
    // Phase 0 hangs straight down and phase 0.25 starts at the full swing angle, since sin(90
    // degrees) = 1.
    pivot->transform()->SetLocalEulerAngles(Vec3(0.0f, 0.0f, angle));
    auto* hammer = root->AddComponent<ObstacleHammerBehaviour>();
    hammer->pivot = pivot;
    hammer->sfx = Sound("Sfx", root->transform(), HammerClip(), kHammerVolume);
    hammer->swingAngle = o.swingAngle;
    hammer->period = o.period;
    hammer->phase = o.phase;
    return root;
}

GameObject* LevelObstacles::Saw(const LevelObject& o, int index, Transform* parent, const LevelPalette& palette) {
    GameObject* root = P::Child(fmt::format("Saw_{}", index), parent, o.position, o.rotationY);
    const float r = o.radius;
    const float thickness = LevelLayoutChecker::kSawThickness;
    // The blade's centre covers the travel and its rim reaches one radius further at each end,
    // hence the added 2r.
    P::Shape("Slot", root->transform(), Mesh::Box(Vec3(o.travel + 2.0f * r, 0.03f, thickness)), palette.metalDark,
             Vec3(0.0f, 0.015f, 0.0f));
    // Centred at 0.6 of the radius, so the lower 0.4 of it is sunk into the floor. The trigger
    // belongs to this object and the disc is a child, so the disc can turn without turning the
    // box.
    GameObject* blade = P::Child("Blade", root->transform(), Vec3(0.0f, r * 0.6f, 0.0f));
    P::AddBox(blade, Vec3(2.0f * r, 2.0f * r, thickness), Vec3(0.0f), true);
    blade->AddComponent<HazardBehaviour>();
    // The disc stands upright across the track's axis, its face towards the camera; its teeth
    // show it turning.
    GameObject* disc = P::Shape("Disc", blade->transform(), Mesh::Cylinder(r, 0.08f, 24), palette.metalLight,
                                Vec3(0.0f), Vec3(90.0f, 0.0f, 0.0f));
    auto tooth = Mesh::Cone(r * 0.12f, r * 0.2f, 6);
    for (int i = 0; i < 8; ++i) {
        // The teeth lie in the disc's own x-z plane, each yawed by its angle to point outwards:
        // Tooth_3 has a = 90 and sits at x = 1.05r. As children of the disc they turn with it.
        const float a = i * 45.0f;
        const float rad = a * Mathf::Deg2Rad;
        P::Shape(fmt::format("Tooth_{}", i + 1), disc->transform(), tooth, palette.metalDark,
                 Vec3(std::sin(rad) * r * 1.05f, 0.0f, std::cos(rad) * r * 1.05f), Vec3(90.0f, a, 0.0f));
    }
    P::Shape("Hub", blade->transform(), Mesh::Cylinder(r * 0.25f, 0.14f, 12), palette.metalDark, Vec3(0.0f),
             Vec3(90.0f, 0.0f, 0.0f));
    // Phase 0 starts at the left end, 0.5 in the middle; with a travel of 4, phase 0.25 gives x =
    // -1.
    blade->transform()->SetLocalPosition(Vec3(o.travel * (o.phase - 0.5f), r * 0.6f, 0.0f));
    auto* saw = root->AddComponent<ObstacleSawBehaviour>();
    saw->blade = blade;
    saw->disc = disc;
    saw->sfx = Sound("Sfx", root->transform(), SawClip(), kSawVolume);
    saw->radius = r;
    saw->travel = o.travel;
    saw->period = o.period;
    saw->phase = o.phase;
    return root;
}

// The root stands at the button, not at the layout position, and stays unrotated. That is why the
// wall's offset can be the plain difference of the two positions, and only the wall takes
// rotationY.
GameObject* LevelObstacles::ArrowWall(const LevelObject& o, int index, Transform* parent, const LevelPalette& palette) {
    // The button's trigger is the component's; the wall stands beside the track.
    GameObject* root = P::Child(fmt::format("ArrowWall_{}", index), parent, o.buttonPosition);
    P::AddBox(root, Vec3(o.size.x, 1.0f, o.size.y), Vec3(0.0f, 0.5f, 0.0f), true);
    // Pressing moves the button to its local y -0.93, which sinks its cap flush with the floor.
    constexpr float kCap = 0.12f, kTravel = 0.1f;
    // With the pressed height at -0.93 the button rests at -0.83. Subtracting restY from the cap's
    // offset cancels this, so the cap spans 0 to 0.12 above the floor at rest and its top drops to
    // 0.02 when pressed.
    const float restY = WallArrowsButtonBehaviour::kPressedY + kTravel;
    GameObject* button = P::Child("Button", root->transform(), Vec3(0.0f, restY, 0.0f));
    P::Shape("Cap", button->transform(), Mesh::Box(Vec3(o.size.x, kCap, o.size.y)), palette.button,
             Vec3(0.0f, kCap * 0.5f - restY, 0.0f));
    // For 5 arrows spaced 1.2 apart the wall is 7 long and the arrows sit at -2.4 to 2.4, leaving
    // 1.1 at each end.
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
        // Arrows start inside the stone: the wall reaches z = 0.5, the shaft 0.4 and the trigger
        // 0.45, so only the tip shows and the trigger stays within the wall until the arrow moves.
        GameObject* arrow = P::Child(fmt::format("Arrow_{}", i + 1), wall->transform(), Vec3(x, 1.0f, 0.0f));
        P::Draw(arrow, shaft, palette.wood);
        P::Shape("Tip", arrow->transform(), tip, palette.metalLight, Vec3(0.0f, 0.0f, 0.49f), Vec3(90.0f, 0.0f, 0.0f));
        P::AddBox(arrow, Vec3(0.16f, 0.16f, 0.9f), Vec3(0.0f), true);
        arrow->AddComponent<HazardBehaviour>();
        component->arrows.emplace_back(arrow);
    }
    return root;
}

// Fills in every option from the layout, so none of the defaults apply. Build has already scaled
// the root and named it Enemy; only the numbered name, the position and the heading are set here.
GameObject* LevelObstacles::Enemy(const LevelObject& o, int index, Transform* parent, const LevelPalette& palette) {
    LevelEnemies::Options options;
    options.weaponType = o.weaponType;
    options.superAggressive = o.superAggressive;
    options.attackPower = o.attackPower;
    options.range = o.range;
    options.scale = o.scale;
    EnemyBehaviour* enemy = LevelEnemies::Build(options, parent, palette);
    GameObject* root = enemy->gameObject();
    root->SetName(fmt::format("Enemy_{}", index));
    root->transform()->SetLocalPosition(o.position);
    if (o.rotationY != 0.0f) root->transform()->SetLocalEulerAngles(Vec3(0.0f, o.rotationY, 0.0f));
    return root;
}

}  // namespace kestrel
