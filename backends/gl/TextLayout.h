#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIRect.h"

namespace kestrel {

class AtlasCache;

// One glyph placed in an element's rectangle: corners in the element's local units
// (bottom-left, top-left, top-right, bottom-right; an italic glyph is a slanted quad).
struct TextQuad {
    std::array<Vec2, 4> corners;
    Vec4 uv{0.0f};
    Color color = Colors::White;
};

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    // The label's size after best fit.
    float fontSize = 0.0f;
    int lineCount = 0;
    // Width of the widest line and height of all lines, in local units.
    Vec2 extent{0.0f};
};

// Lays out rich-text runs the way a label shows them: words wrap at the rectangle's width
// (a word longer than the line stays whole), '\n' breaks lines, lines are as tall as their
// largest glyphs, and the block is aligned in the rectangle. Best fit shrinks the text, one
// size at a time, between the label's two sizes until it fits. Text may overflow the
// rectangle when even the smallest size does not fit.
class TextLayout {
public:
    struct Style {
        float fontSize = 40.0f;
        TextAlignment alignment = TextAlignment::MiddleCenter;
        bool bold = false;
        bool italic = false;
        bool wrap = true;
        bool bestFit = false;
        float bestFitMin = 10.0f;
        float bestFitMax = 40.0f;
    };

    // `colors` holds one colour per run.
    static TextLayoutResult Layout(const std::vector<TextRun>& runs, const std::vector<Color>& colors,
                                   const Style& style, const UIRect& rect, AtlasCache& cache);
    // A label's runs in its own style and colours (alpha as Label::RunColor gives it).
    static TextLayoutResult Layout(const Label& label, const UIRect& rect, AtlasCache& cache);

    // The next code point of UTF-8 text (U+FFFD for a broken sequence); advances `pos`.
    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& pos);
};

}  // namespace kestrel
