#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"

namespace kestrel {

enum class SpriteShape { Rect, RoundedRect, Circle, Ring, Triangle, Star, Arrow, Polygon };

// A procedural image: what a renderer draws for a sprite id. Sizes are in the sprite's own
// pixels (nativeSize) and scale with the element it is drawn in.
struct SpriteDesc {
    SpriteShape shape = SpriteShape::Rect;
    Color fill = Colors::White;
    Color outline = Colors::Clear;
    float outlineWidth = 0.0f;
    // A vertical gradient replaces the fill colour when set.
    bool gradient = false;
    Color gradientTop = Colors::White;
    Color gradientBottom = Colors::White;
    // RoundedRect: corner radius.
    float cornerRadius = 0.0f;
    // Ring: inner radius as a fraction of the outer; Star: inner point radius as a fraction.
    float innerRatio = 0.5f;
    // Star: number of points.
    int points = 5;
    // Triangle and Arrow point up at 0; degrees counter-clockwise.
    float rotation = 0.0f;
    // Polygon: corners in 0..1 of the rectangle (0,0 bottom-left), at least three.
    std::vector<Vec2> polygon{};
    // Text or a symbol drawn centred over the shape.
    std::string glyph{};
    Color glyphColor = Colors::White;
    // Glyph height as a fraction of the sprite's height.
    float glyphScale = 0.6f;
    bool glyphBold = true;
    // Nine-slice borders for sliced images: left, bottom, right, top.
    Vec4 border{0.0f};
    Vec2 nativeSize{100.0f, 100.0f};

    // A plain rounded rectangle, the usual panel and button art.
    static SpriteDesc RoundedRect(const Color& fill, float cornerRadius, const Vec2& nativeSize) {
        SpriteDesc desc;
        desc.shape = SpriteShape::RoundedRect;
        desc.fill = fill;
        desc.cornerRadius = cornerRadius;
        desc.nativeSize = nativeSize;
        return desc;
    }
};

// A sprite id and its image: screens describe their sprites as tables of these.
struct SpriteRecord {
    std::string id;
    SpriteDesc desc;
};

// Sprite ids to procedural images, filled by the game at start-up (icons, flags, button art)
// and read by renderers. An unknown id draws as a plain white rectangle and is reported once.
class SpriteRegistry final : public EngineModule {
public:
    static SpriteRegistry& Current();

    // Adds or replaces a sprite. An empty id is refused; bad values are corrected with a warning.
    void Register(const std::string& id, SpriteDesc desc);
    // Registers a table of sprites. With `keepExisting`, ids that are already registered stay
    // as they are (a screen built again does not replace what another screen registered).
    void RegisterAll(std::span<const SpriteRecord> records, bool keepExisting = false);
    bool Has(const std::string& id) const;
    // Null for an unknown id.
    const SpriteDesc* Find(const std::string& id) const;
    // The sprite, or the white rectangle for an unknown or empty id.
    const SpriteDesc& Get(const std::string& id) const;
    std::size_t size() const { return sprites_.size(); }
    std::vector<std::string> ids() const;
    // Grows on every registration, so renderers know when to rebuild cached images.
    std::uint64_t revision() const { return revision_; }

private:
    std::unordered_map<std::string, SpriteDesc> sprites_;
    SpriteDesc fallback_;
    mutable std::unordered_set<std::string> reported_;
    std::uint64_t revision_ = 0;
};

}  // namespace kestrel
