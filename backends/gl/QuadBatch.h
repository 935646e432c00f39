#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel {

// Vertices for the textured-quad shader: UI, world sprites, particles and the overlay. Each
// vertex carries its colour, how its texel is read and a clip rectangle, so a whole screen of
// differently clipped and coloured elements is one draw call.
struct QuadVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    std::uint32_t color = 0xFFFFFFFFu;  // RGBA8, straight alpha
    // Framebuffer pixels (x0, y0, x1, y1) outside which nothing is drawn.
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    float mode = 0.0f;
};

enum class QuadMode {
    Texture = 0,  // atlas colour times the vertex colour
    Text = 1,     // atlas alpha is a glyph's distance field
    SoftDot = 2,  // a round particle that fades to its rim (uv 0..1 across it)
    // A glyph's distance field grown outwards (outlines and shadows): the mode value is 3 plus
    // how far the edge moves out, in distance-field units (0 to 0.45).
    GrownText = 3,
};

class QuadBatch {
public:
    static constexpr Vec4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};

    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    bool empty() const { return indices_.empty(); }

    // Corners bottom-left, top-left, top-right, bottom-right; uv is (u0, v0, u1, v1) with v0 at
    // the bottom edge.
    void AddQuad(const std::array<Vec3, 4>& corners, const Vec4& uv, const Color& color, QuadMode mode,
                 const Vec4& clip = kNoClip);
    // A GrownText quad whose edge moves out by `grow`.
    void AddGrownText(const std::array<Vec3, 4>& corners, const Vec4& uv, const Color& color, float grow,
                      const Vec4& clip = kNoClip);
    void AddTriangle(const std::array<Vec3, 3>& corners, const std::array<Vec2, 3>& uvs, const Color& color,
                     QuadMode mode, const Vec4& clip = kNoClip);

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    static std::uint32_t Pack(const Color& c);

private:
    void AddQuadWithMode(const std::array<Vec3, 4>& corners, const Vec4& uv, const Color& color, float mode,
                         const Vec4& clip);
    std::vector<QuadVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace kestrel
