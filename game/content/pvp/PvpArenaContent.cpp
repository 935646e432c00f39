/*
 * Builds the round PvP arena in code: platform, wall, fences, finish, countdown, coins and rivals.
 * MakeTemplate wraps Build, and Build creates the root with its PvpArenaBehaviour first, then
 * stores in that behaviour the parts it will need as the helpers return them. Everything is placed
 * around kCenter, with the entrance towards -z and the finish towards +z. The wall's gaps, the
 * fences and the finish share kGapHalfWidth and kRadius, so they keep fitting together when either
 * changes.
 */
#include "game/content/pvp/PvpArenaContent.h"

#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/game/level/FinishTriggerBehaviour.h"
#include "game/behaviours/game/level/RestPointBehaviour.h"
#include "game/behaviours/game/pvp/NamePlatesBehaviour.h"
#include "game/behaviours/game/pvp/PvpArenaBehaviour.h"
#include "game/behaviours/game/pvp/PvpArenaCenterBehaviour.h"
#include "game/content/character/CharacterContent.h"
#include "game/content/levels/LevelPieces.h"
#include "game/utils/UiFactory.h"

namespace kestrel {
namespace {

using P = LevelPieces;

constexpr float kPi = 3.14159265f;
constexpr int kCountdownOrder = 25;
constexpr float kWallHeight = 1.2f;
// Half the width of both openings, in x. The wall's cut-off, the fences, the blocking collider,
// the finish and the entrance floor are all sized from it.
constexpr float kGapHalfWidth = 2.5f;
// Also the height at which the ring's coins float, written there as 0.6, so their triggers just
// reach down to the floor.
constexpr float kPickupRadius = 0.6f;

// The rivals' family: red-magenta to purple, darker than the player.
constexpr Color kBotSkin{0.55f, 0.2f, 0.45f, 1.0f};
constexpr Color kBotUnderwear{0.45f, 0.08f, 0.3f, 1.0f};
constexpr Color kBotPlate{0.42f, 0.06f, 0.32f, 0.85f};
constexpr Color kCoinGold{1.0f, 0.78f, 0.18f, 1.0f};

// Adds a moved copy of a mesh as a further submesh. The mesh needs as many normals and uvs as
// positions, or the arrays would no longer line up for the meshes that follow.
void Append(MeshData& data, const Mesh& mesh, const Vec3& offset) {
    // Taken before any vertex is added, as it shifts the new indices past the old vertices. After
    // 100 vertices, the new mesh's index 0 is stored as 100.
    const auto base = static_cast<std::uint32_t>(data.positions.size());
    const auto start = static_cast<std::uint32_t>(data.indices.size());
    for (const Vec3& p : mesh.positions()) data.positions.push_back(p + offset);
    // Normals need no offset, because moving a mesh does not turn it.
    for (const Vec3& n : mesh.normals()) data.normals.push_back(n);
    for (const Vec2& uv : mesh.uvs()) data.uvs.push_back(uv);
    for (std::uint32_t i : mesh.indices()) data.indices.push_back(base + i);
    data.submeshes.push_back({start, static_cast<std::uint32_t>(mesh.indices().size())});
}

// The floor in two materials: the disc and a ring painted round its edge.
std::shared_ptr<const Mesh> PlatformMesh() {
    // Built on the first call and then shared by every arena, since the shape does not depend on
    // anything passed in.
    static const std::shared_ptr<const Mesh> mesh = [] {
        MeshData data;
        // A height of 0.4 centred at -0.2 puts the top at 0, level with the floor collider that
        // Build adds.
        Append(data, *Mesh::Cylinder(PvpArenaContent::kRadius, 0.4f, 48), Vec3(0.0f, -0.2f, 0.0f));
        // A thin disc of 0.45 times the radius, lying on the floor from 0 to 0.02. Being its own
        // submesh, it can take a material different from the floor's.
        Append(data, *Mesh::Cylinder(PvpArenaContent::kRadius * 0.45f, 0.02f, 48), Vec3(0.0f, 0.01f, 0.0f));
        return Mesh::Create("PvpPlatform", std::move(data));
    }();
    return mesh;
}

ParticleSystem* Fireworks(Transform* parent, const Vec3& at) {
    GameObject* go = P::Child("Fireworks", parent, at);
    auto* effect = go->AddComponent<ParticleSystem>();
    ParticleMainSettings& main = effect->main();
    main.duration = 2.0f;
    main.loop = false;
    // The effect waits until it is started by code and, with looping off, ends by itself.
    main.playOnAwake = false;
    main.startLifetime = RandomRange(1.0f, 1.8f);
    main.startSpeed = RandomRange(5.0f, 9.0f);
    main.startSize = RandomRange(0.2f, 0.4f);
    main.startColor = RandomColor(Color(1.0f, 0.85f, 0.2f, 1.0f), Color(0.3f, 0.8f, 1.0f, 1.0f));
    main.simulationSpace = ParticleSimulationSpace::World;
    effect->emission().rateOverTime = 0.0f;
    effect->emission().bursts = {ParticleBurst{0.0f, 80, 3, 0.5f}};
    effect->shape().type = ParticleShapeType::Sphere;
    effect->shape().radius = 1.0f;
    effect->sizeOverLifetime().enabled = true;
    effect->sizeOverLifetime().size.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    return effect;
}

GameObject* Coin(const std::string& name, Transform* parent, const Vec3& at, const std::shared_ptr<Material>& gold) {
    GameObject* coin = P::Child(name, parent, at);
    // The cylinder's flat faces point along y, so a quarter turn about x stands the coin on its
    // edge.
    coin->transform()->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    P::Draw(coin, Mesh::Cylinder(0.32f, 0.08f, 20), gold);
    // The trigger is nearly twice as wide as the drawn disc of 0.32, so a coin is picked up by
    // passing close to it. Being a sphere, it is not affected by the turn above.
    P::AddSphere(coin, kPickupRadius, Vec3(0.0f), true);
    coin->AddComponent<CoinBehaviour>();
    return coin;
}

// The low wall round the platform, in segments, leaving a gap at the south (the entrance)
// and one at the north (the finish).
void BuildWall(Transform* arena, const std::shared_ptr<Material>& material) {
    constexpr int kSegments = 24;
    const float r = PvpArenaContent::kRadius + 0.3f;
    // The length of one arc, a 24th of the circle, plus 0.1 so that neighbouring boxes overlap at
    // the joints.
    const float length = 2.0f * kPi * r / kSegments + 0.1f;
    for (int i = 0; i < kSegments; ++i) {
        // Measured from +z towards +x. The half step puts the first segment at 7.5 degrees and the
        // last at 352.5, so the pieces lie evenly on both sides of the z axis and the gaps come
        // out centred.
        const float angle = (static_cast<float>(i) + 0.5f) * 2.0f * kPi / kSegments;
        const Vec3 at(std::sin(angle) * r, kWallHeight * 0.5f, std::cos(angle) * r);
        // Testing x alone opens the north and the south at once. With r at 10, the segments at 7.5
        // degrees have x = 1.3 and are dropped, while those at 22.5 degrees have x = 3.8 and stay.
        // Dropped segments leave holes in the numbering of the names.
        if (std::fabs(at.x) < kGapHalfWidth) continue;
        GameObject* segment = P::SolidBox(fmt::format("Wall_{}", i + 1), arena, PvpArenaContent::kCenter + at,
                                          Vec3(length, kWallHeight, 0.5f), material);
        // Turns the box so that its length runs along the circle.
        segment->transform()->SetLocalEulerAngles(Vec3(0.0f, angle * 180.0f / kPi, 0.0f));
    }
}

GameObject* Fence(const std::string& name, Transform* arena, const Vec3& at, const std::shared_ptr<Material>& bars) {
    GameObject* fence = P::Child(name, arena, at);
    // One metre high: lowered by a metre at the end stage it is flush with the floor.
    P::AddBox(fence, Vec3(2.0f * kGapHalfWidth + 0.6f, 1.0f, 0.5f), Vec3(0.0f, 0.5f, 0.0f));
    for (int i = 0; i < 6; ++i) {
        // Centres six bars in six equal strips of the gap. Each strip is 5 / 6 = 0.83 wide, so the
        // bars run from x = -2.08 to 2.08.
        const float x = -kGapHalfWidth + (static_cast<float>(i) + 0.5f) * (2.0f * kGapHalfWidth / 6.0f);
        P::Shape(fmt::format("Bar_{}", i + 1), fence->transform(), Mesh::Box(Vec3(0.15f, 0.95f, 0.15f)), bars,
                 Vec3(x, 0.475f, 0.0f));
    }
    // Reaches from 0.84 to 1.0 in height, so its top is level with the top of the collider.
    P::Shape("Rail", fence->transform(), Mesh::Box(Vec3(2.0f * kGapHalfWidth + 0.4f, 0.16f, 0.2f)), bars,
             Vec3(0.0f, 0.92f, 0.0f));
    return fence;
}

// All the parts are children of the container, so raising or lowering it moves the trigger, tiles,
// posts and floor together.
GameObject* Finish(Transform* arena, const Vec3& at) {
    GameObject* container = P::Child("FinishContainer", arena, at);
    GameObject* trigger = P::Child("FinishTrigger", container->transform(), Vec3(0.0f, 1.0f, 0.0f));
    // Two high and centred one above the container, so it reaches from the finish floor up to 2.
    P::AddBox(trigger, Vec3(2.0f * kGapHalfWidth, 2.0f, 1.5f), Vec3(0.0f), true);
    trigger->AddComponent<FinishTriggerBehaviour>();
    auto white = Material::Create("PvpFinishWhite", Colors::White);
    auto black = Material::Create("PvpFinishBlack", Color(0.1f, 0.1f, 0.12f, 1.0f));
    constexpr int kColumns = 8;
    // Eight tiles fill the gap exactly: 5 / 8 = 0.625 each, with centres from -2.19 to 2.19.
    const float tile = 2.0f * kGapHalfWidth / kColumns;
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < kColumns; ++c) {
            // Row plus column alternates between even and odd, which gives the chequered pattern.
            // The tiles sit slightly above the finish floor, whose top is at 0, so the two
            // surfaces do not flicker through each other.
            P::Shape(fmt::format("Tile_{}_{}", row + 1, c + 1), container->transform(),
                     Mesh::Box(Vec3(tile, 0.05f, 0.6f)), (row + c) % 2 == 0 ? white : black,
                     Vec3((c - (kColumns - 1) * 0.5f) * tile, 0.03f, (row - 0.5f) * 0.6f));
        }
    }
    auto post = Material::Create("PvpFinishPost", Color(1.0f, 0.78f, 0.18f, 1.0f));
    for (float s : {-1.0f, 1.0f}) {
        // Set 0.3 outside the gap on each side, and raised by half their height so that they stand
        // on the floor.
        P::Shape(s < 0 ? "PostLeft" : "PostRight", container->transform(), Mesh::Cylinder(0.15f, 3.2f, 12), post,
                 Vec3(s * (kGapHalfWidth + 0.3f), 1.6f, 0.0f));
    }
    // The floor beyond the gap that the finish stands on once it has risen.
    P::SolidBox("FinishFloor", container->transform(), Vec3(0.0f, -0.2f, 0.5f),
                Vec3(2.0f * kGapHalfWidth + 1.0f, 0.4f, 3.0f), white);
    return container;
}

Label* CountdownLabel(Transform* arena) {
    GameObject* canvasObject = GameObject::Create("CountdownCanvas", arena);
    RectTransform::Ensure(canvasObject);
    canvasObject->AddComponent<Canvas>()->SetSortOrder(kCountdownOrder);
    // Warm yellow reads on the light floor and the dark backdrop alike.
    Label* label = UiFactory::CreateLabel("CountdownLabel", canvasObject->transform(), "",
                                          PvpArenaContent::kCountdownFontSize, Color(1.0f, 0.82f, 0.18f, 1.0f),
                                          Anchors::Center(), Vec2(0.0f, 160.0f), Vec2(900.0f, 420.0f));
    label->SetAlignment(TextAlignment::MiddleCenter);
    UiFactory::StyleTitle(label, 12.0f);
    // The label covers a large area in the middle of the screen, so it must not catch touches
    // meant for what lies behind it.
    label->SetRaycastTarget(false);
    return label;
}

// Recolours a bot that CharacterContent has already built. A part that is not found is skipped
// without a message, and the bot keeps its original colours there.
void DressAsRival(CharacterBehaviour* bot) {
    // The skin is one material over the whole figure (torso, head, limbs): recoloured, it
    // dresses them all. The underwear follows each suit, so it takes the family's colour new.
    if (SkinnedMeshRenderer* body = bot->skinnedMeshRenderer.Get()) {
        // Changes the material in place, so anything else drawn with the same material changes
        // with it.
        if (const std::shared_ptr<Material> skin = body->sharedMaterial(0)) skin->SetColor(kBotSkin);
        // Slot 0 is passed back unchanged, because the call replaces the whole list and only slot
        // 1 is to be new.
        body->SetSharedMaterials({body->sharedMaterial(0), Material::Create("BotUnderwear", kBotUnderwear)});
    }
    // The plate's back in the rivals' colour, so white names read on any floor.
    if (GameObject* plate = bot->hudContainer.Get()) {
        if (Transform* back = plate->transform()->Find("PlateBack")) {
            if (auto* image = back->gameObject()->GetComponent<Image>()) image->SetColor(kBotPlate);
        }
    }
}

}  // namespace

// The returned transform is the arena's root. Parts are placed by adding kCenter to their offsets,
// except for the children of groups that are already there, such as the finish.
Transform* PvpArenaContent::Build(Transform* parent, const ColorThemeConfigs& colorThemeConfigs) {
    GameObject* root = GameObject::Create(kObjectName, parent);
    Transform* arena = root->transform();
    auto* behaviour = root->AddComponent<PvpArenaBehaviour>();
    // Only the PvP colours are taken over from the theme configs.
    behaviour->colorThemeConfigs.pvpColorsConfig = colorThemeConfigs.pvpColorsConfig;

    // The backdrop far below and the platform with its floor collider.
    GameObject* backdrop = P::Shape("Background", arena, Mesh::Cylinder(90.0f, 0.2f, 48),
                                    Material::Create("PvpBackground"), kCenter + Vec3(0.0f, -2.5f, 0.0f));
    behaviour->backgroundRenderer = backdrop->GetComponent<MeshRenderer>();
    GameObject* platform = P::Child("Platform", arena, kCenter);
    behaviour->platformRenderer = P::Draw(platform, PlatformMesh(), Material::Create("PvpPlatform1"));
    // A square box as wide as the disc, with its top at the height of kCenter.
    P::AddBox(platform, Vec3(2.0f * kRadius, 0.4f, 2.0f * kRadius), Vec3(0.0f, -0.2f, 0.0f));
    // Where the player comes in from the garage.
    P::SolidBox("EntranceFloor", arena, kCenter + Vec3(0.0f, -0.2f, -kRadius - 1.0f),
                Vec3(2.0f * kGapHalfWidth + 1.0f, 0.4f, 4.0f),
                Material::Create("PvpEntrance", Color(0.85f, 0.85f, 0.9f, 1.0f)));

    auto wall = Material::Create("PvpWall", Color(0.25f, 0.27f, 0.38f, 1.0f));
    BuildWall(arena, wall);
    auto bars = Material::Create("PvpFence", Color(0.95f, 0.75f, 0.2f, 1.0f));
    // Both fences stand on the same circle as the wall, kRadius + 0.3, where they close its two
    // gaps.
    behaviour->entranceFence = Fence("EntranceFence", arena, kCenter + Vec3(0.0f, 0.0f, -kRadius - 0.3f), bars);
    behaviour->finishFence = Fence("FinishFence", arena, kCenter + Vec3(0.0f, 0.0f, kRadius + 0.3f), bars);
    // An undrawn collider half a unit behind the finish fence and twice as high. It is a separate
    // object, so it can block the way whatever the fence does.
    GameObject* blocking = P::Child("BlockingCollider", arena, kCenter + Vec3(0.0f, 1.0f, kRadius + 0.8f));
    behaviour->blockingCollider = P::AddBox(blocking, Vec3(2.0f * kGapHalfWidth + 1.0f, 2.0f, 0.4f));
    // Placed at kFinishDepth; the behaviour gets the container so that it can move the whole
    // finish.
    behaviour->finishContainer = Finish(arena, kCenter + Vec3(0.0f, kFinishDepth, kRadius + 2.0f));
    // Hung on the arena and not on the finish container, so the fireworks stay at their height
    // when the container moves.
    behaviour->fireworks = Fireworks(arena, kCenter + Vec3(0.0f, 4.0f, kRadius + 2.0f));
    behaviour->countdownLabel = CountdownLabel(arena);
    root->AddComponent<NamePlatesBehaviour>();

    GameObject* center = P::Child("Center", arena, kCenter);
    center->AddComponent<PvpArenaCenterBehaviour>();
    for (int i = 0; i < kRestPoints; ++i) {
        // Spreads the points evenly on a circle of radius 7, the first one towards the finish.
        const float angle = static_cast<float>(i) * 2.0f * kPi / kRestPoints;
        GameObject* point = P::Child(fmt::format("RestPoint_{}", i + 1), arena,
                                     kCenter + Vec3(std::sin(angle) * 7.0f, 0.0f, std::cos(angle) * 7.0f));
        point->AddComponent<RestPointBehaviour>();
    }

    // The end-stage coins, in a ring before the finish.
    auto gold = Material::Create("PvpCoin", kCoinGold);
    Transform* coins = P::Child("Coins", arena)->transform();
    for (int i = 0; i < kCoins; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * kPi / kCoins;
        // Even coins go on a circle of radius 3 and odd ones on a circle of 5, which makes a
        // zigzag round the centre.
        const float r = i % 2 == 0 ? 3.0f : 5.0f;
        Coin(fmt::format("Coin_{}", i + 1), coins, kCenter + Vec3(std::sin(angle) * r, 0.6f, std::cos(angle) * r),
             gold);
    }

    // The rivals, spread over the far half of the platform, facing the entrance.
    Template<CoinBehaviour> spill;
    spill.name = "PvpSpilledCoin";
    // Capturing gold by value keeps the material alive after Build returns. Spilled coins thus
    // share it with the coins of the ring.
    spill.build = [gold](Transform* parent) {
        return Coin("SpilledCoin", parent, Vec3(0.0f), gold)->GetComponent<CoinBehaviour>();
    };
    Transform* bots = P::Child("Bots", arena)->transform();
    for (int i = 0; i < kBots; ++i) {
        CharacterBehaviour* bot = CharacterContent::Build(bots);
        bot->gameObject()->SetName(fmt::format("Bot_{}", i + 1));
        bot->isBot = true;
        bot->coinTemplate = spill;
        // Here the angle starts at +x, unlike in the wall. It runs from 30 degrees for the first
        // bot to 150 for the last, so five bots would stand at 30, 60, 90, 120 and 150. The
        // division by kBots - 1 needs at least two bots.
        const float angle = kPi * (1.0f / 6.0f + (2.0f / 3.0f) * static_cast<float>(i) / (kBots - 1));
        // The sine stays at 0.5 or more over that range, so z lies between 3 and 6, on the finish
        // side of the centre.
        bot->transform()->SetLocalPosition(kCenter + Vec3(std::cos(angle) * 6.0f, 0.0f, std::sin(angle) * 6.0f));
        // Only the model is turned towards the entrance; the bot's own transform keeps its axes.
        if (Transform* model = bot->transform()->Find(CharacterContent::kModelName))
            model->SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
        // Has to follow CharacterContent::Build, which makes the renderer and the name plate it
        // recolours.
        DressAsRival(bot);
    }
    return arena;
}

Template<Transform> PvpArenaContent::MakeTemplate(const ColorThemeConfigs& colorThemeConfigs) {
    Template<Transform> t;
    t.name = kObjectName;
    // The configs are captured by value, so the template may outlive the reference passed in. Each
    // call builds a new arena under the given parent.
    t.build = [colorThemeConfigs](Transform* parent) { return Build(parent, colorThemeConfigs); };
    return t;
}

}  // namespace kestrel
