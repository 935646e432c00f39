#pragma once

#include "engine/core/Math.h"

namespace kestrel {

// Where an element hangs in its parent rect: min and max corners as fractions of the parent
// (0,0 bottom-left, 1,1 top-right). Equal corners pin the element to a point; different ones
// stretch it with the parent.
struct Anchors {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};

    static Anchors Point(float x, float y) { return {{x, y}, {x, y}}; }
    static Anchors Center() { return Point(0.5f, 0.5f); }
    static Anchors Top() { return Point(0.5f, 1.0f); }
    static Anchors Bottom() { return Point(0.5f, 0.0f); }
    static Anchors Left() { return Point(0.0f, 0.5f); }
    static Anchors Right() { return Point(1.0f, 0.5f); }
    static Anchors TopLeft() { return Point(0.0f, 1.0f); }
    static Anchors TopRight() { return Point(1.0f, 1.0f); }
    static Anchors BottomLeft() { return Point(0.0f, 0.0f); }
    static Anchors BottomRight() { return Point(1.0f, 0.0f); }
    static Anchors Stretch() { return {{0, 0}, {1, 1}}; }
    static Anchors StretchTop() { return {{0, 1}, {1, 1}}; }
    static Anchors StretchBottom() { return {{0, 0}, {1, 0}}; }
    static Anchors StretchHorizontal() { return {{0, 0.5f}, {1, 0.5f}}; }
    static Anchors StretchVertical() { return {{0.5f, 0}, {0.5f, 1}}; }
};

}  // namespace kestrel
