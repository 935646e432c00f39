/*
 * Turns the current UI canvases into textured geometry for a screen batch and a world batch. Build
 * walks the canvases in sorted order, and AddCanvas collects each one's elements and passes images
 * and labels on. Both work in the element's local rectangle and map the result through its matrix.
 * Sprites and glyphs come from the shared cache_, and an overflow there ends the build early.
 * AddOverlayText stands apart: it needs no canvas and writes in the batch's own coordinates.
 */
#include "backends/gl/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include "backends/gl/AtlasCache.h"
#include "backends/gl/TextLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"

namespace kestrel {

namespace {

// Drops w without dividing by it, so the matrix has to be affine.
Vec3 Map(const Mat4& m, float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); }

// Bottom-left, top-left, top-right, bottom-right, the order TextQuad uses as well.
std::array<Vec3, 4> Corners(const Mat4& m, const UIRect& r) {
    return {Map(m, r.x, r.y), Map(m, r.x, r.yMax()), Map(m, r.xMax(), r.yMax()), Map(m, r.xMax(), r.y)};
}

// Turns position and size into minimum and maximum corners.
Vec4 ToClip(const UIElement& e) {
    if (!e.clipped) return QuadBatch::kNoClip;
    return Vec4(e.clipRect.x, e.clipRect.y, e.clipRect.xMax(), e.clipRect.yMax());
}

// The largest rectangle of the sprite's aspect centred in `r`.
UIRect FitAspect(const UIRect& r, const Vec2& native) {
    // Returning empty sizes unchanged avoids dividing by zero below.
    if (native.x <= 0.0f || native.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float aspect = native.x / native.y;
    UIRect out = r;
    // The rectangle is too wide for the sprite, so the height decides: a square sprite in 200 x
    // 100 gets 100 x 100, moved right by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

}  // namespace

// False means the cache overflowed and both batches are incomplete, so their content should not be
// drawn as a finished frame. Without an engine there is nothing to add, which counts as success.
bool UiBatcher::Build(QuadBatch& screen, QuadBatch& world) {
    if (Engine::Current() == nullptr) return true;
    UIRegistry& registry = UIRegistry::Current();
    for (Canvas* canvas : registry.SortedCanvases()) {
        // The root canvas decides the mode for the canvases nested in it; a canvas without a root
        // goes to the screen batch.
        const bool worldSpace = canvas->rootCanvas() != nullptr &&
                                canvas->rootCanvas()->renderMode() == Canvas::RenderMode::WorldSpace;
        AddCanvas(canvas, worldSpace, worldSpace ? world : screen);
        if (cache_.overflowed()) return false;
    }
    return true;
}

void UiBatcher::AddCanvas(Canvas* canvas, bool worldSpace, QuadBatch& out) {
    // elements_ is scratch storage reused for each canvas, so it must be emptied before
    // collecting.
    elements_.clear();
    UIRegistry::Current().CollectElements(canvas, elements_);
    for (const UIElement& e : elements_) {
        // Clip rectangles apply to screen canvases only; world elements are drawn whole.
        const Vec4 clip = worldSpace ? QuadBatch::kNoClip : ToClip(e);
        // An empty clip rectangle hides the element completely, so no geometry is made for it.
        if (e.clipped && !worldSpace && (e.clipRect.width <= 0.0f || e.clipRect.height <= 0.0f)) continue;
        if (const auto* image = dynamic_cast<const Image*>(e.graphic)) {
            AddImage(*image, e.alpha, clip, out);
        } else if (const auto* label = dynamic_cast<const Label*>(e.graphic)) {
            AddLabel(*label, e.alpha, clip, out);
        }
    }
}

void UiBatcher::AddImage(const Image& image, float alpha, const Vec4& clip, QuadBatch& out) {
    RectTransform* rt = image.rectTransform();
    if (rt == nullptr) return;
    Color color = image.drawColor();
    color.a *= alpha;
    // Returning here drops the sprite's glyph too, whose colour is multiplied by this one.
    if (color.a <= 0.001f) return;
    const Mat4& m = image.transform()->localToWorldMatrix();
    UIRect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;

    // No sprite name means a plain coloured rectangle. A named sprite that the cache does not
    // deliver draws nothing, rather than a solid block.
    const SpriteDesc* desc = image.sprite().empty() ? nullptr : &SpriteRegistry::Current().Get(image.sprite());
    const AtlasCache::SpriteEntry* sprite = desc ? cache_.Sprite(image.sprite()) : nullptr;
    if (desc != nullptr && sprite == nullptr) return;
    Vec4 uv;
    if (sprite != nullptr) {
        uv = sprite->uv;
    } else {
        const Vec2 w = cache_.atlas().whiteUv();
        // Both corners sit on the same white texel, so the whole quad shows just its colour.
        uv = Vec4(w, w);
    }
    // Changes r itself, so the glyph drawn further down is sized and centred in the fitted
    // rectangle too.
    if (sprite != nullptr && image.preserveAspect() && image.type() != ImageType::Sliced) {
        r = FitAspect(r, sprite->nativeSize);
    }

    // Tested before the borders, so a filled image ignores them and stretches as a whole.
    if (image.type() == ImageType::Filled) {
        AddFilled(image, m, r, uv, color, clip, out);
    } else if (sprite != nullptr && sprite->border != Vec4(0.0f)) {
        // Sliced images keep their borders at sprite size; simple ones scale them with the
        // smaller stretch, so an image at its native size looks the same either way.
        float k = 1.0f;
        if (image.type() == ImageType::Simple) {
            // For a 40 x 40 sprite drawn at 80 x 120, k is 2 and a border of 10 becomes 20.
            k = std::min(r.width / sprite->nativeSize.x, r.height / sprite->nativeSize.y);
        }
        AddSliced(m, r, uv, sprite->borderUv, sprite->border * k, color, clip, out);
    } else {
        out.AddQuad(Corners(m, r), uv, color, QuadMode::Texture, clip);
    }

    if (desc != nullptr && !desc->glyph.empty()) {
        TextRun run;
        run.text = desc->glyph;
        TextLayout::Style style;
        // The glyph follows the height of the rectangle: glyphScale 0.5 at height 60 gives size
        // 30. Style's default alignment centres it.
        style.fontSize = std::max(1.0f, desc->glyphScale * r.height);
        style.bold = desc->glyphBold;
        style.wrap = false;
        // Multiplying by the image's colour makes the glyph tint and fade with it.
        const Color glyphColor = desc->glyphColor * color;
        const TextLayoutResult text = TextLayout::Layout({run}, {glyphColor}, style, r, cache_);
        for (const TextQuad& q : text.quads) {
            out.AddQuad({Map(m, q.corners[0].x, q.corners[0].y), Map(m, q.corners[1].x, q.corners[1].y),
                         Map(m, q.corners[2].x, q.corners[2].y), Map(m, q.corners[3].x, q.corners[3].y)},
                        q.uv, q.color, QuadMode::Text, clip);
        }
    }
}

// Draws up to nine cells. Corners keep the border's size, edges stretch along one axis and the
// middle along both. Borders are ordered left, bottom, right, top.
void UiBatcher::AddSliced(const Mat4& m, const UIRect& r, const Vec4& uv, const Vec4& borderUv, Vec4 border,
                          const Color& color, const Vec4& clip, QuadBatch& out) {
    // Borders that do not fit shrink together.
    const float sx = border.x + border.z;
    const float sy = border.y + border.w;
    // Borders of 20 and 20 in a width of 30 both scale by 0.75 to 15, which leaves no middle
    // column.
    if (sx > r.width && sx > 0.0f) {
        border.x *= r.width / sx;
        border.z *= r.width / sx;
    }
    if (sy > r.height && sy > 0.0f) {
        border.y *= r.height / sy;
        border.w *= r.height / sy;
    }
    const float xs[4] = {r.x, r.x + border.x, r.xMax() - border.z, r.xMax()};
    const float ys[4] = {r.y, r.y + border.y, r.yMax() - border.w, r.yMax()};
    const float du = uv.z - uv.x;
    const float dv = uv.w - uv.y;
    // borderUv holds fractions of the sprite's own area, converted here to atlas coordinates: a
    // sprite from 0.2 to 0.6 with a left border of 0.25 is cut at 0.3.
    const float us[4] = {uv.x, uv.x + borderUv.x * du, uv.z - borderUv.z * du, uv.z};
    const float vs[4] = {uv.y, uv.y + borderUv.y * dv, uv.w - borderUv.w * dv, uv.w};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips cells of no size, as when a border is zero or the middle has been squeezed
            // out.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            const UIRect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            out.AddQuad(Corners(m, cell), Vec4(us[i], vs[j], us[i + 1], vs[j + 1]), color, QuadMode::Texture, clip);
        }
    }
}

// Shows the part of the image given by fillAmount. The texture area is cut along with the shape,
// so the picture is uncovered and not squeezed.
void UiBatcher::AddFilled(const Image& image, const Mat4& m, const UIRect& r, const Vec4& uv, const Color& color,
                          const Vec4& clip, QuadBatch& out) {
    const float fill = Mathf::Clamp01(image.fillAmount());
    if (fill <= 0.0f) return;
    if (image.fillMethod() == FillMethod::Horizontal || image.fillMethod() == FillMethod::Vertical) {
        UIRect cell = r;
        Vec4 cu = uv;
        // Origin 1 fills from the right or the top; other values fill from the left or the bottom.
        const bool reversed = image.fillOrigin() == 1;
        if (image.fillMethod() == FillMethod::Horizontal) {
            cell.width = r.width * fill;
            const float du = (uv.z - uv.x) * fill;
            if (reversed) {
                // With width 100 and fill 0.3, the cell starts 70 in and shows the last 30 percent
                // of the texture.
                cell.x = r.xMax() - cell.width;
                cu.x = uv.z - du;
            } else {
                cu.z = uv.x + du;
            }
        } else {
            cell.height = r.height * fill;
            const float dv = (uv.w - uv.y) * fill;
            if (reversed) {
                cell.y = r.yMax() - cell.height;
                cu.y = uv.w - dv;
            } else {
                cu.w = uv.y + dv;
            }
        }
        out.AddQuad(Corners(m, cell), cu, color, QuadMode::Texture, clip);
        return;
    }

    // Radial: a fan from the centre, swept from the origin side.
    const Vec2 c = r.center();
    const Vec2 half(r.width * 0.5f, r.height * 0.5f);
    // Starting directions in degrees for origins 0 to 3: bottom, right, top, left.
    static const float kOrigins[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // The double modulo keeps the index in range for negative origins too: -1 becomes 3.
    const float start = glm::radians(kOrigins[((image.fillOrigin() % 4) + 4) % 4]);
    // y points up, so positive angles run counter-clockwise and a clockwise fill needs the minus
    // sign.
    const float sweep = Mathf::PI * 2.0f * fill * (image.fillClockwise() ? -1.0f : 1.0f);
    // Angles are measured from start along the sweep, from 0 to its full size. The rectangle's
    // corners in between are added, since a triangle spanning a corner would cut it off.
    std::vector<float> angles{0.0f};
    for (int k = 0; k < 4; ++k) {
        const Vec2 corner((k == 0 || k == 3) ? half.x : -half.x, (k < 2) ? half.y : -half.y);
        float a = std::atan2(corner.y, corner.x) - start;
        // Corner angle measured along the sweep's direction, in (0, |sweep|).
        if (sweep < 0.0f) a = -a;
        a = std::fmod(a, Mathf::PI * 2.0f);
        if (a < 0.0f) a += Mathf::PI * 2.0f;
        // In a square filled a quarter from the bottom, counter-clockwise, the bottom-right corner
        // lies at 45 degrees and is kept, while the top-right at 135 is not. The angles 0, 45 and
        // 90 make two triangles.
        if (a > 0.0f && a < std::fabs(sweep)) angles.push_back(a);
    }
    angles.push_back(std::fabs(sweep));
    // The corners were gathered in a fixed order, not in the order the sweep meets them.
    std::sort(angles.begin(), angles.end());
    auto edgePoint = [&](float along) {
        const float a = start + (sweep < 0.0f ? -along : along);
        const Vec2 d(std::cos(a), std::sin(a));
        // Distance along the ray to the vertical sides, and below to the horizontal ones; the
        // nearer is where it leaves the rectangle. A ray parallel to a pair of sides gets a huge
        // distance, so the other pair decides.
        const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f;
        const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f;
        return c + d * std::min(tx, ty);
    };
    // Texture coordinates follow a point's place in the rectangle, so the picture stays still
    // while the fan opens.
    auto uvAt = [&](const Vec2& p) {
        const float fx = r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f;
        const float fy = r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f;
        return Vec2(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy);
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 a = edgePoint(angles[i]);
        const Vec2 b = edgePoint(angles[i + 1]);
        out.AddTriangle({Map(m, c.x, c.y), Map(m, a.x, a.y), Map(m, b.x, b.y)}, {uvAt(c), uvAt(a), uvAt(b)}, color,
                        QuadMode::Texture, clip);
    }
}

// Lays the text out once and reuses the same quads for shadow, outline and glyphs. An empty text
// or a missing RectTransform adds nothing.
void UiBatcher::AddLabel(const Label& label, float alpha, const Vec4& clip, QuadBatch& out) {
    RectTransform* rt = label.rectTransform();
    if (rt == nullptr || label.text().empty()) return;
    const UIRect r = rt->rect();
    const Mat4& m = label.transform()->localToWorldMatrix();
    const TextLayoutResult text = TextLayout::Layout(label, r, cache_);
    const Color tint(label.tint().r, label.tint().g, label.tint().b, label.tint().a * alpha);
    // Shadow, then outline, then the glyphs: each layer over the one before.
    const float fontSize = std::max(text.fontSize > 0.0f ? text.fontSize : static_cast<float>(label.fontSize()), 1.0f);
    // Distance-field units per reference unit at this size (the field spans kSdfPadding base
    // pixels either side of the edge over half its range).
    const float perUnit = 0.5f / Font::kSdfPadding * Font::kBaseSize / fontSize;
    const float outline = label.outlineWidth() * perUnit;
    // Adds every glyph again in one colour, shifted by offset and thickened by grow. Of the run's
    // own colour only the alpha counts, so transparent runs cast no visible shadow.
    auto layer = [&](const Color& layerColor, const Vec2& offset, float grow) {
        if (layerColor.a * tint.a <= 0.001f) return;
        for (const TextQuad& q : text.quads) {
            Color c = layerColor;
            c.a *= tint.a * q.color.a;
            std::array<Vec3, 4> corners;
            for (int i = 0; i < 4; ++i) corners[i] = Map(m, q.corners[i].x + offset.x, q.corners[i].y + offset.y);
            out.AddGrownText(corners, q.uv, c, grow, clip);
        }
    };
    // The shadow grows by the outline's width as well, so it matches the outlined shape.
    if (label.shadowColor().a > 0.0f) layer(label.shadowColor(), label.shadowOffset(), outline);
    if (outline > 0.0f) layer(label.outlineColor(), Vec2(0.0f), outline);
    for (const TextQuad& q : text.quads) {
        const Color color = q.color * tint;
        // Tested for each glyph, since runs in one label can differ in alpha.
        if (color.a <= 0.001f) continue;
        out.AddQuad({Map(m, q.corners[0].x, q.corners[0].y), Map(m, q.corners[1].x, q.corners[1].y),
                     Map(m, q.corners[2].x, q.corners[2].y), Map(m, q.corners[3].x, q.corners[3].y)},
                    q.uv, color, QuadMode::Text, clip);
    }
}

// Draws text on a dark box with no clipping or matrix; topLeft is the text's upper-left corner,
// and the box reaches a little beyond it.
void UiBatcher::AddOverlayText(const std::string& text, const Vec2& topLeft, float fontSize, QuadBatch& out) {
    TextRun run;
    run.text = text;
    TextLayout::Style style;
    style.fontSize = fontSize;
    style.alignment = TextAlignment::UpperLeft;
    style.wrap = false;
    // Placed so that its top edge is at topLeft.y, where upper-left alignment starts. As wrapping
    // is off, the size does not limit the text.
    const UIRect area{topLeft.x, topLeft.y - 4096.0f, 4096.0f, 4096.0f};
    const TextLayoutResult layout = TextLayout::Layout({run}, {Color(1.0f, 1.0f, 0.6f, 1.0f)}, style, area, cache_);
    const float pad = fontSize * 0.35f;
    // Needs the measured extent, so layout comes first. At font size 20 the pad is 7, and text of
    // 100 x 24 gets a box of 114 x 38.
    const UIRect box{topLeft.x - pad, topLeft.y - layout.extent.y - pad, layout.extent.x + pad * 2.0f,
                     layout.extent.y + pad * 2.0f};
    const Vec2 w = cache_.atlas().whiteUv();
    const Mat4 identity(1.0f);
    // Added before the glyphs so that they come on top of it.
    out.AddQuad(Corners(identity, box), Vec4(w, w), Color(0.0f, 0.0f, 0.0f, 0.65f), QuadMode::Texture);
    for (const TextQuad& q : layout.quads) {
        out.AddQuad(
            {Vec3(q.corners[0], 0.0f), Vec3(q.corners[1], 0.0f), Vec3(q.corners[2], 0.0f), Vec3(q.corners[3], 0.0f)},
            q.uv, q.color, QuadMode::Text);
    }
}

}  // namespace kestrel
