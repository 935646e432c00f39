/*
 * Describes the suit icons and the garage's tag sprites as shapes, colours and glyphs, and puts
 * them in the current sprite registry under the names that other code asks for. Register adds the
 * fixed garage sprites first, then passes each item record through Icon, which takes the outline
 * from the department and the colours from SuitLook by item number. SuitContent.cpp uses the same
 * name constants for its tag and badge.
 */
#include "game/content/suits/SuitIcons.h"

#include <string>
#include <vector>

#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/content/suits/SuitLook.h"

namespace kestrel {

namespace {

// Outlines in 0..1 of the icon, (0, 0) bottom-left.
std::vector<Vec2> Silhouette(ShopDepartment department) {
    // There is no default case: a value outside the five departments drops to the empty list
    // below, and the icon then has a polygon without points.
    switch (department) {
        case ShopDepartment::Body:  // a chest plate with shoulders
            return {{0.2f, 0.1f}, {0.8f, 0.1f},  {0.85f, 0.6f}, {0.95f, 0.8f}, {0.65f, 0.9f},
                    {0.5f, 0.8f}, {0.35f, 0.9f}, {0.05f, 0.8f}, {0.15f, 0.6f}};
        case ShopDepartment::Hands:  // a gauntlet
            return {{0.3f, 0.1f},  {0.7f, 0.1f},  {0.72f, 0.5f}, {0.85f, 0.62f},
                    {0.78f, 0.7f}, {0.68f, 0.9f}, {0.32f, 0.9f}, {0.28f, 0.5f}};
        case ShopDepartment::Legs:  // a boot
            return {{0.15f, 0.1f}, {0.85f, 0.1f}, {0.85f, 0.28f}, {0.6f, 0.35f},
                    {0.6f, 0.9f},  {0.3f, 0.9f},  {0.3f, 0.35f},  {0.15f, 0.3f}};
        case ShopDepartment::Helmet:  // a dome with a visor line
            return {{0.15f, 0.15f}, {0.85f, 0.15f}, {0.88f, 0.5f}, {0.75f, 0.78f},
                    {0.5f, 0.9f},   {0.25f, 0.78f}, {0.12f, 0.5f}};
        case ShopDepartment::Element:  // a cut gem
            return {{0.5f, 0.08f}, {0.9f, 0.55f}, {0.72f, 0.85f}, {0.28f, 0.85f}, {0.1f, 0.55f}};
    }
    return {};
}

// Item 14, for example, gets a blue primary, a teal secondary and a graphite accent, so its small
// icon is plain blue with a graphite outline and number, and its big one runs from blue to teal.
SpriteDesc Icon(const ShopItemConfig& config, float size, bool big) {
    const SuitLook look = SuitLook::ForNumber(config.number);
    SpriteDesc desc;
    desc.shape = SpriteShape::Polygon;
    desc.polygon = Silhouette(config.department);
    desc.nativeSize = Vec2(size);
    desc.outline = look.accent;
    // Scales with the icon, so both sizes keep the same look: 5.12 at 128 and 20.48 at 512.
    desc.outlineWidth = size * 0.04f;
    desc.glyph = std::to_string(config.number);
    desc.glyphColor = look.accent;
    desc.glyphScale = big ? 0.3f : 0.4f;
    // The type is optional and must be checked before it is read. An element item without one is
    // coloured like the other departments, while one that has it gets the gradient at both sizes.
    if (config.department == ShopDepartment::Element && config.elementType) {
        const Color element = SuitLook::ElementColor(*config.elementType);
        desc.gradient = true;
        desc.gradientTop = element;
        desc.gradientBottom = look.primary;
    } else if (big) {
        desc.gradient = true;
        desc.gradientTop = look.primary;
        desc.gradientBottom = look.secondary;
    } else {
        desc.fill = look.primary;
    }
    return desc;
}

void RegisterGarageSprites(SpriteRegistry& registry) {
    using S = SpriteShape;
    // Designated initialisers must follow the order in which SpriteDesc declares its fields, and
    // fields left out keep their defaults. The array is local, so the registry can't hold on to
    // pointers into it after this call.
    const SpriteRecord sprites[] = {
        {SuitIcons::kTagBackground,
         {.shape = S::RoundedRect,
          .fill = Color(0.1f, 0.12f, 0.2f, 0.85f),
          .outline = Color(1.0f, 0.78f, 0.15f, 1.0f),
          .outlineWidth = 4.0f,
          .cornerRadius = 30.0f,
          .nativeSize = Vec2(360.0f, 140.0f)}},
        {SuitIcons::kTicket,
         {.shape = S::RoundedRect,
          .fill = Color(1.0f, 0.6f, 0.15f, 1.0f),
          .cornerRadius = 12.0f,
          .glyph = "T",
          .nativeSize = Vec2(100.0f, 70.0f)}},
        {SuitIcons::kVideo,
         {.shape = S::Triangle,
          .fill = Color(0.3f, 0.85f, 0.35f, 1.0f),
          .rotation = -90.0f,
          .nativeSize = Vec2(100.0f)}},
        {SuitIcons::kLoader,
         {.shape = S::Ring, .fill = Color(1.0f, 1.0f, 1.0f, 0.9f), .innerRatio = 0.65f, .nativeSize = Vec2(90.0f)}},
        {SuitIcons::kNewBadge,
         {.shape = S::RoundedRect,
          .fill = Color(0.95f, 0.2f, 0.25f, 1.0f),
          .outline = Colors::White,
          .outlineWidth = 4.0f,
          .cornerRadius = 24.0f,
          .glyph = "NEW",
          .nativeSize = Vec2(200.0f, 100.0f)}},
    };
    registry.RegisterAll(sprites);
}

}  // namespace

SpriteDesc SuitIcons::SmallIcon(const ShopItemConfig& config) { return Icon(config, 128.0f, false); }

SpriteDesc SuitIcons::BigIcon(const ShopItemConfig& config) { return Icon(config, 512.0f, true); }

void SuitIcons::Register() { Register(ShopItemCatalog::Get()); }

// The registry is fetched once, so the sprites go only to the one that is current at the time of
// the call.
void SuitIcons::Register(const ShopItemConfigs& items) {
    SpriteRegistry& sprites = SpriteRegistry::Current();
    RegisterGarageSprites(sprites);
    for (const ShopItemConfig& config : items.configs) {
        // An empty name means there is nothing to register under. The two names are checked
        // separately, so an item may have just one of the icons.
        if (!config.icon.empty()) sprites.Register(config.icon, SmallIcon(config));
        if (!config.bigIcon.empty()) sprites.Register(config.bigIcon, BigIcon(config));
    }
}

}  // namespace kestrel
