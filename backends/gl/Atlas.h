#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel {

// One RGBA8 image (premultiplied alpha) that holds every sprite and glyph the renderer draws,
// so a whole UI screen samples a single texture. Rectangles are packed on shelves; when the
// image is full it is cleared and refilled on demand (generation() tells the caches).
class Atlas {
public:
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };

    explicit Atlas(int size = 2048);

    int size() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // A free rectangle of the given size (a gutter of kPadding pixels is kept around it);
    // false when no shelf has room.
    bool Allocate(int width, int height, Region& out);
    // Copies premultiplied RGBA rows into a region.
    void Write(const Region& region, const std::uint8_t* rgba);
    // Forgets every rectangle (the white block stays).
    void Reset();
    std::uint64_t generation() const { return generation_; }

    // Texture coordinates (u0, v0, u1, v1) of a region, inset by half a texel so that linear
    // filtering never reads a neighbour. Row 0 of the image is v = 0.
    Vec4 Uv(const Region& region) const;
    // A point inside the opaque white block, for plain colour.
    Vec2 whiteUv() const;

    // The rows changed since the last upload (empty when height is 0).
    const Region& dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = Region{}; }

    static constexpr int kPadding = 2;

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    void MarkDirty(const Region& r);

    int size_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    Region white_;
    Region dirty_;
    std::uint64_t generation_ = 1;
};

}  // namespace kestrel
