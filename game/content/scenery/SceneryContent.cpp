/*
 * Builds the scenery around a level as a tree of mesh objects: a root with four groups, of which
 * Water alone is left switched on. Build makes the root and the groups, then hands each group to a
 * filler that walks along z in fixed steps and places its pieces through Piece. The mountain, sand
 * and city fillers draw from one shared Layout in that order, so an extra draw in one of them
 * moves the pieces of those after it. Palms are not placed here; they leave as a template on the
 * root's behaviour.
 */
#include "game/content/scenery/SceneryContent.h"

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/game/scenery/BackgroundBehaviour.h"
#include "game/behaviours/game/scenery/BgCityBehaviour.h"
#include "game/behaviours/game/scenery/BgMountainsBehaviour.h"
#include "game/behaviours/game/scenery/BgPalmBehaviour.h"
#include "game/behaviours/game/scenery/BgPinesBehaviour.h"
#include "game/behaviours/game/scenery/BgSandBehaviour.h"
#include "game/behaviours/game/scenery/BgSkyscraperBehaviour.h"
#include "game/behaviours/game/scenery/BgWaterBehaviour.h"
#include "game/content/scenery/SceneryMeshes.h"

namespace kestrel {

namespace {

// The layout is the same in every game: its own small generator, apart from the game's.
class Layout {
public:
    // Steps a 64-bit linear congruential generator, relying on unsigned multiplication to wrap,
    // and maps the result onto lo to hi, both ends included. Each call uses up one step, so adding
    // or removing a call shifts the values later calls get.
    float Range(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The top 24 bits are used because the low bits of such a generator repeat in short
        // cycles, and 24 bits fit a float exactly. A unit of 0.5 makes Range(14, 30) return 22.
        const float unit = static_cast<float>((state_ >> 40) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
        return lo + (hi - lo) * unit;
    }

private:
    std::uint64_t state_ = 0x5EED5CE7E4ull;
};

// Track sides are mirrored: side -1 is left, +1 right.
constexpr float kSides[] = {-1.0f, 1.0f};

// Position and scale are local to the parent and yaw is in degrees. The materials go to the mesh's
// slots in order, so a mesh with two submeshes takes two entries.
template <class Marker>
GameObject* Piece(const std::string& name, Transform* parent, std::shared_ptr<const Mesh> mesh,
                  std::vector<std::shared_ptr<Material>> materials, const Vec3& position, const Vec3& scale,
                  float yaw = 0.0f) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
    auto* renderer = go->AddComponent<MeshRenderer>(std::move(mesh));
    renderer->SetSharedMaterials(std::move(materials));
    renderer->SetCastShadows(false);
    go->AddComponent<Marker>();
    return go;
}

GameObject* Group(const char* name, Transform* parent) { return GameObject::Create(name, parent); }

void BuildWater(Transform* group) {
    auto surface = Material::Create("Water", Color(0.20f, 0.55f, 0.85f, 1.0f));
    constexpr float tile = 120.0f;
    int i = 0;
    // Tiles start at z -60, 60, 180, 300 and 420. The last one runs on to 540, past kFarZ, so the
    // water has no gap at the far end.
    for (float z = SceneryContent::kNearZ; z < SceneryContent::kFarZ; z += tile, ++i) {
        Piece<BgWaterBehaviour>(fmt::format("WaterSurface{}", i), group, Mesh::Plane(tile + 20.0f, tile, 1),
                                {surface, surface}, Vec3(-8.0f, -1.2f, z + tile * 0.5f), Vec3(1.0f));
    }
}

void BuildMountains(Transform* group, Layout& layout) {
    auto rock = Material::Create("Rock", Color(0.45f, 0.42f, 0.40f, 1.0f));
    auto needles = Material::Create("Needles", Color(0.15f, 0.45f, 0.25f, 1.0f));
    auto trunk = Material::Create("Trunk", Color(0.40f, 0.26f, 0.15f, 1.0f));
    const float length = SceneryContent::kFarZ - SceneryContent::kNearZ;
    Piece<BgMountainsBehaviour>("Valley", group, Mesh::Plane(160.0f, length, 1), {rock},
                                Vec3(0.0f, -2.0f, SceneryContent::kNearZ + length * 0.5f), Vec3(1.0f));
    int n = 0;
    // 18 rows of 30 m fill the 540 m, one mountain on each side per row.
    for (float z = SceneryContent::kNearZ; z < SceneryContent::kFarZ; z += 30.0f) {
        for (float side : kSides) {
            const float height = layout.Range(14.0f, 30.0f);
            const float radius = layout.Range(9.0f, 15.0f);
            // The unit cone has radius 0.5 and height 1, so the doubled radius in the scale gives
            // the drawn radius. Lifting it by half its height puts the base on the valley floor at
            // y -2. The widest at its nearest reaches x 26 - 15 = 11, outside the clear strip.
            Piece<BgMountainsBehaviour>(
                fmt::format("Mountain{}", n++), group, Mesh::Cone(0.5f, 1.0f, 12), {rock},
                Vec3(side * layout.Range(26.0f, 40.0f), height * 0.5f - 2.0f, z + layout.Range(-8.0f, 8.0f)),
                Vec3(radius * 2.0f, height, radius * 2.0f), layout.Range(0.0f, 90.0f));
        }
    }
    n = 0;
    for (float z = SceneryContent::kNearZ; z < SceneryContent::kFarZ; z += 14.0f) {
        for (float side : kSides) {
            const float size = layout.Range(0.8f, 1.3f);
            // The pine mesh stands on its origin, so it needs no lift. Its lowest cone has radius
            // 1.6: at size 1.3 and x 10.5 the needles end near 8.4, just outside the 8 m strip.
            // Raising the size or lowering the nearest x would cross it.
            Piece<BgPinesBehaviour>(fmt::format("Pine{}", n++), group, SceneryMeshes::Pine(), {needles, trunk},
                                    Vec3(side * layout.Range(10.5f, 17.0f), -2.0f, z + layout.Range(-5.0f, 5.0f)),
                                    Vec3(size), layout.Range(0.0f, 360.0f));
        }
    }
}

void BuildSand(Transform* group, Layout& layout) {
    auto sand = Material::Create("Sand", Color(0.93f, 0.80f, 0.55f, 1.0f));
    const float length = SceneryContent::kFarZ - SceneryContent::kNearZ;
    Piece<BgSandBehaviour>("Desert", group, Mesh::Plane(160.0f, length, 1), {sand},
                           Vec3(0.0f, -1.5f, SceneryContent::kNearZ + length * 0.5f), Vec3(1.0f));
    int n = 0;
    for (float z = SceneryContent::kNearZ; z < SceneryContent::kFarZ; z += 24.0f) {
        for (float side : kSides) {
            const float radius = layout.Range(5.0f, 10.0f);
            // The sphere's centre lies at the desert's height, so half of each dune is buried. At
            // radius 10 and x 18 its edge touches x 8; turning it adds no width, since the z
            // radius is the smaller one (0.8 of the x radius).
            Piece<BgSandBehaviour>(fmt::format("Dune{}", n++), group, Mesh::Sphere(0.5f, 16, 8), {sand},
                                   Vec3(side * layout.Range(18.0f, 32.0f), -1.5f, z + layout.Range(-6.0f, 6.0f)),
                                   Vec3(radius * 2.0f, layout.Range(3.0f, 7.0f), radius * 1.6f),
                                   layout.Range(0.0f, 90.0f));
        }
    }
}

void BuildCity(Transform* group, Layout& layout) {
    auto walls = Material::Create("Walls", Color(0.80f, 0.78f, 0.74f, 1.0f));
    auto roofs = Material::Create("Roofs", Color(0.55f, 0.32f, 0.28f, 1.0f));
    auto glass = Material::Create("Glass", Color(0.45f, 0.60f, 0.75f, 1.0f));
    const float length = SceneryContent::kFarZ - SceneryContent::kNearZ;
    Piece<BgCityBehaviour>("Streets", group, Mesh::Plane(160.0f, length, 1), {walls, roofs},
                           Vec3(0.0f, -2.0f, SceneryContent::kNearZ + length * 0.5f), Vec3(1.0f));
    int n = 0;
    for (float z = SceneryContent::kNearZ; z < SceneryContent::kFarZ; z += 16.0f) {
        for (float side : kSides) {
            // Blocks get no jitter along z: with a depth of up to 12 m in a 16 m step,
            // neighbouring walls stay at least 4 m apart.
            const Vec3 size(layout.Range(4.0f, 6.0f), layout.Range(4.0f, 10.0f), layout.Range(8.0f, 12.0f));
            Piece<BgCityBehaviour>(fmt::format("Block{}", n++), group, SceneryMeshes::CityBlock(), {walls, roofs},
                                   Vec3(side * layout.Range(11.0f, 14.0f), -2.0f, z), size);
        }
    }
    n = 0;
    for (float z = SceneryContent::kNearZ; z < SceneryContent::kFarZ; z += 28.0f) {
        for (float side : kSides) {
            const float height = layout.Range(25.0f, 60.0f);
            const float width = layout.Range(7.0f, 12.0f);
            // Unlike the block mesh, the box is centred on its origin, hence the lift by half the
            // height: a 40 m tower sits at y 18 and spans -2 to 38.
            Piece<BgSkyscraperBehaviour>(
                fmt::format("Skyscraper{}", n++), group, Mesh::Box(Vec3(1.0f)), {glass},
                Vec3(side * layout.Range(19.0f, 30.0f), height * 0.5f - 2.0f, z + layout.Range(-6.0f, 6.0f)),
                Vec3(width, height, width));
        }
    }
}

Template<Transform> PalmTemplate() {
    Template<Transform> t;
    t.name = "Palm";
    // Materials are engine objects: made per scene, never kept across engines.
    auto leaves = Material::Create("PalmLeaves", Color(0.2f, 0.6f, 0.2f, 1.0f));
    auto trunk = Material::Create("PalmTrunk", Color(0.55f, 0.40f, 0.25f, 1.0f));
    // The lambda holds both materials by shared pointer, so all palms made from one template share
    // them. The palm's height of -1.5 matches the desert plane.
    t.build = [leaves, trunk](Transform* parent) {
        GameObject* palm = Piece<BgPalmBehaviour>("Palm", parent, SceneryMeshes::Palm(), {leaves, trunk},
                                                  Vec3(0.0f, -1.5f, 0.0f), Vec3(1.0f));
        return palm->transform();
    };
    return t;
}

}  // namespace

BackgroundBehaviour* SceneryContent::Build(Transform* parent) {
    Engine::ConstructionScope scope;
    Layout layout;
    GameObject* root = GameObject::Create("Background", parent);
    auto* background = root->AddComponent<BackgroundBehaviour>();
    GameObject* water = Group("Water", root->transform());
    GameObject* mountains = Group("Mountains", root->transform());
    GameObject* sand = Group("Sand", root->transform());
    GameObject* city = Group("City", root->transform());
    BuildWater(water->transform());
    BuildMountains(mountains->transform(), layout);
    BuildSand(sand->transform(), layout);
    BuildCity(city->transform(), layout);
    // The groups are switched off after they are filled. Water stays on, which makes it the
    // scenery shown until another group is chosen.
    mountains->SetActive(false);
    sand->SetActive(false);
    city->SetActive(false);
    background->water = water;
    background->mountains = mountains;
    background->sand = sand;
    background->city = city;
    background->palmTemplate = PalmTemplate();
    return background;
}

}  // namespace kestrel
