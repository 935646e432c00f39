/*
 * Turns shop item records and element types into warehouse templates, and builds the objects those
 * templates stand for. Register itself builds nothing: it hands over a name and a build closure
 * per item and per element, and the objects appear when a closure is called with a parent. An
 * item's closure leads to BuildSuit, which hangs the model, idle effect, price tag and badge under
 * one root. The effect closures lead to BuildAttackEffect and BuildTrailEffect, which name their
 * object with the same format string as the template, so both places must change together to keep
 * matching.
 */
#include "game/content/suits/SuitContent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/LobbyNewItemLabelBehaviour.h"
#include "game/behaviours/ui/LobbyRewardedButtonBehaviour.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/behaviours/ui/store/VipEffectBehaviour.h"
#include "game/configs/EnumNames.h"
#include "game/content/suits/SuitIcons.h"
#include "game/content/suits/SuitLook.h"
#include "game/content/suits/SuitModels.h"
#include "game/content/suits/SuitParts.h"
#include "game/managers/WarehouseManager.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

// The tag's canvas is laid out in hundredths of the tag's own units.
constexpr float kCanvasScale = 0.01f;

// Raycasts are turned off so that the tag's pictures don't catch the pointer in place of the
// suit's trigger box.
Image* TagImage(const char* name, Transform* parent, const std::string& sprite, const Vec2& position,
                const Vec2& size) {
    Image* image = UiFactory::CreateImage(name, parent, Colors::White, Anchors::Center(), position, size);
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// At kCanvasScale the 360 by 140 canvas measures 3.6 by 1.4 in the tag's own units. The label and
// icons are children of the background and placed from its centre: the label spans x -160 to 60
// and the 100-wide icons 60 to 160, so they meet without overlapping.
void BuildRewardTag(Transform* suit) {
    GameObject* root = GameObject::Create("RewardTag", suit);
    GameObject* canvasObject = GameObject::Create("Canvas", root->transform());
    RectTransform* canvasRect = RectTransform::Ensure(canvasObject);
    canvasRect->SetSizeDelta(Vec2(360.0f, 140.0f));
    canvasObject->transform()->SetLocalScale(Vec3(kCanvasScale));
    canvasObject->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);

    Image* background = TagImage("Background", canvasObject->transform(), SuitIcons::kTagBackground, Vec2(0.0f),
                                 Vec2(360.0f, 140.0f));
    Transform* bg = background->transform();
    auto* tag = root->AddComponent<LobbyRewardedButtonBehaviour>();
    tag->priceLabel = UiFactory::CreateLabel("PriceLabel", bg, "0/0", 80, Colors::White, Anchors::Center(),
                                             Vec2(-50.0f, 0.0f), Vec2(220.0f, 120.0f));
    // The ticket, video and loader icons share one spot, so showing two at once would draw them
    // over each other.
    tag->ticketIcon = TagImage("TicketIcon", bg, SuitIcons::kTicket, Vec2(110.0f, 0.0f), Vec2(100.0f))->gameObject();
    tag->rewardedIcon = TagImage("VideoIcon", bg, SuitIcons::kVideo, Vec2(110.0f, 0.0f), Vec2(100.0f))->gameObject();
    tag->loaderIcon = TagImage("LoaderIcon", bg, SuitIcons::kLoader, Vec2(110.0f, 0.0f), Vec2(90.0f))->gameObject();
    // Sits above the tag: its lower edge is at 150 - 55 = 95, while the background ends at 70.
    Image* notice = TagImage("NoAdsNotification", bg, SuitIcons::kTagBackground, Vec2(0.0f, 150.0f),
                             Vec2(420.0f, 110.0f));
    UiFactory::CreateLabel("Label", notice->transform(), "No video available", 46, Colors::White, Anchors::Stretch(),
                           Vec2(0.0f), Vec2(0.0f));
    tag->noAdsNotification = notice->gameObject();
    root->SetActive(false);
}

void BuildNewItemLabel(Transform* suit) {
    GameObject* root = GameObject::Create("NewItemLabel", suit);
    root->AddComponent<LobbyNewItemLabelBehaviour>();
    GameObject* badge = GameObject::Create("Badge", root->transform());
    auto* sprite = badge->AddComponent<SpriteRenderer>(SuitIcons::kNewBadge, Colors::White);
    // Keeps the 2:1 shape of the badge sprite, whose native size is 200 by 100.
    sprite->SetSize(Vec2(2.6f, 1.3f));
    root->SetActive(false);
}

// Returns the root of a small tree of particle systems. The first and last numbers of each
// Sparkles call grow with the piece scale and the middle one doesn't, so resizing the pieces
// resizes the effect with them. Only the root is raised to the resting height; the children take
// it from their parent.
ParticleSystem* BuildIdleEffect(const ShopItemConfig& config, Transform* suit, float height) {
    const SuitLook look = SuitLook::ForNumber(config.number);
    const float k = SuitModels::PieceScale();
    ParticleSystem* root = SuitParts::Sparkles("IdleEffect", suit, SuitLook::RarityColor(config.type), 0.05f * k, 2.0f,
                                               0.04f * k);
    root->transform()->SetLocalPosition(Vec3(0.0f, height, 0.0f));
    SuitParts::Sparkles("Glow", root->transform(), SuitLook::RarityColor(config.type), 0.2f * k, 6.0f, 0.12f * k);
    SuitParts::Sparkles("Sparkles", root->transform(), look.accent, 0.25f * k, 8.0f, 0.04f * k);
    // Created whatever the item's type, in the VIP colour rather than the item's own. VipStars
    // hangs below it, so deactivating the aura's object hides both.
    ParticleSystem* vip = SuitParts::Sparkles("VipAura", root->transform(), SuitLook::RarityColor(ShopItemType::Vip),
                                              0.3f * k, 14.0f, 0.1f * k);
    vip->gameObject()->AddComponent<VipEffectBehaviour>();
    SuitParts::Sparkles("VipStars", vip->transform(), Colors::White, 0.32f * k, 6.0f, 0.05f * k);
    return root;
}

}  // namespace

DraggableSuitBehaviour* SuitContent::BuildSuit(const ShopItemConfig& config, Transform* parent) {
    GameObject* root = GameObject::Create(config.id, parent);
    // The box centre, the container and the idle effect all use this one height; changing it for
    // just one would move the clickable area or the glow off the model.
    const float height = SuitModels::RestingHeight(config.department);
    auto* collider = root->AddComponent<BoxCollider>();
    collider->SetIsTrigger(true);
    collider->SetSize(Vec3(0.42f, 0.55f, 0.42f) * SuitModels::PieceScale());
    collider->SetCenter(Vec3(0.0f, height, 0.0f));

    // The pieces go under their own container, so turning it leaves the box, the tag and the badge
    // still.
    GameObject* container = GameObject::Create("Container", root->transform());
    container->transform()->SetLocalPosition(Vec3(0.0f, height, 0.0f));
    SuitModels::BuildPieces(config, container->transform());

    ParticleSystem* idle = BuildIdleEffect(config, root->transform(), height);
    BuildRewardTag(root->transform());
    BuildNewItemLabel(root->transform());

    // The fields are filled in after AddComponent returns, so code that the behaviour runs while
    // being added can't rely on id, container or idleEffect.
    auto* suit = root->AddComponent<DraggableSuitBehaviour>();
    suit->id = config.id;
    suit->container = container->transform();
    suit->idleEffect = idle;
    return suit;
}

// The white flash is a child of the coloured burst, so the returned system is the handle to both.
ParticleSystem* SuitContent::BuildAttackEffect(ElementType element, Transform* parent) {
    const Color color = SuitLook::ElementColor(element);
    ParticleSystem* effect = SuitParts::Burst(fmt::format("AttackEffect_{}", EnumName(element)), parent, color, 0.6f,
                                              40, 5.0f, 0.25f);
    SuitParts::Burst("Flash", effect->transform(), Colors::White, 0.3f, 12, 2.0f, 0.4f);
    return effect;
}

ParticleSystem* SuitContent::BuildTrailEffect(ElementType element, Transform* parent) {
    const Color color = SuitLook::ElementColor(element);
    ParticleSystem* trail = SuitParts::Sparkles(fmt::format("TrailEffect_{}", EnumName(element)), parent, color, 0.08f,
                                                30.0f, 0.12f);
    // In world space, particles stay where they were emitted while the emitter moves on, which is
    // what draws the trail; in local space they would travel along with it.
    trail->main().simulationSpace = ParticleSimulationSpace::World;
    // The lifetime sets the trail's length: behind an emitter moving 10 units a second, particles
    // last for 2.5 to 4.5 units of travel.
    trail->main().startLifetime = RandomRange(0.25f, 0.45f);
    return trail;
}

void SuitContent::Register(WarehouseManager& warehouse) { Register(warehouse, ShopItemCatalog::Get()); }

void SuitContent::Register(WarehouseManager& warehouse, const ShopItemConfigs& items) {
    for (const ShopItemConfig& config : items.configs) {
        // An item whose id already has a template is skipped, so a template registered earlier
        // under that id stays in place.
        if (warehouse.FindSuitItemTemplate(config.id) != nullptr) continue;
        WarehouseManager::SuitItemTemplate itemTemplate;
        itemTemplate.name = "Suit_" + config.id;
        itemTemplate.meta[WarehouseManager::kItemIdMeta] = config.id;
        // Captures a copy of the record, because the closure outlives this loop and may outlive
        // `items` too.
        itemTemplate.build = [config](Transform* parent) { return BuildSuit(config, parent); };
        warehouse.RegisterSuitItemTemplate(std::move(itemTemplate));
    }
    // Casts 0 to 16 straight to ElementType, so kElementTypes has to follow the enum.
    // SuitLook::ElementColor indexes its seventeen colours by the same value and falls back to
    // white beyond them. There is no lookup as for the items: both effects are handed over on each
    // call.
    for (int i = 0; i < kElementTypes; ++i) {
        const auto element = static_cast<ElementType>(i);
        WarehouseManager::EffectTemplate attack;
        attack.name = fmt::format("AttackEffect_{}", EnumName(element));
        attack.build = [element](Transform* parent) { return BuildAttackEffect(element, parent); };
        warehouse.RegisterAttackEffectTemplate(element, std::move(attack));
        WarehouseManager::EffectTemplate trail;
        trail.name = fmt::format("TrailEffect_{}", EnumName(element));
        trail.build = [element](Transform* parent) { return BuildTrailEffect(element, parent); };
        warehouse.RegisterTrailEffectTemplate(element, std::move(trail));
    }
}

}  // namespace kestrel
