#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/configs/EnumNames.h"

namespace kestrel {

enum class FlagLayout : int { Horizontal = 0, Vertical = 1 };

enum class FlagShapeType : int {
    Rect = 0,
    Disc = 1,
    Cross = 2,
    Saltire = 3,
    Triangle = 4,
    Diamond = 5,
    Star = 6,
    StarGrid = 7
};

template <>
struct EnumTraits<FlagLayout> {
    static constexpr EnumEntry<FlagLayout> entries[] = {
        {"horizontal", FlagLayout::Horizontal},
        {"vertical", FlagLayout::Vertical},
    };
};

template <>
struct EnumTraits<FlagShapeType> {
    static constexpr EnumEntry<FlagShapeType> entries[] = {
        {"rect", FlagShapeType::Rect},       {"disc", FlagShapeType::Disc},         {"cross", FlagShapeType::Cross},
        {"saltire", FlagShapeType::Saltire}, {"triangle", FlagShapeType::Triangle}, {"diamond", FlagShapeType::Diamond},
        {"star", FlagShapeType::Star},       {"starGrid", FlagShapeType::StarGrid},
    };
};

// One shape painted over a flag's stripes, in the flag's unit square: x runs 0..1 from the
// hoist (left) to the fly, y runs 0..1 from the top; radii and thicknesses are fractions of
// the flag's height so that round shapes stay round.
//   rect      x, y (top-left), w, h
//   disc      x, y (centre), r
//   cross     x, y (where the bars meet), thickness; both bars run edge to edge
//   saltire   thickness; the two diagonals from corner to corner
//   triangle  vertices (three points)
//   diamond   x, y (centre), w, h (full width and height)
//   star      x, y (centre), r, points, innerRatio, rotation (degrees, 0 = a point upwards)
//   starGrid  x, y, w, h (the area), rows, cols, r: rows x cols stars evenly spread
struct FlagShapeConfig {
    FlagShapeType shape = FlagShapeType::Rect;
    Color color{1, 1, 1, 1};
    float x = 0, y = 0, w = 0, h = 0, r = 0;
    float thickness = 0;
    int points = 5;
    float innerRatio = 0.4f;
    float rotation = 0;
    int rows = 0, cols = 0;
    std::vector<Vec2> vertices;
};

// A flag drawn from data: stripes across the whole flag, then the shapes in order.
struct FlagConfig {
    // Width / height.
    float aspect = 1.5f;
    FlagLayout layout = FlagLayout::Horizontal;
    std::vector<Color> stripes;
    // Relative stripe sizes; empty means equal stripes.
    std::vector<float> weights;
    std::vector<FlagShapeConfig> shapes;
};

}  // namespace kestrel
