/*
 * Turns a level layout into a tree of game objects: the track, the pickups, obstacles and enemies,
 * the finish, and the closing arena with its multiplier runway. MakeTemplate wraps a layout and a
 * palette in a template whose build function calls Build. Build creates the root, then sends each
 * layout object to a pickup or obstacle builder by its kind, and adds the end section last.
 * Positions and most sizes come from the layout, while the helpers fix the look and attach the
 * behaviours. Name counters live in the builders, so numbering starts again with each level built.
 */
#include "game/content/levels/LevelContent.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/game/level/ArenaDoorEndBehaviour.h"
#include "game/behaviours/game/level/BodyFallTriggerBehaviour.h"
#include "game/behaviours/game/level/BorderBehaviour.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/game/level/CollectibleItemBehaviour.h"
#include "game/behaviours/game/level/FightingSpotBehaviour.h"
#include "game/behaviours/game/level/FinalArenaBehaviour.h"
#include "game/behaviours/game/level/FinishTriggerBehaviour.h"
#include "game/behaviours/game/level/GroundBehaviour.h"
#include "game/behaviours/game/level/KeyBehaviour.h"
#include "game/behaviours/game/level/LoadingSpotBehaviour.h"
#include "game/behaviours/game/level/MultiplierBehaviour.h"
#include "game/behaviours/game/level/MultipliersBehaviour.h"
#include "game/behaviours/game/level/WrenchBehaviour.h"
#include "game/content/levels/LevelObstacles.h"
#include "game/content/levels/LevelPalette.h"
#include "game/content/levels/LevelPieces.h"
#include "game/content/levels/LevelRobots.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

using P = LevelPieces;

// Shared by coins, keys and wrenches; larger than any of their drawn models, so a pickup is
// touched slightly before the models meet.
constexpr float kPickupRadius = 0.5f;
// The thin side of an arena wall, centred on the arena's edge, so half of it reaches inside.
constexpr float kWallThickness = 0.5f;
// The arena is fenced, not walled: the fight's camera looks in from beside it.
constexpr float kArenaFenceHeight = 1.5f;

// Pieces are numbered from 1 in layout order. A border's side is judged by the sign of its x
// alone, and one at exactly 0 counts as right, so this relies on the track running along x = 0.
void BuildTrack(const LevelLayout& l, Transform* parent, const LevelPalette& palette) {
    Transform* track = P::Child(LevelContent::kTrack, parent)->transform();
    int n = 0;
    for (const LevelBox& g : l.ground) {
        GameObject* piece = P::SolidBox(fmt::format("Ground_{}", ++n), track, g.position, g.size, palette.ground);
        // Floors wider than the track (the arena's) are turned half round, which looks the same
        // but tells the scenery that they are no straight track pieces to set palms beside.
        if (g.size.x > l.trackWidth + 0.01f) piece->transform()->SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
        piece->AddComponent<GroundBehaviour>();
    }
    int left = 0, right = 0;
    for (const LevelBox& b : l.borders) {
        const std::string name = b.position.x < 0.0f ? fmt::format("Border_Left_{}", ++left)
                                                     : fmt::format("Border_Right_{}", ++right);
        GameObject* border = P::SolidBox(name, track, b.position, b.size, palette.border);
        border->AddComponent<BorderBehaviour>();
    }
}

// A shape hinting the item's department: the suit itself comes from the garage's templates.
void RareItemModel(const std::string& itemId, Transform* container, const LevelPalette& palette) {
    std::shared_ptr<const Mesh> mesh;
    // rfind with position 0 matches only at the start of the id, so it is a prefix test: "body_2"
    // gets the box, "my_body" does not. An id with none of the four prefixes falls through to the
    // cone.
    if (itemId.rfind("body", 0) == 0) {
        mesh = Mesh::Box(Vec3(0.5f, 0.55f, 0.3f));
    } else if (itemId.rfind("hands", 0) == 0) {
        mesh = Mesh::Sphere(0.25f, 16, 10);
    } else if (itemId.rfind("legs", 0) == 0) {
        mesh = Mesh::Capsule(0.16f, 0.65f, 12, 4);
    } else if (itemId.rfind("helmet", 0) == 0) {
        mesh = Mesh::Sphere(0.3f, 16, 10);
    } else {
        mesh = Mesh::Cone(0.25f, 0.55f, 12);
    }
    P::Shape("Model", container, mesh, palette.rareItem, Vec3(0.0f));
    // At radius 0.5 the glow encloses the model: the corners of the body's box, for one, lie about
    // 0.4 from the centre.
    P::Shape("Glow", container, Mesh::Sphere(0.5f, 16, 10), palette.rareItemGlow, Vec3(0.0f));
    P::Shape("Ring", container, Mesh::Torus(0.45f, 0.03f, 24, 6), palette.rareItem, Vec3(0.0f, -0.45f, 0.0f));
}

// The counters are the caller's, passed by reference so that numbering runs on from call to call.
// Coins, keys and wrenches get sphere triggers, which can be walked through; the rare item alone
// is solid. Each collider sits on the same object as its behaviour, with the drawing of everything
// but the coin on a child.
void BuildPickup(const LevelObject& o, Transform* pickups, const LevelPalette& palette,
                 const std::shared_ptr<const Mesh>& coinMesh, int& coins, int& wrenches) {
    switch (o.kind) {
        case LevelObjectKind::Coin: {
            GameObject* coin = P::Child(fmt::format("Coin_{}", ++coins), pickups, o.position);
            // Upright, its face towards the camera.
            coin->transform()->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
            // The mesh is made once by the caller and shared by all the level's coins, the most
            // repeated pickup to draw.
            P::Draw(coin, coinMesh, palette.coin);
            P::AddSphere(coin, kPickupRadius, Vec3(0.0f), true);
            coin->AddComponent<CoinBehaviour>();
            break;
        }
        case LevelObjectKind::Key: {
            GameObject* key = P::Child("Key", pickups, o.position, o.rotationY);
            P::AddSphere(key, kPickupRadius, Vec3(0.0f), true);
            // The shapes hang under a child, so the drawing can be turned or moved without
            // disturbing the trigger on the key itself.
            Transform* model = P::Child("Model", key->transform())->transform();
            P::Shape("Bow", model, Mesh::Torus(0.16f, 0.05f, 16, 6), palette.key, Vec3(0.0f, 0.22f, 0.0f),
                     Vec3(90.0f, 0.0f, 0.0f));
            // The shaft spans heights -0.31 to 0.11 and so runs into the bow's lower rim, centred
            // at 0.06; shortening it would open a gap between them.
            P::Shape("Shaft", model, Mesh::Box(Vec3(0.07f, 0.42f, 0.07f)), palette.keyShadowed,
                     Vec3(0.0f, -0.1f, 0.0f));
            P::Shape("Bit", model, Mesh::Box(Vec3(0.16f, 0.07f, 0.07f)), palette.key, Vec3(0.09f, -0.24f, 0.0f));
            key->AddComponent<KeyBehaviour>();
            break;
        }
        case LevelObjectKind::Wrench: {
            GameObject* wrench = P::Child(fmt::format("Wrench_{}", ++wrenches), pickups, o.position, o.rotationY);
            P::AddSphere(wrench, kPickupRadius, Vec3(0.0f), true);
            Transform* model = P::Child("Model", wrench->transform())->transform();
            // The handle's top at 0.17 overlaps the jaw's lower rim at 0.13, which joins the two
            // shapes.
            P::Shape("Handle", model, Mesh::Box(Vec3(0.09f, 0.5f, 0.06f)), palette.wrenchShadowed,
                     Vec3(0.0f, -0.08f, 0.0f));
            P::Shape("Jaw", model, Mesh::Torus(0.12f, 0.045f, 12, 6), palette.wrench, Vec3(0.0f, 0.25f, 0.0f),
                     Vec3(90.0f, 0.0f, 0.0f));
            wrench->AddComponent<WrenchBehaviour>();
            break;
        }
        case LevelObjectKind::RareItem: {
            GameObject* item = P::Child("RareItem_" + o.itemId, pickups, o.position, o.rotationY);
            // Solid: the character controller bumps into it.
            P::AddBox(item, Vec3(0.8f));
            // Model, glow and ring go under one container, which the behaviour receives below, so
            // they can be handled together apart from the solid box on the item.
            GameObject* container = P::Child("Container", item->transform());
            RareItemModel(o.itemId, container->transform(), palette);
            auto* collectible = item->AddComponent<CollectibleItemBehaviour>();
            collectible->id = o.itemId;
            collectible->container = container;
            break;
        }
        default: break;
    }
}

// The finish object stands at the centre of its trigger box, so everything drawn for it is placed
// relative to that centre and not to the floor.
void BuildFinish(const LevelLayout& l, Transform* parent, const LevelPalette& palette) {
    const LevelBox& f = l.end.finishTrigger;
    GameObject* finish = P::Child(LevelContent::kFinishTrigger, parent, f.position);
    P::AddBox(finish, f.size, Vec3(0.0f), true);
    finish->AddComponent<FinishTriggerBehaviour>();
    // A chequered line on the floor and an arch over it.
    const float floorY = -f.position.y;
    // floorY undoes the trigger's own height: with its centre at 1.5, the line sits at local -1.5,
    // which is height 0 in the level.
    Transform* line = P::Child("Line", finish->transform(), Vec3(0.0f, floorY, 0.0f))->transform();
    // The width is cut to a whole number of columns and the tiles stretched to fill it: 6.4 metres
    // give 6 tiles of about 1.07. The minimum of 2 keeps the chequer on narrow lines and prevents
    // a division by zero below one metre.
    const int columns = std::max(2, static_cast<int>(f.size.x));
    const float tile = f.size.x / columns;
    auto tileMesh = Mesh::Box(Vec3(tile, 0.02f, 0.5f));
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < columns; ++c) {
            // Subtracting half of columns - 1 centres the row: 6 tiles of 1 metre run from x =
            // -2.5 to 2.5. The two rows lie at z = -0.25 and 0.25 and meet in the middle, and the
            // 0.01 lift rests the tiles on the floor.
            P::Shape(fmt::format("Tile_{}_{}", row + 1, c + 1), line, tileMesh,
                     (row + c) % 2 == 0 ? palette.finishWhite : palette.finishBlack,
                     Vec3((c - (columns - 1) * 0.5f) * tile, 0.01f, (row - 0.5f) * 0.5f));
        }
    }
    // Two posts with chequered flags: no banner across, which the cameras of the finish walk
    // would see as a white band cutting the picture.
    const float h = 3.2f;
    // The sign mirrors one post into the other, 0.4 metres outside the trigger's edge: a 6 metre
    // finish has them at x = -3.4 and 3.4.
    for (float s : {-1.0f, 1.0f}) {
        const float x = s * (f.size.x * 0.5f + 0.4f);
        P::Shape(s < 0 ? "PostLeft" : "PostRight", finish->transform(), Mesh::Cylinder(0.15f, h, 12),
                 palette.finishPost, Vec3(x, floorY + h * 0.5f, 0.0f));
        // Four squares make a two by two flag: i % 2 picks the column and i / 2 the row. Squares 0
        // and 3 are white, which puts the white ones on a diagonal. Multiplying by s makes both
        // flags point inwards: on a right post at 3.4 the columns stand at 3.1 and 2.8.
        for (int i = 0; i < 4; ++i) {
            P::Shape(fmt::format("{}Flag_{}", s < 0 ? "Left" : "Right", i + 1), finish->transform(),
                     Mesh::Box(Vec3(0.3f, 0.3f, 0.04f)), (i % 3 == 0) ? palette.finishWhite : palette.finishBlack,
                     Vec3(x - s * (0.3f + 0.3f * static_cast<float>(i % 2)),
                          floorY + h - 0.15f - 0.3f * static_cast<float>(i / 2), 0.0f));
        }
    }
}

// A wall along one edge of the arena, split around the openings [a, b] it leaves.
void ArenaWall(const char* name, Transform* walls, float from, float to, float fixed, bool alongX, float height,
               const std::vector<std::pair<float, float>>& openings, const LevelPalette& palette) {
    // Sweeps from one end to the other, keeping the stretches between openings. A wall from -6 to
    // 6 with openings [-4, -2] and [2, 4] leaves [-6, -4], [-2, 2] and [4, 6]. The openings must
    // come in ascending order and lie within the wall: one listed after a later one is walled
    // over, and one past the end draws the wall out to it.
    std::vector<std::pair<float, float>> parts;
    float at = from;
    for (const auto& [a, b] : openings) {
        if (a > at) parts.emplace_back(at, a);
        // The maximum keeps the sweep from stepping back when openings overlap, which would build
        // a piece across a gap.
        at = std::max(at, b);
    }
    if (to > at) parts.emplace_back(at, to);
    int n = 0;
    for (const auto& [a, b] : parts) {
        const float mid = (a + b) * 0.5f, len = b - a;
        // The fixed coordinate is z for a wall along x, and x for a wall along z. Half the height
        // as y stands the wall on height 0.
        const Vec3 pos = alongX ? Vec3(mid, height * 0.5f, fixed) : Vec3(fixed, height * 0.5f, mid);
        const Vec3 size = alongX ? Vec3(len, height, kWallThickness) : Vec3(kWallThickness, height, len);
        P::SolidBox(fmt::format("{}_{}", name, ++n), walls, pos, size, palette.arenaWall);
    }
}

// Builds the fenced arena, its doors, the fighting spot and the boss under one object. Door
// positions serve twice, for the doors themselves and for the gaps in the walls, so moving a door
// in the layout moves its gap too.
void BuildArena(const LevelLayout& l, Transform* parent, const LevelPalette& palette) {
    const LevelEndLayout& e = l.end;
    GameObject* arena = P::Child(LevelContent::kFinalArena, parent);
    auto* component = arena->AddComponent<FinalArenaBehaviour>();
    Transform* t = arena->transform();
    const Vec3 lo = e.arena.Min(), hi = e.arena.Max();
    // The layout's height counts only when it is below the fence's: 4 metres become 1.5, while 1
    // metre stays 1.
    const float height = std::min(e.arena.size.y, kArenaFenceHeight);
    Transform* walls = P::Child("Walls", t)->transform();
    ArenaWall("SideWallLeft", walls, lo.z, hi.z, lo.x, false, height, {}, palette);
    ArenaWall("SideWallRight", walls, lo.z, hi.z, hi.x, false, height, {}, palette);
    // The left door goes first because ArenaWall needs its openings in ascending x.
    ArenaWall("NearWall", walls, lo.x, hi.x, lo.z, true, height,
              {{e.leftDoor.Min().x, e.leftDoor.Max().x}, {e.rightDoor.Min().x, e.rightDoor.Max().x}}, palette);
    ArenaWall("FarWall", walls, lo.x, hi.x, hi.z, true, height, {{e.farDoor.Min().x, e.farDoor.Max().x}}, palette);

    GameObject* leftDoor = P::SolidBox("LeftDoor", t, e.leftDoor.position, e.leftDoor.size, palette.door);
    GameObject* rightDoor = P::SolidBox("RightDoor", t, e.rightDoor.position, e.rightDoor.size, palette.door);
    // The behaviour works on the doors through these pointers, so a rebuilt door must be assigned
    // here again.
    component->leftDoor = leftDoor;
    component->rightDoor = rightDoor;

    GameObject* spot = P::Child(LevelContent::kFightingSpot, t, e.fightingSpot.position, e.fightingSpot.rotationY);
    spot->AddComponent<FightingSpotBehaviour>();
    // Lifted 0.02 above the spot so that the ring is not buried in the floor.
    P::Shape("Mark", spot->transform(), Mesh::Torus(1.4f, 0.08f, 32, 6), palette.arenaFloorMark,
             Vec3(0.0f, 0.02f, 0.0f));

    LevelRobots::BossRobot(e.bossSpot, t, palette);

    // Unlike the two near doors, this one is drawn as a plain shape and given a trigger box, so it
    // reports a body passing through and does not stop it.
    GameObject* farDoor = P::Shape(LevelContent::kFarDoor, t, Mesh::Box(e.farDoor.size), palette.door,
                                   e.farDoor.position);
    P::AddBox(farDoor, e.farDoor.size, Vec3(0.0f), true);
    auto* end = farDoor->AddComponent<ArenaDoorEndBehaviour>();
    // A sibling, not a child: the door hides itself when the boss crashes through.
    GameObject* broken = P::Child(LevelContent::kBrokenFarDoor, t, e.farDoor.position);
    const Vec3 s = e.farDoor.size;
    // Each piece is 0.3 of the door's width and set 0.35 off centre, so the outer edges match the
    // door's and 0.4 of the width stays open between them. The right piece has 0.7 of the height
    // and is lowered by 0.15 of it, which keeps its foot level with the left one's.
    P::Shape("PieceLeft", broken->transform(), Mesh::Box(Vec3(s.x * 0.3f, s.y, s.z)), palette.brokenDoor,
             Vec3(-s.x * 0.35f, 0.0f, 0.0f));
    P::Shape("PieceRight", broken->transform(), Mesh::Box(Vec3(s.x * 0.3f, s.y * 0.7f, s.z)), palette.brokenDoor,
             Vec3(s.x * 0.35f, -s.y * 0.15f, 0.0f));
    // Hidden until the far door's behaviour, which gets it as shutterDoor, has use for it.
    broken->SetActive(false);
    end->shutterDoor = broken;
}

// The value written on the pad's plate, readable from the camera behind the robot.
Label* PadLabel(Transform* pad, const LevelBox& box) {
    // The plate's top is 0.04 above the bottom of the box, so at 0.05 the sign floats just clear
    // of it and is not hidden inside.
    GameObject* sign = GameObject::Create("Sign", pad);
    sign->transform()->SetLocalPosition(Vec3(0.0f, -box.size.y * 0.5f + 0.05f, 0.0f));
    sign->transform()->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    sign->transform()->SetLocalScale(Vec3(0.01f));
    RectTransform* rect = RectTransform::Ensure(sign);
    // At a scale of 0.01, 60 units per metre make the sign 0.6 of the pad's size: a pad 3 metres
    // wide gets 180 units, or 1.8 metres.
    rect->SetSizeDelta(Vec2(box.size.x * 60.0f, box.size.z * 60.0f));
    sign->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    // The text is a placeholder; the pad's multiplier keeps the returned label so that it can
    // write the value.
    Label* label = UiFactory::CreateLabel("ValueLabel", sign->transform(), "x1.0", 110, Colors::White,
                                          Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    label->SetBold(true);
    return label;
}

// Pads are numbered from 1 in the layout's order. Each is a trigger box with a thin plate at its
// bottom and a label on the plate, so a body crosses the pads freely and the behaviour on each can
// tell.
void BuildRunway(const LevelLayout& l, Transform* parent, const LevelPalette& palette) {
    const LevelEndLayout& e = l.end;
    GameObject* runway = P::Child(LevelContent::kRunway, parent);
    Transform* t = runway->transform();
    int n = 0;
    for (const MultiplierPadLayout& pad : e.pads) {
        const LevelBox& b = pad.box;
        GameObject* object = P::Child(fmt::format("Pad_{}", ++n), t, b.position);
        P::AddBox(object, b.size, Vec3(0.0f), true);
        // The plate lies on the floor at the bottom of the trigger.
        P::Shape("Plate", object->transform(), Mesh::Box(Vec3(b.size.x - 0.1f, 0.04f, b.size.z - 0.12f)), palette.pad,
                 Vec3(0.0f, -b.size.y * 0.5f + 0.02f, 0.0f));
        auto* multiplier = object->AddComponent<MultiplierBehaviour>();
        multiplier->valueLabel = PadLabel(object->transform(), b);
    }
    GameObject* fall = P::Child(LevelContent::kBodyFallZone, t, e.bodyFallZone.position);
    P::AddBox(fall, e.bodyFallZone.size, Vec3(0.0f), true);
    fall->AddComponent<BodyFallTriggerBehaviour>();
    // Goes on the runway itself, the parent of all the pads, when they and the fall zone are
    // already in place.
    runway->AddComponent<MultipliersBehaviour>();
}

}  // namespace

// Returns the level's root. The caller's palette is only read during the build, and the layout is
// left unchanged.
Transform* LevelContent::Build(const LevelLayout& l, Transform* parent, const LevelPalette& palette) {
    GameObject* root = GameObject::Create(l.SceneName(), parent);
    Transform* r = root->transform();
    BuildTrack(l, r, palette);

    Transform* pickups = P::Child(kPickups, r)->transform();
    Transform* obstacles = P::Child(kObstacles, r)->transform();
    Transform* enemies = P::Child(kEnemies, r)->transform();
    auto coinMesh = Mesh::Cylinder(0.32f, 0.08f, 20);
    // Raised before use, so the first of each kind is number 1. The numbers follow the order of
    // the layout's objects, and reordering those renames the pieces.
    int coins = 0, wrenches = 0, traps = 0, hammers = 0, saws = 0, arrowWalls = 0, enemyCount = 0;
    for (const LevelObject& o : l.objects) {
        // A new kind needs a case here, and a pickup also one in BuildPickup; without it the
        // object is silently left out of the level.
        switch (o.kind) {
            case LevelObjectKind::Coin:
            case LevelObjectKind::Key:
            case LevelObjectKind::Wrench:
            case LevelObjectKind::RareItem: BuildPickup(o, pickups, palette, coinMesh, coins, wrenches); break;
            case LevelObjectKind::WallBlockGroup: LevelObstacles::WallBlockGroup(o, obstacles, palette); break;
            case LevelObjectKind::Trap: LevelObstacles::Trap(o, ++traps, obstacles, palette); break;
            case LevelObjectKind::Hammer: LevelObstacles::Hammer(o, ++hammers, obstacles, palette); break;
            case LevelObjectKind::Saw: LevelObstacles::Saw(o, ++saws, obstacles, palette); break;
            case LevelObjectKind::ArrowWall: LevelObstacles::ArrowWall(o, ++arrowWalls, obstacles, palette); break;
            case LevelObjectKind::Enemy: LevelObstacles::Enemy(o, ++enemyCount, enemies, palette); break;
        }
    }

    BuildFinish(l, r, palette);
    GameObject* loading = P::Child(kLoadingSpot, r, l.end.loadingSpot.position, l.end.loadingSpot.rotationY);
    loading->AddComponent<LoadingSpotBehaviour>();
    P::Shape("Pad", loading->transform(), Mesh::Cylinder(1.1f, 0.06f, 24), palette.loadingSpot,
             Vec3(0.0f, 0.03f, 0.0f));
    LevelRobots::CharacterRobot(l.end.robotSpot, r, palette);
    BuildArena(l, r, palette);
    BuildRunway(l, r, palette);
    return r;
}

// The palette is created once and shared by every build from this template. The function captures
// both shared pointers by value, so layout and palette outlive the caller's own references.
std::shared_ptr<const Template<Transform>> LevelContent::MakeTemplate(std::shared_ptr<const LevelLayout> layout) {
    auto t = std::make_shared<Template<Transform>>();
    // Without a layout the caller still gets a template object and no null pointer, but its name,
    // level and build function are left unset here.
    if (layout == nullptr) return t;
    t->name = layout->SceneName();
    t->meta["level"] = std::to_string(layout->number);
    std::shared_ptr<const LevelPalette> palette = LevelPalette::Create();
    t->build = [layout, palette](Transform* parent) { return Build(*layout, parent, *palette); };
    return t;
}

}  // namespace kestrel
