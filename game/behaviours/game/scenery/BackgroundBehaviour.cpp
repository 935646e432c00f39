/*
 * Dresses the scenery around a level from one colour theme. SetBackground gathers the ground
 * pieces, steps their heights apart and paints them, then makes three materials from the theme and
 * hands them to the scenery group its type selects. Scenery is painted by marker component, so a
 * renderer is reached only if its object carries the matching marker. Sand levels also grow palms
 * along the ground, and these must exist before painting. The palms placed are the only state kept
 * between calls.
 */
#include "game/behaviours/game/scenery/BackgroundBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/behaviours/game/level/GroundBehaviour.h"
#include "game/behaviours/game/scenery/BgCityBehaviour.h"
#include "game/behaviours/game/scenery/BgMountainsBehaviour.h"
#include "game/behaviours/game/scenery/BgPalmBehaviour.h"
#include "game/behaviours/game/scenery/BgPinesBehaviour.h"
#include "game/behaviours/game/scenery/BgSandBehaviour.h"
#include "game/behaviours/game/scenery/BgSkyscraperBehaviour.h"
#include "game/behaviours/game/scenery/BgWaterBehaviour.h"
#include "game/behaviours/game/scenery/ThemeMaterials.h"
#include "game/configs/ColorThemeConfigs.h"

namespace kestrel {

namespace {

// Dereferences every entry, so nulls have to be removed beforehand. The sort is stable: pieces at
// the same z keep the order they were collected in, and with it their height step.
void SortByZ(std::vector<Transform*>& pieces) {
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Transform* a, const Transform* b) { return a->position().z < b->position().z; });
}

}  // namespace

void BackgroundBehaviour::SetBackground(const ColorThemeConfig& config, GameObject* levelContent) {
    gameObject()->SetActive(true);

    // FixZFighting receives a copy, so this list stays in collection order and PlacePalms has to
    // sort again for itself.
    std::vector<Transform*> grounds = CollectGrounds(levelContent);
    FixZFighting(grounds);
    auto platform = ThemeMaterials::Make(config.platformMaterial, config.name + " platform");
    platform->SetLook(SurfaceLook::Ground);
    PaintGrounds(levelContent, platform);

    auto m1 = ThemeMaterials::Make(config.material1, config.name + " 1");
    auto m2 = ThemeMaterials::Make(config.material2, config.name + " 2");
    auto m3 = ThemeMaterials::Make(config.material3, config.name + " 3");
    // There is no default case: a type outside these four leaves the groups switched as they were.
    switch (config.type) {
        case BackgroundType::Water:
            ShowOnly(water.Get());
            m1->SetLook(SurfaceLook::Water);
            Paint<BgWaterBehaviour>(m1, m1);
            break;
        case BackgroundType::Mountains:
            ShowOnly(mountains.Get());
            Paint<BgMountainsBehaviour>(m1, nullptr);
            Paint<BgPinesBehaviour>(m2, m3);
            break;
        case BackgroundType::Sand:
            ShowOnly(sand.Get());
            // Comes before painting, because Paint searches the children of this object and the
            // new palms hang under the sand group.
            PlacePalms(grounds);
            Paint<BgSandBehaviour>(m1, nullptr);
            Paint<BgPalmBehaviour>(m2, m3);
            break;
        case BackgroundType::City:
            ShowOnly(city.Get());
            Paint<BgCityBehaviour>(m1, m2);
            Paint<BgSkyscraperBehaviour>(m3, nullptr);
            break;
    }
}

void BackgroundBehaviour::HideBackground() { gameObject()->SetActive(false); }

void BackgroundBehaviour::FixZFighting(std::vector<Transform*> grounds) {
    std::erase(grounds, nullptr);
    SortByZ(grounds);
    for (std::size_t i = 0; i < grounds.size(); ++i) {
        Vec3 p = grounds[i]->position();
        // The piece with the lowest z stays where it is; the third one, i = 2, drops by 0.002.
        p.y -= kZFightingStep * static_cast<float>(i);
        grounds[i]->SetPosition(p);
    }
}

std::vector<Transform*> BackgroundBehaviour::CollectGrounds(GameObject* levelContent) {
    std::vector<Transform*> out;
    if (levelContent == nullptr) return out;
    for (GroundBehaviour* ground : levelContent->GetComponentsInChildren<GroundBehaviour>()) {
        out.push_back(ground->transform());
    }
    return out;
}

void BackgroundBehaviour::PaintGrounds(GameObject* levelContent, const std::shared_ptr<Material>& material) {
    if (levelContent == nullptr) return;
    for (GroundBehaviour* ground : levelContent->GetComponentsInChildren<GroundBehaviour>()) {
        ground->ApplyMaterial(material);
    }
}

void BackgroundBehaviour::ShowOnly(GameObject* group) {
    for (GameObject* g : {water.Get(), mountains.Get(), sand.Get(), city.Get()}) {
        // Compares by pointer, so a null group switches off all the groups that are set.
        if (g != nullptr) g->SetActive(g == group);
    }
}

void BackgroundBehaviour::PlacePalms(std::vector<Transform*> grounds) {
    ClearPalms();
    if (sand == nullptr || !palmTemplate) return;
    SortByZ(grounds);
    // Pieces with any turn about y are dropped before counting, so index 0 below is the first
    // straight piece, not simply the first piece. With one straight piece or none, no palm is
    // placed.
    std::erase_if(grounds, [](const Transform* t) { return t->localEulerAngles().y != 0.0f; });
    // The first straight piece is the start, where the camera looks from: no palm there.
    for (std::size_t i = 1; i < grounds.size(); ++i) {
        const Vec3 piece = grounds[i]->position();
        Transform* palm = Instantiate(palmTemplate, sand->transform());
        if (palm == nullptr) continue;
        const bool right = Random::value() > 0.5f;
        const float offset = Random::Range(kPalmMinOffset, kPalmMaxOffset);
        // A piece at x = 2 with an offset of 8 puts its palm at 10 or at -6.
        const float x = right ? piece.x + offset : piece.x - offset;
        // Height is kept from the fresh copy; only x and z follow the ground piece.
        palm->SetPosition(Vec3(x, palm->position().y, piece.z));
        palm->SetEulerAngles(Vec3(0.0f, static_cast<float>(Random::Range(0, 90)), 0.0f));
        _palms.emplace_back(palm);
    }
}

void BackgroundBehaviour::ClearPalms() {
    for (const Ref<Transform>& palm : _palms) {
        if (palm != nullptr) Object::Destroy(palm->gameObject());
    }
    _palms.clear();
}

template <class Marker>
void BackgroundBehaviour::Paint(const std::shared_ptr<Material>& slot0, const std::shared_ptr<Material>& slot1) {
    for (Marker* marker : gameObject()->GetComponentsInChildren<Marker>(true)) {
        Renderer* renderer = marker->template GetComponent<Renderer>();
        if (renderer == nullptr) continue;
        renderer->SetSharedMaterial(slot0, 0);
        // A null slot1 means the second slot keeps the material it has, as for mountains, sand and
        // skyscrapers. The first slot has no such exception.
        if (slot1 != nullptr) renderer->SetSharedMaterial(slot1, 1);
    }
}

}  // namespace kestrel
