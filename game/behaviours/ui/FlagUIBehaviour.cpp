/*
 * Draws a flag out of child images placed under the element's own transform. The overload taking a
 * sprite id finds the country and hands its config to the other overload, which clears the old
 * parts, lays the stripes and then adds the shapes through AddShape. Both steps end in AddPart,
 * which pins a part by anchors, so parts stretch with the element. The aspect that keeps discs and
 * stars round is read during the call, so a resize that changes the proportions needs a new
 * ShowFlag.
 */
#include "game/behaviours/ui/FlagUIBehaviour.h"

#include <cmath>
#include <numeric>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"

namespace kestrel {
namespace {

constexpr Color kNeutral{0.62f, 0.64f, 0.7f, 1.0f};
constexpr const char* kDiscSprite = "flag_disc";
constexpr const char* kDiamondSprite = "flag_diamond";

// White shapes the flag's parts tint; a sprite is drawn once for every id.
const std::string& Shape(const std::string& id, const SpriteDesc& desc) {
    // An id already registered keeps its first description and `desc` is ignored, so an id has to
    // encode whatever changes the look.
    SpriteRegistry& sprites = SpriteRegistry::Current();
    if (!sprites.Has(id)) sprites.Register(id, desc);
    return id;
}

std::string Disc() { return Shape(kDiscSprite, {.shape = SpriteShape::Circle, .nativeSize = Vec2(64.0f)}); }

std::string Diamond() {
    return Shape(kDiamondSprite, {.shape = SpriteShape::Polygon,
                                  .polygon = {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}},
                                  .nativeSize = Vec2(64.0f)});
}

// The inner ratio enters the id in whole percent and the rotation rounded to a whole number: five
// points, ratio 0.38 and no rotation give "flag_star_5_38_0".
std::string Star(int points, float innerRatio, float rotation) {
    // The flag's rotation turns clockwise from a point upwards; the sprite's counter-clockwise.
    return Shape(fmt::format("flag_star_{}_{:.0f}_{:.0f}", points, innerRatio * 100.0f, rotation),
                 {.shape = SpriteShape::Star,
                  .innerRatio = innerRatio,
                  .points = points,
                  .rotation = -rotation,
                  .nativeSize = Vec2(48.0f)});
}

// A polygon over the whole flag, its corners in the flag's fractions (0,0 bottom left).
std::string Polygon(std::vector<Vec2> corners) {
    // The id has to be complete before the corners are moved into the sprite below; a corner at
    // (0.5, 0.25) adds "_500_250".
    std::string id = "flag_poly";
    for (const Vec2& c : corners) id += fmt::format("_{:.0f}_{:.0f}", c.x * 1000.0f, c.y * 1000.0f);
    return Shape(id, {.shape = SpriteShape::Polygon, .polygon = std::move(corners), .nativeSize = Vec2(96.0f, 64.0f)});
}

// The band of half-width `half` (flag heights) along the diagonal from the bottom left to the
// top right of a flag `aspect` wide, cut at the flag's edges; `mirrored` runs it from the top left.
std::vector<Vec2> DiagonalBand(float aspect, float half, bool mirrored) {
    // Cut at an edge, the band is as wide in the edge's own fraction on every side.
    const float cut = half * std::sqrt(aspect * aspect + 1.0f) / aspect;
    // Two opposite flag corners plus the four cuts. With aspect 1.5 and half 0.1, cut is 0.1 *
    // 1.803 / 1.5 = 0.12, so the band passes (0.12, 0), (1, 0.88), (0.88, 1) and (0, 0.12).
    std::vector<Vec2> band = {{0.0f, 0.0f}, {cut, 0.0f},        {1.0f, 1.0f - cut},
                              {1.0f, 1.0f}, {1.0f - cut, 1.0f}, {0.0f, cut}};
    if (mirrored) {
        for (Vec2& p : band) p.x = 1.0f - p.x;
    }
    return band;
}

}  // namespace

void FlagUIBehaviour::ShowFlag(const std::string& flagSprite, const CountryConfigs& countries) {
    const FlagConfig* flag = nullptr;
    for (const CountryConfig& country : countries.configs) {
        if (country.flagSprite == flagSprite) {
            flag = &country.flag;
            break;
        }
    }
    // The overload clears _flagSprite, so the id is stored after it. A known country without
    // stripes keeps its id although the neutral field is drawn.
    ShowFlag(flag);
    _flagSprite = flag != nullptr ? flagSprite : std::string();
}

void FlagUIBehaviour::ShowFlag(const FlagConfig* flag) {
    ClearFlag();
    _flagSprite.clear();
    std::vector<Color> stripes;
    std::vector<float> weights;
    if (flag != nullptr && !flag->stripes.empty()) {
        stripes = flag->stripes;
        // Weights count only when there is one per stripe; otherwise the stripes come out equal.
        weights = flag->weights.size() == stripes.size() ? flag->weights : std::vector<float>(stripes.size(), 1.0f);
    }
    _neutral = stripes.empty();
    if (_neutral) {
        stripes = {kNeutral};
        weights = {1.0f};
    }
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    const bool vertical = flag != nullptr && flag->layout == FlagLayout::Vertical;
    float from = 0.0f;
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        // Weights 1, 2, 1 give the spans 0 to 0.25, 0.25 to 0.75 and 0.75 to 1. A total of zero or
        // less falls back to equal shares instead of dividing by it.
        const float to = from + (total > 0.0f ? weights[i] / total : 1.0f / static_cast<float>(stripes.size()));
        const std::string name = fmt::format("{}{}", kStripePrefix, i + 1);
        // Horizontal stripes run from the top down, vertical ones from the left.
        if (vertical) AddPart(name, Vec2(from, 0.0f), Vec2(to, 1.0f), stripes[i], std::string());
        else AddPart(name, Vec2(0.0f, 1.0f - to), Vec2(1.0f, 1.0f - from), stripes[i], std::string());
        from = to;
    }
    // `flag` may be null on this path, and the code below reads through it.
    if (_neutral) return;
    // Round shapes stay round on the element as it is laid out (the flag's own shape until then).
    const RectTransform* own = GetComponent<RectTransform>();
    const Vec2 size = own != nullptr ? own->size() : Vec2(0.0f);
    // AddShape and DiagonalBand divide by this, so an element not yet laid out must not yield
    // zero. A 96 by 64 element gives 1.5.
    const float aspect = size.x > 0.0f && size.y > 0.0f ? size.x / size.y : flag->aspect;
    int count = 0;
    for (const FlagShapeConfig& shape : flag->shapes) AddShape(shape, aspect, count);
}

void FlagUIBehaviour::AddShape(const FlagShapeConfig& s, float aspect, int& count) {
    auto name = [&count] { return fmt::format("{}{}", kShapePrefix, ++count); };
    // Shapes are given from the top; the element's fractions run from the bottom.
    const float top = 1.0f - s.y;
    // `r` is in flag heights, so its horizontal share is divided by the aspect: 0.3 on a 1.5 flag
    // becomes 0.2 of the width, the same length on screen.
    auto square = [&](float cx, float cy, float r, const std::string& sprite) {
        const float rx = r / aspect;
        AddPart(name(), Vec2(cx - rx, cy - r), Vec2(cx + rx, cy + r), s.color, sprite);
    };
    switch (s.shape) {
        case FlagShapeType::Rect:
            AddPart(name(), Vec2(s.x, top - s.h), Vec2(s.x + s.w, top), s.color, std::string());
            break;
        case FlagShapeType::Disc: square(s.x, top, s.r, Disc()); break;
        case FlagShapeType::Cross: {
            // Both bars are equally thick on screen: `half` is in heights, so the upright bar
            // needs it divided by the aspect.
            const float half = s.thickness * 0.5f;
            AddPart(name(), Vec2(0.0f, top - half), Vec2(1.0f, top + half), s.color, std::string());
            AddPart(name(), Vec2(s.x - half / aspect, 0.0f), Vec2(s.x + half / aspect, 1.0f), s.color, std::string());
            break;
        }
        case FlagShapeType::Saltire:
            for (bool mirrored : {false, true}) {
                AddPart(name(), Vec2(0.0f), Vec2(1.0f), s.color,
                        Polygon(DiagonalBand(aspect, s.thickness * 0.5f, mirrored)));
            }
            break;
        case FlagShapeType::Triangle: {
            if (s.vertices.size() < 3) break;
            std::vector<Vec2> corners;
            for (const Vec2& v : s.vertices) corners.emplace_back(v.x, 1.0f - v.y);
            AddPart(name(), Vec2(0.0f), Vec2(1.0f), s.color, Polygon(std::move(corners)));
            break;
        }
        case FlagShapeType::Diamond:
            AddPart(name(), Vec2(s.x - s.w * 0.5f, top - s.h * 0.5f), Vec2(s.x + s.w * 0.5f, top + s.h * 0.5f), s.color,
                    Diamond());
            break;
        case FlagShapeType::Star: square(s.x, top, s.r, Star(s.points, s.innerRatio, s.rotation)); break;
        case FlagShapeType::StarGrid: {
            if (s.rows <= 0 || s.cols <= 0) break;
            const std::string star = Star(s.points, s.innerRatio, s.rotation);
            for (int row = 0; row < s.rows; ++row) {
                for (int col = 0; col < s.cols; ++col) {
                    // Stars sit at cell centres, rows going down: with x 0, w 0.4 and four columns
                    // they stand at 0.05, 0.15, 0.25 and 0.35.
                    const float cx = s.x + (static_cast<float>(col) + 0.5f) * s.w / static_cast<float>(s.cols);
                    const float cy = top - (static_cast<float>(row) + 0.5f) * s.h / static_cast<float>(s.rows);
                    square(cx, cy, s.r, star);
                }
            }
            break;
        }
    }
}

RectTransform* FlagUIBehaviour::AddPart(const std::string& name, const Vec2& from, const Vec2& to, const Color& color,
                                        const std::string& sprite) {
    GameObject* go = GameObject::Create(name, transform());
    RectTransform* rect = RectTransform::Ensure(go);
    rect->SetAnchors(Anchors{from, to});
    rect->SetSizeDelta(Vec2(0.0f));
    rect->SetAnchoredPosition(Vec2(0.0f));
    Image* image = go->AddComponent<Image>();
    image->SetColor(color);
    if (!sprite.empty()) image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return rect;
}

void FlagUIBehaviour::ClearFlag() {
    Transform* root = transform();
    // Counted down because detaching a child shifts the ones after it. Children without either
    // prefix are left in place.
    for (std::size_t i = root->childCount(); i-- > 0;) {
        Transform* child = root->GetChild(i);
        const std::string& name = child->gameObject()->name();
        if (name.rfind(kStripePrefix, 0) == 0 || name.rfind(kShapePrefix, 0) == 0) {
            // Detached first, so the old part is out of the child list whenever the object itself
            // goes away.
            child->SetParent(nullptr);
            Object::Destroy(child->gameObject());
        }
    }
}

}  // namespace kestrel
