/*
 * Packs small RGBA images into one square pixel buffer, in horizontal shelves that each hold items
 * of similar height. Allocate reserves a region, Write fills it together with its gutter and
 * widens the span of rows to upload, and Uv turns it into texture coordinates. Single regions are
 * not freed: Reset empties everything at once.
 */
#include "backends/gl/Atlas.h"

#include <algorithm>
#include <cstring>

namespace kestrel {

// pixels_ is sized from size_, so the class must declare size_ first.
Atlas::Atlas(int size) : size_(std::max(size, 64)), pixels_(static_cast<std::size_t>(size_) * size_ * 4, 0) { Reset(); }

void Atlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    shelves_.clear();
    nextShelfY_ = 0;
    // Regions handed out earlier are void now; the changed number lets their holders notice.
    ++generation_;
    const std::vector<std::uint8_t> white(8 * 8 * 4, 255);
    Allocate(8, 8, white_);
    Write(white_, white.data());
    // Replaces the narrow span Write just marked, because the cleared pixels must be uploaded too.
    dirty_ = Region{0, 0, size_, size_};
}

// Only reserves space; on false, `out` is left untouched.
bool Atlas::Allocate(int width, int height, Region& out) {
    if (width <= 0 || height <= 0) return false;
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    if (w > size_ || h > size_) return false;
    Shelf* best = nullptr;
    // The lowest suitable shelf wins. For h = 20, shelves 20 to 38 high qualify (20 + 10 + 8).
    for (Shelf& s : shelves_) {
        // A shelf much taller than the item would waste its height; open a new one instead.
        if (s.height >= h && s.height <= h + h / 2 + 8 && s.used + w <= size_) {
            if (best == nullptr || s.height < best->height) best = &s;
        }
    }
    if (best == nullptr) {
        if (nextShelfY_ + h > size_) return false;
        shelves_.push_back(Shelf{nextShelfY_, h, 0});
        nextShelfY_ += h;
        best = &shelves_.back();
    }
    out = Region{best->used + kPadding, best->y + kPadding, width, height};
    best->used += w;
    return true;
}

// `rgba` is tightly packed. The region must come from Allocate, as the gutter is written outside
// it without bounds checks.
void Atlas::Write(const Region& region, const std::uint8_t* rgba) {
    for (int row = 0; row < region.height; ++row) {
        std::uint8_t* dst = &pixels_[(static_cast<std::size_t>(region.y + row) * size_ + region.x) * 4];
        std::memcpy(dst, rgba + static_cast<std::size_t>(row) * region.width * 4,
                    static_cast<std::size_t>(region.width) * 4);
    }
    // The gutter repeats the edge pixels, so filtering at the border sees the same colour.
    auto pixel = [&](int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * size_ + x) * 4]; };
    for (int row = 0; row < region.height; ++row) {
        const int y = region.y + row;
        for (int p = 1; p <= kPadding; ++p) {
            std::memcpy(pixel(region.x - p, y), pixel(region.x, y), 4);
            std::memcpy(pixel(region.x + region.width - 1 + p, y), pixel(region.x + region.width - 1, y), 4);
        }
    }
    // Runs after the side columns are filled, so copying whole padded rows fills the corners too.
    for (int p = 1; p <= kPadding; ++p) {
        const std::size_t bytes = static_cast<std::size_t>(region.width + 2 * kPadding) * 4;
        std::memcpy(pixel(region.x - kPadding, region.y - p), pixel(region.x - kPadding, region.y), bytes);
        std::memcpy(pixel(region.x - kPadding, region.y + region.height - 1 + p),
                    pixel(region.x - kPadding, region.y + region.height - 1), bytes);
    }
    MarkDirty(
        Region{region.x - kPadding, region.y - kPadding, region.width + 2 * kPadding, region.height + 2 * kPadding});
}

void Atlas::MarkDirty(const Region& r) {
    // Uploads go by whole rows, so only the vertical span matters.
    if (dirty_.height == 0) {
        dirty_ = Region{0, r.y, size_, r.height};
        return;
    }
    // One span covers both: rows 10 to 20 and 40 to 50 become 10 to 50.
    const int y0 = std::min(dirty_.y, r.y);
    const int y1 = std::max(dirty_.y + dirty_.height, r.y + r.height);
    dirty_ = Region{0, y0, size_, y1 - y0};
}

// Insets by half a texel to the centres of the edge pixels: x = 2, width 8 in a 64 atlas gives
// 2.5/64 to 9.5/64.
Vec4 Atlas::Uv(const Region& r) const {
    const float inv = 1.0f / static_cast<float>(size_);
    return Vec4((r.x + 0.5f) * inv, (r.y + 0.5f) * inv, (r.x + r.width - 0.5f) * inv, (r.y + r.height - 0.5f) * inv);
}

// The block's centre, four texels from its edges, so filtering reads pure white.
Vec2 Atlas::whiteUv() const {
    const float inv = 1.0f / static_cast<float>(size_);
    return Vec2((white_.x + white_.width * 0.5f) * inv, (white_.y + white_.height * 0.5f) * inv);
}

}  // namespace kestrel
