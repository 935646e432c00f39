#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace kestrel {

// An axis-aligned rectangle: in an element's local units (relative to its pivot) or in screen
// pixels (origin bottom-left), depending on where it comes from.
struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;

    static UIRect MinMax(const Vec2& min, const Vec2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    // Edges count as inside, so a tap on the border of two touching buttons still hits one.
    bool Contains(const Vec2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    UIRect Intersect(const UIRect& o) const {
        const Vec2 lo = glm::max(min(), o.min());
        const Vec2 hi = glm::max(lo, glm::min(max(), o.max()));
        return MinMax(lo, hi);
    }

    friend bool operator==(const UIRect& a, const UIRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

}  // namespace kestrel
