#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/SpriteRegistry.h"

namespace kestrel {

// A procedural sprite drawn into pixels: premultiplied RGBA, row 0 at the bottom.
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Turns SpriteDescs into images. Edges are anti-aliased from the shape's distance field; the
// glyph of a sprite is not part of the image (the UI pass draws it as text, so it stays crisp
// and keeps its aspect in any rectangle).
class SpriteRasterizer {
public:
    static constexpr int kMaxSide = 512;

    // `scale` is image pixels per sprite pixel (nativeSize).
    static SpriteImage Rasterize(const SpriteDesc& desc, float scale);

    // Nine-slice borders in sprite pixels (left, bottom, right, top): the sprite's own border,
    // or for a rounded or outlined rectangle its corners, so that stretching keeps them round.
    // Zero when the sprite should stretch as a whole.
    static Vec4 SliceBorder(const SpriteDesc& desc);

    // Signed distance in pixels (negative inside) from `p` to the shape filling a w x h box
    // with its origin at the bottom-left; exposed for tests.
    static float Distance(const SpriteDesc& desc, const Vec2& p, float width, float height, float scale);

    static bool SameLook(const SpriteDesc& a, const SpriteDesc& b);
};

}  // namespace kestrel
