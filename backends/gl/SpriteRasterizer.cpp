/*
 * Draws each sprite by asking, for every pixel centre, how far it lies from the shape's edge, and
 * turning that distance into coverage. Rasterize fixes the image size and loops over the pixels.
 * Distance answers boxes, ellipses and rings with formulas and sends the other shapes through
 * Outline and PolygonDistance. SliceBorder and SameLook work on the description alone, and no
 * state is kept between calls.
 */
#include "backends/gl/SpriteRasterizer.h"

#include <algorithm>
#include <cmath>

namespace kestrel {

namespace {

// Outside, the positive parts of d measure to the nearest side or corner; inside, the larger
// negative part is the depth. With half (10, 5), p (13, 9) gives d (3, 4) and distance 5, and the
// centre gives -5.
float BoxDistance(const Vec2& p, const Vec2& half) {
    const Vec2 d = glm::abs(p) - half;
    return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Needs at least one point, since v[0] is read at once; Distance passes three or more. The
// smallest squared distance is kept, so the root is taken only once.
float PolygonDistance(const Vec2& p, const std::vector<Vec2>& v) {
    const std::size_t n = v.size();
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float ee = glm::dot(e, e);
        // Clamping keeps the nearest point on the segment. Two equal neighbouring points give ee
        // 0, and the vertex itself is then used instead of dividing by zero.
        const Vec2 b = w - e * (ee > 0.0f ? Mathf::Clamp01(glm::dot(w, e) / ee) : 0.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Flips the sign for each edge that crosses p's horizontal line on one side of p,
        // whichever way the outline winds. The uneven >= and < count a vertex shared by two edges
        // once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Unit-space outline (-1..1 box), rotated counter-clockwise, then fitted to the pixel box.
std::vector<Vec2> Fit(const std::vector<Vec2>& unit, float degrees, float width, float height) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    std::vector<Vec2> out;
    out.reserve(unit.size());
    for (const Vec2& u : unit) {
        const Vec2 r(u.x * c - u.y * s, u.x * s + u.y * c);
        // Rotation comes before the stretch to the box. The tip (0, 1) turned by 90 degrees
        // becomes (-1, 0) and lands halfway up the left side.
        out.emplace_back((r.x * 0.5f + 0.5f) * width, (r.y * 0.5f + 0.5f) * height);
    }
    return out;
}

// Points are in pixels from the bottom-left. An empty result means the shape has no outline here,
// and Distance then uses the full box.
std::vector<Vec2> Outline(const SpriteDesc& desc, float width, float height) {
    switch (desc.shape) {
        case SpriteShape::Triangle: return Fit({{-1, -1}, {0, 1}, {1, -1}}, desc.rotation, width, height);
        case SpriteShape::Arrow:
            return Fit(
                {{-0.35f, -1}, {-0.35f, 0.1f}, {-0.85f, 0.1f}, {0, 1}, {0.85f, 0.1f}, {0.35f, 0.1f}, {0.35f, -1}},
                desc.rotation, width, height);
        case SpriteShape::Star: {
            std::vector<Vec2> unit;
            const int points = std::max(desc.points, 2);
            const float inner = Mathf::Clamp(desc.innerRatio, 0.05f, 1.0f);
            for (int i = 0; i < points * 2; ++i) {
                // Starts straight up and goes clockwise, tips at even i and notches at odd i. Five
                // points step by 36 degrees: 90, 54, 18 and so on.
                const float angle = Mathf::PI * 0.5f - Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
                const float r = (i % 2 == 0) ? 1.0f : inner;
                unit.emplace_back(std::cos(angle) * r, std::sin(angle) * r);
            }
            return Fit(unit, desc.rotation, width, height);
        }
        case SpriteShape::Polygon: {
            std::vector<Vec2> out;
            // Polygon points are fractions of the box, so (0.5, 1) is the middle of the top edge;
            // rotation is not applied to them.
            for (const Vec2& q : desc.polygon) out.emplace_back(q.x * width, q.y * height);
            return out;
        }
        default: return {};
    }
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

float SpriteRasterizer::Distance(const SpriteDesc& desc, const Vec2& p, float width, float height, float scale) {
    const Vec2 half(width * 0.5f, height * 0.5f);
    const Vec2 c = p - half;
    const float minHalf = std::min(half.x, half.y);
    switch (desc.shape) {
        case SpriteShape::Rect: return BoxDistance(c, half);
        case SpriteShape::RoundedRect: {
            // Limiting the radius to half the shorter side keeps the reduced box from going
            // negative. A 40 x 20 box with radius 30 gets r 10 and becomes a capsule.
            const float r = std::min(std::max(desc.cornerRadius * scale, 0.0f), minHalf);
            return BoxDistance(c, half - Vec2(r)) - r;
        }
        // Exact for a circle, approximate for an ellipse: in a 40 x 20 box, a point 2 pixels
        // beyond the long end yields 1.
        case SpriteShape::Circle: return (glm::length(c / half) - 1.0f) * minHalf;
        case SpriteShape::Ring: {
            const float outer = (glm::length(c / half) - 1.0f) * minHalf;
            const float inner = (glm::length(c / half) - Mathf::Clamp01(desc.innerRatio)) * minHalf;
            // The larger value keeps what is inside the outer ellipse and outside the hole.
            return std::max(outer, -inner);
        }
        default: {
            const std::vector<Vec2> outline = Outline(desc, width, height);
            if (outline.size() < 3) return BoxDistance(c, half);
            return PolygonDistance(p, outline);
        }
    }
}

SpriteImage SpriteRasterizer::Rasterize(const SpriteDesc& desc, float scale) {
    SpriteImage image;
    scale = std::max(scale, 0.01f);
    image.width = Mathf::Clamp(static_cast<int>(std::lround(desc.nativeSize.x * scale)), 1, kMaxSide);
    image.height = Mathf::Clamp(static_cast<int>(std::lround(desc.nativeSize.y * scale)), 1, kMaxSide);
    // The scale actually used on each axis after clamping; the shape keeps its proportions.
    const float sx = image.width / std::max(desc.nativeSize.x, 1e-3f);
    const float sy = image.height / std::max(desc.nativeSize.y, 1e-3f);
    // Clamping can leave the axes with different scales: 100 x 50 at scale 8 becomes 512 x 400, so
    // 5.12 and 8. Outline and corner radius use the smaller.
    const float s = std::min(sx, sy);
    const float outline = std::max(desc.outlineWidth, 0.0f) * s;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const float w = static_cast<float>(image.width);
    const float h = static_cast<float>(image.height);
    for (int y = 0; y < image.height; ++y) {
        const float fy = (y + 0.5f) / h;
        const Color fill = desc.gradient ? glm::mix(desc.gradientBottom, desc.gradientTop, fy) : desc.fill;
        for (int x = 0; x < image.width; ++x) {
            const Vec2 p(x + 0.5f, y + 0.5f);
            const float d = Distance(desc, p, w, h, s);
            // A ramp one pixel wide centred on the edge: d -0.5 is fully covered, 0 is half, 0.5
            // is empty.
            const float cover = Mathf::Clamp01(0.5f - d);
            Color color = fill;
            // The same ramp moved inward, so the outline lies within the shape. With outline 3, d
            // -3 is an even mix and d -5 is pure fill.
            if (outline > 0.0f) color = glm::mix(desc.outline, fill, Mathf::Clamp01(0.5f - (d + outline)));
            const float alpha = color.a * cover;
            std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            px[0] = Byte(color.r * alpha);
            px[1] = Byte(color.g * alpha);
            px[2] = Byte(color.b * alpha);
            px[3] = Byte(alpha);
        }
    }
    return image;
}

Vec4 SpriteRasterizer::SliceBorder(const SpriteDesc& desc) {
    const Vec2 half = desc.nativeSize * 0.5f;
    // Holding each border to half its side keeps opposite borders from overlapping.
    auto limit = [&](Vec4 b) {
        b.x = Mathf::Clamp(b.x, 0.0f, half.x);
        b.z = Mathf::Clamp(b.z, 0.0f, half.x);
        b.y = Mathf::Clamp(b.y, 0.0f, half.y);
        b.w = Mathf::Clamp(b.w, 0.0f, half.y);
        return b;
    };
    if (desc.border != Vec4(0.0f)) return limit(desc.border);
    const float outline = std::max(desc.outlineWidth, 0.0f);
    // One unit beyond the curve and outline keeps the soft edge out of the stretched middle:
    // radius 8 with outline 2 gives 11.
    if (desc.shape == SpriteShape::RoundedRect) return limit(Vec4(std::max(desc.cornerRadius, 0.0f) + outline + 1.0f));
    if (desc.shape == SpriteShape::Rect && outline > 0.0f) return limit(Vec4(outline + 1.0f));
    return Vec4(0.0f);
}

// Compares the fields Rasterize depends on; border and glyph do not change the pixels. A field
// that Rasterize starts to read must be added here too.
bool SpriteRasterizer::SameLook(const SpriteDesc& a, const SpriteDesc& b) {
    return a.shape == b.shape && a.fill == b.fill && a.outline == b.outline && a.outlineWidth == b.outlineWidth &&
           a.gradient == b.gradient && a.gradientTop == b.gradientTop && a.gradientBottom == b.gradientBottom &&
           a.cornerRadius == b.cornerRadius && a.innerRatio == b.innerRatio && a.points == b.points &&
           a.rotation == b.rotation && a.polygon == b.polygon && a.nativeSize == b.nativeSize;
}

}  // namespace kestrel
