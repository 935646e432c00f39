/*
 * Assembles the lobby garage as a tree of coloured primitive meshes and hands the finished pieces
 * to the behaviours that run it. Build lays the floor, then two complete surroundings in the same
 * space, the door, the table and the store, and finally adds the garage component and fills in its
 * references. The table object has to exist before the store, because the store keeps it as its
 * container. Slot positions and table surfaces come from the same header constants, so items and
 * furniture move together when those change. The heights of walls, shelves and legs are worked out
 * from kFloorHeight.
 */
#include "game/content/garage/GarageContent.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/garage/GarageBehaviour.h"
#include "game/behaviours/game/garage/GarageDoorBehaviour.h"
#include "game/behaviours/ui/store/LockedSlotBehaviour.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/behaviours/ui/store/StoreSlotBehaviour.h"
#include "game/content/suits/SuitParts.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

using Part = SuitParts;

// Grey marks the regular lock. Gold marks the VIP lock and also tints its sparkles.
constexpr Color kLockGrey{0.55f, 0.58f, 0.62f, 1.0f};
constexpr Color kLockGold{1.0f, 0.78f, 0.15f, 1.0f};
// Walls and trim of the classic workshop. The trim colour also paints the table's riser, front
// edge and legs, which stay in place in both surroundings.
constexpr Color kWallColor{0.86f, 0.88f, 0.9f, 1.0f};
constexpr Color kTrimColor{0.3f, 0.35f, 0.45f, 1.0f};
constexpr Color kShelfColor{0.55f, 0.4f, 0.28f, 1.0f};
// Walls and stripes of the PvP hangar. The black is shared with the keyhole and the classic tyre,
// so changing it recolours those too.
constexpr Color kHangarWall{0.16f, 0.16f, 0.18f, 1.0f};
constexpr Color kHazardYellow{0.95f, 0.78f, 0.1f, 1.0f};
constexpr Color kHazardBlack{0.08f, 0.08f, 0.08f, 1.0f};

// Shorthand for a box-shaped Part::Shape. The renderer is returned because the floor and the table
// top are kept by GarageBehaviour; most callers ignore it.
MeshRenderer* Box(const std::string& name, Transform* parent, const Vec3& size, const Color& color,
                  const Vec3& position, const Vec3& euler = Vec3(0.0f)) {
    return Part::Shape(name, parent, Mesh::Box(size), color, position, euler);
}

// A door panel: the slab (submesh 0) and the raised slats across it (submesh 1).
std::shared_ptr<const Mesh> DoorMesh(const Vec3& size, int slats) {
    MeshData data;
    // Adds one mesh to the combined buffers, shifted by the offset. Its indices count from zero,
    // so they are raised by the number of vertices already present: with 24 in place, index 3
    // becomes 27.
    auto append = [&data](const Mesh& part, const Vec3& offset, std::size_t submesh) {
        const auto base = static_cast<std::uint32_t>(data.positions.size());
        for (std::size_t i = 0; i < part.positions().size(); ++i) {
            data.positions.push_back(part.positions()[i] + offset);
            data.normals.push_back(part.normals()[i]);
            data.uvs.push_back(part.uvs()[i]);
        }
        if (data.submeshes.size() <= submesh) data.submeshes.resize(submesh + 1);
        SubMesh& range = data.submeshes[submesh];
        // A submesh is one unbroken run of indices. The start is fixed by the first append and the
        // count is then measured to the end of the buffer, so appends to one submesh must follow
        // each other. Going 0, 1, 0 would make submesh 0 swallow the indices of submesh 1.
        if (range.indexCount == 0) range.indexStart = static_cast<std::uint32_t>(data.indices.size());
        for (std::uint32_t index : part.indices()) data.indices.push_back(base + index);
        range.indexCount = static_cast<std::uint32_t>(data.indices.size()) - range.indexStart;
    };
    append(*Mesh::Box(size), Vec3(0.0f), 0);
    const auto slat = Mesh::Box(Vec3(size.x * 0.92f, size.y * 0.04f, 0.03f));
    for (int i = 0; i < slats; ++i) {
        // Spreads the slats evenly from 40% below the middle to 40% above it. With a height of 2.6
        // and 6 slats they run from -1.04 to 1.04 in steps of 0.416. At least two slats are
        // needed, since slats - 1 is the divisor.
        const float y = -size.y * 0.4f + size.y * 0.8f * static_cast<float>(i) / static_cast<float>(slats - 1);
        // Puts the back of the slat flush with the slab's -Z face: for a slab 0.1 thick the centre
        // lies at -0.065, and the slat covers -0.08 to -0.05.
        append(*slat, Vec3(0.0f, y, -size.z * 0.5f - 0.015f), 1);
    }
    return Mesh::Create("GarageDoor", std::move(data));
}

// Builds both looks of a lock, regular and VIP, under one object with one collider. Neither look
// is hidden here; the behaviour receives both, with an effect for each.
LockedSlotBehaviour* BuildLock(Transform* slot) {
    GameObject* lockObject = GameObject::Create("Lock", slot);
    // At the height of a resting suit's middle, where it shows over the row in front.
    lockObject->transform()->SetLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
    auto* collider = lockObject->AddComponent<BoxCollider>();
    collider->SetIsTrigger(true);
    // Measured in the slot's units, which BuildStep scales by 0.36. The width of 0.34 comes to
    // about 0.12 on the table, well inside the 0.25 between columns, so neighbouring locks don't
    // overlap.
    collider->SetSize(Vec3(0.34f, 0.42f, 0.3f));

    GameObject* regular = GameObject::Create("RegularLock", lockObject->transform());
    Box("Body", regular->transform(), Vec3(0.2f, 0.16f, 0.08f), kLockGrey, Vec3(0.0f, -0.04f, 0.0f));
    // The ring is turned upright and its lower part sinks into the body: the body's top is at
    // 0.04, while the middle of the tube reaches down to 0.07 - 0.065 = 0.005. Only the arch
    // shows.
    Part::Shape("Shackle", regular->transform(), Mesh::Torus(0.065f, 0.018f, 20, 8), kLockGrey, Vec3(0.0f, 0.07f, 0.0f),
                Vec3(90.0f, 0.0f, 0.0f));
    // Centred on the body's front face at z = -0.04, so half of the ball stands out.
    Part::Shape("Keyhole", regular->transform(), Mesh::Sphere(0.02f, 8, 6), kHazardBlack, Vec3(0.0f, -0.04f, -0.04f));

    GameObject* vip = GameObject::Create("VipLock", lockObject->transform());
    Box("Body", vip->transform(), Vec3(0.22f, 0.18f, 0.09f), kLockGold, Vec3(0.0f, -0.04f, 0.0f));
    Part::Shape("Shackle", vip->transform(), Mesh::Torus(0.07f, 0.02f, 20, 8), kLockGold, Vec3(0.0f, 0.08f, 0.0f),
                Vec3(90.0f, 0.0f, 0.0f));
    // Five segments give the cone a pentagonal base, and the quarter turn about X points it out of
    // the body's front instead of upwards.
    Part::Shape("Crown", vip->transform(), Mesh::Cone(0.04f, 0.08f, 5), Colors::White, Vec3(0.0f, -0.04f, -0.05f),
                Vec3(-90.0f, 0.0f, 0.0f));

    auto* lock = lockObject->AddComponent<LockedSlotBehaviour>();
    lock->regularLock = regular;
    lock->vipLock = vip;
    lock->regularEffect = Part::Sparkles("RegularEffect", lockObject->transform(), Color(0.7f, 0.85f, 1.0f, 1.0f),
                                         0.18f, 4.0f, 0.05f);
    lock->vipEffect = Part::Sparkles("VipEffect", lockObject->transform(), kLockGold, 0.2f, 10.0f, 0.07f);
    return lock;
}

// Fills one dressing step with slots and returns them in index order: on each page the front row
// comes first, then the back row. Steps count from 1.
std::vector<Ref<StoreSlotBehaviour>> BuildStep(int step, Transform* container) {
    // Steps start at 1 and departments at 0, so the order of ShopDepartment has to match the
    // dressing order.
    const auto department = static_cast<ShopDepartment>(step - 1);
    GameObject* front = GameObject::Create("FrontRow", container);
    GameObject* back = GameObject::Create("BackRow", container);
    std::vector<Ref<StoreSlotBehaviour>> slots;
    int vipOnlyLeft = GarageContent::VipOnlyCount(step);
    const int count = GarageContent::SlotCount(step);
    for (int i = 0; i < count; ++i) {
        // Pages count from 1, with eight slots each. Forty slots fill five pages; 21 slots fill
        // two pages and leave five on the third, four in front and one behind.
        const int page = i / GarageContent::kSlotsPerPage + 1;
        const int place = i % GarageContent::kSlotsPerPage;
        const bool frontRow = place < GarageContent::kColumns;
        const int column = place % GarageContent::kColumns;
        // Centres the four columns on their page, at -0.375, -0.125, 0.125 and 0.375. With pages
        // one unit apart, page 2 starts at 0.625, again 0.25 after its neighbour, so no gap shows
        // between pages.
        const float x = static_cast<float>(page - 1) * StoreBehaviour::kPageWidth +
                        (static_cast<float>(column) - (GarageContent::kColumns - 1) * 0.5f) *
                            GarageContent::kColumnSpacing;
        // The number runs on over both rows and all pages, so the back row of page 1 holds Slot5
        // to Slot8.
        GameObject* slotObject = GameObject::Create(fmt::format("Slot{}", i + 1),
                                                    (frontRow ? front : back)->transform());
        slotObject->transform()->SetLocalPosition(
            Vec3(x, frontRow ? GarageContent::kFrontRowY : GarageContent::kBackRowY,
                 frontRow ? GarageContent::kFrontRowZ : GarageContent::kBackRowZ));
        // The scale also applies to the lock built below the slot.
        slotObject->transform()->SetLocalScale(Vec3(GarageContent::kSlotScale));
        auto* slot = slotObject->AddComponent<StoreSlotBehaviour>();
        slot->department = department;
        slot->page = page;
        // VIP-only slots take front places from the first page on until the count is used up. Ten
        // of them cover the front rows of pages 1 and 2 and two places on page 3; back-row slots
        // keep the default type.
        if (frontRow && vipOnlyLeft > 0) {
            slot->type = SlotType::VipOnly;
            --vipOnlyLeft;
        }
        slot->lockedSlot = BuildLock(slotObject->transform());
        slots.emplace_back(slot);
    }
    return slots;
}

// Creates the five steps and hands their containers and slots to the store. The character may be
// null.
StoreBehaviour* BuildStore(Transform* garage, CharacterBehaviour* character, GameObject* table) {
    GameObject* storeObject = GameObject::Create("Store", garage);
    std::array<GameObject*, StoreBehaviour::kDressingSteps> containers{};
    std::array<std::vector<Ref<StoreSlotBehaviour>>, StoreBehaviour::kDressingSteps> slots;
    for (int step = 1; step <= StoreBehaviour::kDressingSteps; ++step) {
        GameObject* container = GameObject::Create(fmt::format("Step{}", step), storeObject->transform());
        slots[step - 1] = BuildStep(step, container->transform());
        // Each step starts hidden, so the table stays empty until a container is activated.
        container->SetActive(false);
        containers[step - 1] = container;
    }
    auto* store = storeObject->AddComponent<StoreBehaviour>();
    store->tableContainer = table;
    store->shopItemConfigs = ShopItemCatalog::Get().configs;
    // The store has a separate field for each step, while the arrays count from zero. A change to
    // kDressingSteps therefore needs these assignments changed as well.
    store->step1Container = containers[0];
    store->step2Container = containers[1];
    store->step3Container = containers[2];
    store->step4Container = containers[3];
    store->step5Container = containers[4];
    store->step1Slots = std::move(slots[0]);
    store->step2Slots = std::move(slots[1]);
    store->step3Slots = std::move(slots[2]);
    store->step4Slots = std::move(slots[3]);
    store->step5Slots = std::move(slots[4]);
    // Comes after the configs, containers and slots are in place, so the store is complete when it
    // receives the character.
    if (character != nullptr) store->SetCharacter(character);
    return store;
}

// Fills the empty table object and returns only the top's renderer, the one part that
// GarageBehaviour keeps.
MeshRenderer* BuildTable(GameObject* table) {
    // Wider than the picture at any screen shape, so its ends never show.
    constexpr float kWidth = 5.0f;
    constexpr float kTop = GarageContent::kFrontRowY;
    Transform* t = table->transform();
    // The slab is 0.08 thick and centred 0.04 below kTop, so its surface lies exactly at the
    // height of the front row. In depth it runs from -3.15 to -1.95, under both rows.
    MeshRenderer* top = Box("TableTop", t, Vec3(kWidth, 0.08f, 1.2f), GarageBehaviour::kBattleTableColor,
                            Vec3(0.0f, kTop - 0.04f, -2.55f));
    // The step for the back row fills the height from 1.0 to 1.26. Its front face is at z = -2.62,
    // behind the front row at -2.75.
    Box("Riser", t, Vec3(kWidth, GarageContent::kBackRowY - kTop, 0.34f), kTrimColor,
        Vec3(0.0f, (kTop + GarageContent::kBackRowY) * 0.5f, GarageContent::kBackRowZ));
    Box("FrontEdge", t, Vec3(kWidth + 0.04f, 0.05f, 0.05f), kTrimColor, Vec3(0.0f, kTop - 0.02f, -3.15f));
    // From the floor to the underside of the top: 1.0 - 0.08 - 0.25 = 0.67.
    const float legHeight = kTop - 0.08f - GarageContent::kFloorHeight;
    for (int i = 0; i < 4; ++i) {
        // Even indices go left and odd ones right, while the first two stand in front: Leg1 is
        // front left and Leg4 back right.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kWidth * 0.5f - 0.1f);
        const float z = i < 2 ? -3.05f : -2.05f;
        Part::Shape(fmt::format("Leg{}", i + 1), t, Mesh::Cylinder(0.035f, legHeight, 10), kTrimColor,
                    Vec3(x, GarageContent::kFloorHeight + legHeight * 0.5f, z));
    }
    return top;
}

// Builds the door with its pivot at floor level, and the level sign beside it under the garage, so
// that the sign stays put when the door moves.
GarageDoorBehaviour* BuildDoor(Transform* garage) {
    GameObject* doorObject = GameObject::Create("Door", garage);
    doorObject->transform()->SetLocalPosition(Vec3(0.0f, GarageContent::kFloorHeight, GarageContent::kDoorZ));
    auto* panel = Part::Shape("Panel", doorObject->transform(), DoorMesh(Vec3(2.4f, 2.6f, 0.1f), 6),
                              GarageDoorBehaviour::kBattleColor0, Vec3(0.0f, 1.3f, 0.0f));
    // One material per submesh, in DoorMesh's order: slab first, slats second. The handle below
    // uses the same two colours swapped, which sets it off from the panel.
    panel->SetSharedMaterials({Part::Mat(GarageDoorBehaviour::kBattleColor0, "GarageDoorPanel"),
                               Part::Mat(GarageDoorBehaviour::kBattleColor1, "GarageDoorTrim")});
    auto* handle = Part::Shape("Handle", doorObject->transform(), DoorMesh(Vec3(0.5f, 0.12f, 0.05f), 2),
                               GarageDoorBehaviour::kBattleColor1, Vec3(0.0f, 0.45f, -0.08f));
    handle->SetSharedMaterials({Part::Mat(GarageDoorBehaviour::kBattleColor1, "GarageDoorHandle"),
                                Part::Mat(GarageDoorBehaviour::kBattleColor0, "GarageDoorHandleTrim")});

    // The level name above the opening, facing the lobby camera.
    GameObject* sign = GameObject::Create("LevelSign", garage);
    sign->transform()->SetLocalPosition(Vec3(0.0f, GarageContent::kFloorHeight + 2.85f, GarageContent::kDoorZ - 0.1f));
    RectTransform* rect = RectTransform::Ensure(sign);
    // At a scale of 0.01, 240 by 50 units become a sign 2.4 wide and 0.5 high, as wide as the door
    // panel.
    rect->SetSizeDelta(Vec2(240.0f, 50.0f));
    sign->transform()->SetLocalScale(Vec3(0.01f));
    sign->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    Label* label = UiFactory::CreateLabel("LevelLabel", sign->transform(), "Level 1", 36, Colors::White,
                                          Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    label->SetBold(true);
    // Long names ("Level 100", "PvP Arena") shrink to the sign instead of running off it and
    // into the bars beside it.
    label->SetBestFitSizes(18, 36);
    UiFactory::StyleTitle(label, 2.0f);

    auto* door = doorObject->AddComponent<GarageDoorBehaviour>();
    door->levelLabel = label;
    door->meshRenderers = {Ref<MeshRenderer>(panel), Ref<MeshRenderer>(handle)};
    return door;
}

// Side walls, the front wall round the door and the ceiling beams, in one colour scheme.
void BuildShell(Transform* parent, const Color& wall, const Color& trim) {
    const float floor = GarageContent::kFloorHeight;
    Box("LeftWall", parent, Vec3(0.15f, 3.4f, 6.5f), wall, Vec3(-2.6f, floor + 1.7f, -2.1f));
    Box("RightWall", parent, Vec3(0.15f, 3.4f, 6.5f), wall, Vec3(2.6f, floor + 1.7f, -2.1f));
    // The two pieces leave an opening from -1.25 to 1.25, slightly wider than the 2.4 door. The
    // lintel closes it from 2.6 above the floor, the door's height, up to the wall's top at 3.4.
    Box("FrontWallLeft", parent, Vec3(1.4f, 3.4f, 0.15f), wall,
        Vec3(-1.95f, floor + 1.7f, GarageContent::kDoorZ + 0.1f));
    Box("FrontWallRight", parent, Vec3(1.4f, 3.4f, 0.15f), wall,
        Vec3(1.95f, floor + 1.7f, GarageContent::kDoorZ + 0.1f));
    Box("Lintel", parent, Vec3(2.5f, 0.8f, 0.15f), wall, Vec3(0.0f, floor + 3.0f, GarageContent::kDoorZ + 0.1f));
    Box("DoorFrame", parent, Vec3(2.6f, 0.08f, 0.2f), trim, Vec3(0.0f, floor + 2.62f, GarageContent::kDoorZ));
    for (int i = 0; i < 3; ++i) {
        Box(fmt::format("Beam{}", i + 1), parent, Vec3(5.2f, 0.12f, 0.12f), trim,
            Vec3(0.0f, floor + 3.35f, -4.0f + 2.0f * static_cast<float>(i)));
    }
}

GameObject* BuildClassicEnvironment(Transform* garage) {
    GameObject* env = GameObject::Create("ClassicEnvironment", garage);
    Transform* t = env->transform();
    BuildShell(t, kWallColor, kTrimColor);
    const float floor = GarageContent::kFloorHeight;
    // Shelves with tool boxes on the side walls.
    for (int side = 0; side < 2; ++side) {
        // The shelf reaches 0.025 into the wall, whose inner face is at 2.525, so no slit shows
        // between them.
        const float x = side == 0 ? -2.35f : 2.35f;
        for (int level = 0; level < 2; ++level) {
            const float y = floor + 1.2f + 0.7f * static_cast<float>(level);
            Box(fmt::format("Shelf{}{}", side + 1, level + 1), t, Vec3(0.4f, 0.05f, 1.8f), kShelfColor,
                Vec3(x, y, -1.6f));
            for (int k = 0; k < 3; ++k) {
                const Color box = k == 1 ? Color(0.85f, 0.25f, 0.2f, 1.0f) : Color(0.2f, 0.45f, 0.8f, 1.0f);
                // Half the shelf's thickness plus half the box's height is 0.025 + 0.1, which
                // rests the box on the shelf. The middle box is centred on the shelf at z = -1.6.
                Box(fmt::format("ToolBox{}{}{}", side + 1, level + 1, k + 1), t, Vec3(0.3f, 0.2f, 0.4f), box,
                    Vec3(x, y + 0.125f, -2.2f + 0.6f * static_cast<float>(k)));
            }
        }
    }
    Box("WorkBench", t, Vec3(0.6f, 0.9f, 1.2f), kShelfColor, Vec3(-2.2f, floor + 0.45f, 0.0f));
    // The ring lies flat, raised by its tube radius of 0.1 so that it touches the floor.
    Part::Shape("Tyre", t, Mesh::Torus(0.3f, 0.1f, 24, 10), kHazardBlack, Vec3(2.2f, floor + 0.1f, 0.2f));
    return env;
}

GameObject* BuildPvpEnvironment(Transform* garage) {
    GameObject* env = GameObject::Create("PvpEnvironment", garage);
    Transform* t = env->transform();
    BuildShell(t, kHangarWall, kHazardYellow);
    const float floor = GarageContent::kFloorHeight;
    // Hazard stripes along the walls and red warning lights.
    for (int i = 0; i < 8; ++i) {
        // Stripes 0.8 long at steps of 0.8 join end to end in alternating colours. They float
        // 0.005 in front of the wall, which keeps the two surfaces from flickering through each
        // other.
        const Color c = i % 2 == 0 ? kHazardYellow : kHazardBlack;
        Box(fmt::format("StripeLeft{}", i + 1), t, Vec3(0.02f, 0.3f, 0.8f), c,
            Vec3(-2.51f, floor + 0.2f, -5.0f + 0.8f * static_cast<float>(i)));
        Box(fmt::format("StripeRight{}", i + 1), t, Vec3(0.02f, 0.3f, 0.8f), c,
            Vec3(2.51f, floor + 0.2f, -5.0f + 0.8f * static_cast<float>(i)));
    }
    for (int i = 0; i < 2; ++i) {
        MeshRenderer* light = Part::Shape(fmt::format("WarningLight{}", i + 1), t, Mesh::Sphere(0.12f, 14, 10),
                                          Color(1.0f, 0.15f, 0.1f, 1.0f),
                                          Vec3(i == 0 ? -1.4f : 1.4f, floor + 2.9f, GarageContent::kDoorZ - 0.1f));
        if (auto m = light->sharedMaterial(0)) m->SetEmissionColor(Color(0.8f, 0.1f, 0.05f, 1.0f));
    }
    Box("Crate1", t, Vec3(0.7f, 0.7f, 0.7f), Color(0.35f, 0.3f, 0.22f, 1.0f), Vec3(-2.0f, floor + 0.35f, 0.2f));
    // Sits on the first crate: 0.7 for that crate's height plus 0.25 for half of its own.
    Box("Crate2", t, Vec3(0.5f, 0.5f, 0.5f), Color(0.35f, 0.3f, 0.22f, 1.0f), Vec3(-2.0f, floor + 0.95f, 0.2f));
    // Shares its space with the classic surroundings, which are left active, so this one has to
    // start hidden.
    env->SetActive(false);
    return env;
}

}  // namespace

// The last step has fewer slots than the others. The step isn't range-checked: a value other than
// the last gives 40.
int GarageContent::SlotCount(int step) { return step == StoreBehaviour::kDressingSteps ? 21 : 40; }

// BuildStep places these in the front row only, so a count must not exceed the front places: 20 of
// 40 slots, or 12 of 21.
int GarageContent::VipOnlyCount(int step) { return step == StoreBehaviour::kDressingSteps ? 4 : 10; }

GarageBehaviour* GarageContent::Build(Transform* parent, CharacterBehaviour* character) {
    GameObject* root = GameObject::Create("Garage", parent);
    Transform* t = root->transform();
    // Centred half its thickness below kFloorHeight, which puts the walking surface exactly at
    // that height.
    MeshRenderer* floor = Box("Floor", t, Vec3(5.2f, 0.1f, 7.0f), GarageBehaviour::kBattleFloorColor,
                              Vec3(0.0f, kFloorHeight - 0.05f, -2.3f));
    GameObject* classic = BuildClassicEnvironment(t);
    GameObject* pvp = BuildPvpEnvironment(t);
    GarageDoorBehaviour* door = BuildDoor(t);
    GameObject* table = GameObject::Create("Table", t);
    MeshRenderer* tableTop = BuildTable(table);
    // The store isn't kept in a field of the garage; StoreOf finds it again by searching below the
    // root.
    BuildStore(t, character, table);

    auto* garage = root->AddComponent<GarageBehaviour>();
    garage->classicModeEnvironment = classic;
    garage->pvpModeEnvironment = pvp;
    garage->garageDoorBehaviour = door;
    garage->tableMeshRenderer = tableTop;
    garage->floorRenderers = {Ref<MeshRenderer>(floor)};
    return garage;
}

StoreBehaviour* GarageContent::StoreOf(const GarageBehaviour* garage) {
    if (garage == nullptr) return nullptr;
    return garage->gameObject()->GetComponentInChildren<StoreBehaviour>(true);
}

}  // namespace kestrel
