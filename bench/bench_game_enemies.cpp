// One Tick of a classic level in a fight: the largest level's content with 60 live enemies
// (fifteen of each weapon) and 30 projectiles in flight, the character standing on a pillar in
// the middle of the track, where the hazards are cleared so that every enemy stays alive.
// Goal: under 1 ms.
//   BM_LevelTick: the enemies stand along the whole track as a level places them; those near
//   the character notice it and fight.
//   BM_CrowdTick: all 60 hunt the character from the start, packed round its pillar, so that
//   every enemy's range overlaps most of the others (the worst case for the trigger pairs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/Services.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/enemies/ShurikenBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"
#include "game/behaviours/game/level/ObstacleHammerBehaviour.h"
#include "game/behaviours/game/level/ObstacleSawBehaviour.h"
#include "game/behaviours/game/level/TrapBehaviour.h"
#include "game/behaviours/game/level/WallArrowsButtonBehaviour.h"
#include "game/configs/levels/ClassicLevels.h"
#include "game/configs/levels/LevelLayoutLoader.h"
#include "game/content/BootstrapScene.h"
#include "game/content/character/CharacterContent.h"
#include "game/content/levels/LevelContent.h"
#include "game/content/levels/LevelEnemies.h"
#include "game/content/levels/LevelPalette.h"
#include "game/content/levels/LevelScenes.h"
#include "game/managers/GameProcessState.h"

namespace kestrel {
namespace {

constexpr int kEnemies = 60;
constexpr int kProjectiles = 30;

int LargestLevel() {
    int best = 1;
    std::uintmax_t size = 0;
    for (int n = 1; n <= ClassicLevels::kCount; ++n) {
        std::error_code error;
        const std::uintmax_t s = std::filesystem::file_size(LevelLayoutLoader::Path(n), error);
        if (!error && s > size) {
            size = s;
            best = n;
        }
    }
    return best;
}

struct Fight {
    std::unique_ptr<Engine> engine;
    std::shared_ptr<const Template<Transform>> level;
    std::shared_ptr<const LevelPalette> palette;
    CharacterBehaviour* character = nullptr;
    std::vector<Ref<EnemyBehaviour>> enemies;
    std::vector<Ref<ShurikenBehaviour>> projectiles;
    bool ok = false;

    explicit Fight(bool crowd) {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        engine = std::make_unique<Engine>(7);
        Services::Install(std::make_unique<LocalHaptics>());
        engine->Module<GameProcessState>().numberOfGamesStarted = 1;
        BootstrapScene::CreateGameManager();
        engine->TickFrames(1);

        auto loaded = LevelLayoutLoader::Load(LargestLevel());
        if (!loaded) return;
        const LevelLayout layout = std::move(loaded).value();
        level = LevelContent::MakeTemplate(std::make_shared<const LevelLayout>(layout));
        palette = LevelPalette::Create();
        GameObject* container = GameObject::Create("LevelContentContainer");
        Transform* content = Instantiate(*level, container->transform());
        // The level's own enemies give way to the fight's.
        Transform* group = content->Find(LevelContent::kEnemies);
        if (group == nullptr) return;
        for (std::size_t i = 0; i < group->childCount(); ++i) Object::Destroy(group->GetChild(i)->gameObject());

        // A fight in the middle of the track, round a pillar the character stands on: the
        // melee enemies keep closing in, the throwers aim from their range. The hazards on that
        // stretch are cleared so that every enemy stays alive; the rest of the level runs on.
        const Vec3 centre(0.0f, 0.0f, layout.length * 0.5f);
        if (Transform* obstacles = content->Find(LevelContent::kObstacles)) {
            for (std::size_t i = 0; i < obstacles->childCount(); ++i) {
                GameObject* o = obstacles->GetChild(i)->gameObject();
                const bool hazard = o->GetComponent<TrapBehaviour>() != nullptr ||
                                    o->GetComponent<ObstacleHammerBehaviour>() != nullptr ||
                                    o->GetComponent<ObstacleSawBehaviour>() != nullptr ||
                                    o->GetComponent<WallArrowsButtonBehaviour>() != nullptr;
                if (hazard && std::abs(o->transform()->position().z - centre.z) < 25.0f) Object::Destroy(o);
            }
        }
        // The cleared objects go at the end of a frame.
        engine->TickFrames(1);
        {
            Engine::ConstructionScope scope;
            GameObject* pillar = GameObject::Create("Pillar", content);
            pillar->transform()->SetPosition(centre + Vec3(0.0f, 1.5f, 0.0f));
            pillar->AddComponent<BoxCollider>()->SetSize(Vec3(1.0f, 3.0f, 1.0f));
        }
        character = CharacterContent::Build(nullptr);
        character->transform()->SetPosition(centre + Vec3(0.0f, 3.0f, 0.0f));
        const WeaponType weapons[] = {WeaponType::Dagger, WeaponType::Hammer, WeaponType::Shuriken, WeaponType::Bow};
        const float halfWidth = layout.trackWidth * 0.5f - 1.0f;
        std::vector<Vec3> hazards;
        for (Transform* t : {content->Find(LevelContent::kObstacles)}) {
            for (std::size_t i = 0; t != nullptr && i < t->childCount(); ++i) {
                GameObject* o = t->GetChild(i)->gameObject();
                if (!o->IsDestroyPending() && o->GetComponent<ObstacleBehaviour>() == nullptr &&
                    o->transform()->childCount() > 0 && o->name().rfind("Wall", 0) != 0)
                    hazards.push_back(o->transform()->position());
            }
        }
        for (int i = 0; i < kEnemies; ++i) {
            Engine::ConstructionScope scope;
            LevelEnemies::Options options;
            options.weaponType = weapons[i % 4];
            options.superAggressive = crowd;
            // The ranges the shipped levels give each weapon.
            options.range = options.weaponType == WeaponType::Bow        ? 10.0f
                            : options.weaponType == WeaponType::Shuriken ? 8.0f
                                                                         : 4.5f;
            EnemyBehaviour* enemy = LevelEnemies::Build(options, group, *palette);
            const float x = -halfWidth + halfWidth * 0.5f * static_cast<float>(i % 5);
            Vec3 at;
            if (crowd) {
                // Five abreast, six rows on either side of the pillar.
                const int row = i / 5;
                const float z = (2.0f + 1.5f * static_cast<float>(row % 6)) * (row < 6 ? -1.0f : 1.0f);
                at = centre + Vec3(x, 0.0f, z);
            } else {
                // Evenly down the track, clear of the hazards (which would kill them).
                at = Vec3(x, 0.0f, 20.0f + (layout.length - 40.0f) * static_cast<float>(i) / (kEnemies - 1));
                for (bool clear = false; !clear;) {
                    clear = true;
                    for (const Vec3& h : hazards) {
                        if (std::abs(h.z - at.z) < 3.5f) {
                            at.z = h.z + 3.5f;
                            clear = false;
                        }
                    }
                }
                if (std::abs(at.z - centre.z) < 1.5f) at.z = centre.z - 2.0f;
            }
            enemy->transform()->SetPosition(at);
            // The throwers hold their fire: the projectiles in flight are counted out below.
            enemy->SetShotDelay(1e6f);
            enemies.emplace_back(enemy);
        }
        // Thirty projectiles on their way out of the fight, level at the slot's height.
        const Template<ShurikenBehaviour> shuriken = LevelEnemies::ProjectileTemplate(WeaponType::Shuriken, *palette);
        const Template<ShurikenBehaviour> arrow = LevelEnemies::ProjectileTemplate(WeaponType::Bow, *palette);
        for (int i = 0; i < kProjectiles; ++i) {
            ShurikenBehaviour* p = Instantiate(i % 2 == 0 ? shuriken : arrow, nullptr);
            const Vec3 start = centre + Vec3(-halfWidth + 0.5f * static_cast<float>(i % 10), 1.1f, -14.0f - i * 0.3f);
            p->transform()->SetPosition(start);
            p->transform()->SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
            const Vec3 axis = i % 2 == 0 ? Vec3(0.0f, 360.0f, 0.0f) : Vec3(0.0f, 0.0f, 360.0f);
            Tweens::LocalRotate(p->GetComponentInChildren<MeshRenderer>()->transform(), axis,
                                EnemyBehaviour::kProjectileSpinSeconds, RotateMode::LocalAxisAdd)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart);
            // Slow enough to stay in flight for the whole measurement.
            Tweens::Move(p->transform(), start + Vec3(0.0f, 0.0f, -40.0f), 600.0f).SetEase(Ease::OutSine);
            projectiles.emplace_back(p);
        }
        engine->TickFrames(30);
        ok = true;
    }
    ~Fight() {
        engine.reset();
        Services::Reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }
    int Alive() const {
        int n = 0;
        for (const auto& e : enemies) n += e && !e->IsDead();
        return n;
    }
    int Fighting() const {
        int n = 0;
        for (const auto& e : enemies) n += e && !e->IsDead() && e->target() != nullptr;
        return n;
    }
    int InFlight() const {
        int n = 0;
        for (const auto& p : projectiles) n += static_cast<bool>(p);
        return n;
    }
};

void RunFight(benchmark::State& state, bool crowd) {
    Fight fight(crowd);
    if (!fight.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (auto _ : state) fight.engine->Tick(1.0f / 60.0f);
    // Checks that the fight really was on while measured.
    state.counters["enemies_alive"] = fight.Alive();
    state.counters["enemies_fighting"] = fight.Fighting();
    state.counters["projectiles_in_flight"] = fight.InFlight();
    state.counters["character_alive"] = fight.character->IsDead() ? 0 : 1;
}

void BM_LevelTick(benchmark::State& state) { RunFight(state, false); }
BENCHMARK(BM_LevelTick)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void BM_CrowdTick(benchmark::State& state) { RunFight(state, true); }
BENCHMARK(BM_CrowdTick)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel

BENCHMARK_MAIN();
