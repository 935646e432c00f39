/*
 * Appends quads and triangles to shared vertex and index lists. Both kinds of quad go through
 * AddQuadWithMode, and indices keep the order of the calls, which is therefore the drawing order.
 */
#include "backends/gl/QuadBatch.h"

#include <cmath>

namespace kestrel {

// Clamps each channel, then rounds it to a byte with red lowest, so (1, 0.5, 0, 1) becomes
// 0xFF0080FF.
std::uint32_t QuadBatch::Pack(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void QuadBatch::AddQuad(const std::array<Vec3, 4>& corners, const Vec4& uv, const Color& color, QuadMode mode,
                        const Vec4& clip) {
    AddQuadWithMode(corners, uv, color, static_cast<float>(mode), clip);
}

void QuadBatch::AddGrownText(const std::array<Vec3, 4>& corners, const Vec4& uv, const Color& color, float grow,
                             const Vec4& clip) {
    // The clamp keeps the whole part at 3 while the fraction carries the growth: 0.2 gives 3.2 and
    // 0.6 gives 3.45.
    AddQuadWithMode(corners, uv, color, static_cast<float>(QuadMode::GrownText) + Mathf::Clamp(grow, 0.0f, 0.45f),
                    clip);
}

void QuadBatch::AddQuadWithMode(const std::array<Vec3, 4>& corners, const Vec4& uv, const Color& color, float m,
                                const Vec4& clip) {
    // Read before the vertices go in, so the indices name this quad's own: with 4 vertices stored
    // they are 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t packed = Pack(color);
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    for (int i = 0; i < 4; ++i) vertices_.push_back(QuadVertex{corners[i], uvs[i], packed, clip, m});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void QuadBatch::AddTriangle(const std::array<Vec3, 3>& corners, const std::array<Vec2, 3>& uvs, const Color& color,
                            QuadMode mode, const Vec4& clip) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t packed = Pack(color);
    const float m = static_cast<float>(mode);
    for (int i = 0; i < 3; ++i) vertices_.push_back(QuadVertex{corners[i], uvs[i], packed, clip, m});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

}  // namespace kestrel
