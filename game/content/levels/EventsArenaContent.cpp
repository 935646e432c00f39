/*
 * Builds the events' arena from primitives as a template. MakeTemplate prepares the palette and
 * the enemy templates once; the build function it stores runs for each arena made and lays the
 * platform, spawn spots, border walls and fireworks under one root. The arena behaviour collects
 * the spots, enemies and show in its fields, and the run behaviour on the same root gets a pointer
 * to it. The fireworks follow a fixed table, so shells are added, moved or delayed there.
 */
#include "game/content/levels/EventsArenaContent.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/EventsDontDieArenaBehaviour.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/configs/WeaponType.h"
#include "game/content/levels/LevelEnemies.h"
#include "game/content/levels/LevelPalette.h"
#include "game/content/levels/LevelPieces.h"

namespace kestrel {

using P = LevelPieces;

namespace {

// One shell of the show: a burst of sparks in two colours that droop and fade.
struct Shell {
    // Local to the show's root, so the whole pattern moves with it.
    Vec3 offset;
    float delay;
    Color first, second;
};

// Ahead of the player, where the camera looks past them, each shell a little later.
constexpr Shell kShells[] = {
    {{0.0f, 1.2f, 6.0f}, 0.0f, {1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.45f, 0.1f, 1.0f}},
    {{-3.5f, 0.4f, 5.0f}, 0.3f, {0.35f, 0.8f, 1.0f, 1.0f}, {0.75f, 0.45f, 1.0f, 1.0f}},
    {{3.5f, 0.7f, 5.5f}, 0.6f, {1.0f, 0.35f, 0.55f, 1.0f}, {1.0f, 0.8f, 0.35f, 1.0f}},
    {{-1.8f, 2.0f, 8.0f}, 0.95f, {0.45f, 1.0f, 0.5f, 1.0f}, {1.0f, 1.0f, 0.6f, 1.0f}},
    {{2.2f, 1.8f, 8.5f}, 1.3f, {1.0f, 0.9f, 0.4f, 1.0f}, {0.4f, 0.85f, 1.0f, 1.0f}},
};

// All the sparks of a showing come from one burst: the steady rate is zero, and the particle limit
// equals the burst's size so that none is cut. With the table's longest delay of 1.3 and a
// lifetime of at most 1.6, the last sparks are gone about 2.9 seconds after the start.
void SetUpShell(ParticleSystem* effect, const Shell& shell) {
    ParticleMainSettings& main = effect->main();
    main.duration = 0.5f;
    main.loop = false;
    main.playOnAwake = false;
    main.startDelay = shell.delay;
    main.startLifetime = RandomRange(1.0f, 1.6f);
    main.startSpeed = RandomRange(4.0f, 6.5f);
    main.startSize = RandomRange(0.16f, 0.3f);
    main.startColor = RandomColor(shell.first, shell.second);
    main.gravityModifier = 0.35f;
    main.maxParticles = EventsArenaContent::kSparksPerShell;
    // Sparks already in the air stay where they are if the root moves; in local space they would
    // be dragged along.
    main.simulationSpace = ParticleSimulationSpace::World;
    effect->emission().rateOverTime = 0.0f;
    effect->emission().bursts = {ParticleBurst{0.0f, EventsArenaContent::kSparksPerShell, 1, 0.01f}};
    effect->shape().type = ParticleShapeType::Sphere;
    effect->shape().radius = 0.3f;
    effect->colorOverLifetime().enabled = true;
    // The keys run over a spark's life from 0 to 1: one living 1.5 seconds keeps its full colour
    // for 1.05 seconds and fades out over the last 0.45.
    effect->colorOverLifetime().color.keys = {{0.0f, Colors::White}, {0.7f, Colors::White}, {1.0f, Colors::Clear}};
    effect->sizeOverLifetime().enabled = true;
    effect->sizeOverLifetime().size.keys = {{0.0f, 0.6f}, {0.15f, 1.0f}, {1.0f, 0.2f}};
    // The sparks' storage is taken now, so a won game's show takes none.
    effect->Emit(1);
    // The spark emitted above must not be left to show in a newly built arena.
    effect->Clear(false);
}

// The show played over the player on a won game: the root and its shells, made once with the
// arena and played again as they are.
ParticleSystem* BuildFireworks(Transform* arena) {
    GameObject* root = P::Child("Fireworks", arena, Vec3(0.0f, EventsArenaContent::kFireworksHeight, 0.0f));
    // The root only carries the show to the player; its shells burst.
    auto* show = root->AddComponent<ParticleSystem>();
    show->main().loop = false;
    show->main().playOnAwake = false;
    show->main().duration = 0.5f;
    show->main().maxParticles = 0;
    show->emission().enabled = false;
    for (std::size_t i = 0; i < std::size(kShells); ++i) {
        GameObject* shell = P::Child("Shell_" + std::to_string(i), root->transform(), kShells[i].offset);
        SetUpShell(shell->AddComponent<ParticleSystem>(), kShells[i]);
    }
    return show;
}

}  // namespace

Template<Transform> EventsArenaContent::MakeTemplate() {
    Template<Transform> t;
    t.name = "EventsArena";
    std::shared_ptr<const LevelPalette> palette = LevelPalette::Create();
    std::vector<std::shared_ptr<const Template<EnemyBehaviour>>> enemies;
    for (WeaponType weapon : {WeaponType::Shuriken, WeaponType::Dagger, WeaponType::Bow, WeaponType::Hammer})
        enemies.push_back(LevelEnemies::MakeTemplate(weapon));
    // Captured by value, the shared pointers keep the palette and enemy templates alive as long as
    // this function, and repeated builds share them.
    t.build = [palette, enemies](Transform* parent) {
        GameObject* root = P::Child("EventsArena", parent, Vec3(0.0f, 0.0f, kForward));
        // One metre thick and centred half a metre down, so its top lies at height 0, where the
        // spots stand. Each side is 2 * 13 + 4 = 30 metres.
        P::SolidBox("Platform", root->transform(), Vec3(0.0f, -0.5f, 0.0f),
                    Vec3(2.0f * kRadius + 4.0f, 1.0f, 2.0f * kRadius + 4.0f), palette->ground);
        auto* arena = root->AddComponent<EventsDontDieArenaBehaviour>();
        GameObject* spawns = P::Child("Spawns", root->transform());
        constexpr float kTurn = 6.2831853f / kSpawnPoints;
        for (int i = 0; i < kSpawnPoints; ++i) {
            const float a = kTurn * static_cast<float>(i);
            const Vec3 at(std::sin(a) * kRadius, 0.0f, std::cos(a) * kRadius);
            // The angle is turned into degrees, and the added half turn points the spot back at
            // the centre: spot 2 stands at x = 13 with a yaw of 270.
            GameObject* spot = P::Child("Spot_" + std::to_string(i), spawns->transform(), at, a * 57.29578f + 180.0f);
            arena->respawnSpots.push_back(spot->transform());
            // The wall shares its spot's bearing but stands 2.5 metres further out, at 15.5,
            // leaving room behind a spawned enemy.
            const Vec3 wall(std::sin(a) * (kRadius + 2.5f), 0.5f, std::cos(a) * (kRadius + 2.5f));
            GameObject* border = P::SolidBox("Border_" + std::to_string(i), root->transform(), wall,
                                             Vec3(10.0f, 1.0f, 0.6f), palette->arenaWall);
            border->transform()->SetLocalEulerAngles(Vec3(0.0f, a * 57.29578f, 0.0f));
        }
        for (const auto& enemy : enemies) arena->enemyTemplates.push_back(*enemy);
        arena->fireworks = BuildFireworks(root->transform());
        auto* run = root->AddComponent<EventsRunBehaviour>();
        run->arena = arena;
        return root->transform();
    };
    return t;
}

}  // namespace kestrel
