#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// The renderer's GLSL, written once for both OpenGL 3.3 core and OpenGL ES 3.0 (the web
// build): each body gets the version line and precision defaults of its dialect.
enum class ShaderDialect { Glsl330, GlslEs300 };

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

class Shaders {
public:
    // Lit, shadowed, fogged meshes drawn with per-instance matrices and materials, in variants
    // made of these bits (MeshDefines gives each its preamble).
    static constexpr unsigned kMeshTextured = 1, kMeshPatterned = 2, kMeshHighlighted = 4, kMeshShadows = 8,
                              kMeshFog = 16, kMeshVariants = 32;
    static const ShaderSource& Mesh();
    static std::string MeshDefines(unsigned variant);
    // Depth only, from the main light.
    static const ShaderSource& ShadowDepth();
    // The sky gradient behind everything, on a full-screen triangle.
    static const ShaderSource& Sky();
    // Textured quads: UI, sprites, particles, glyphs, the overlay.
    static const ShaderSource& Quad();

    // The version line and precisions of `dialect`, then `defines`, then `body`.
    static std::string Compose(ShaderDialect dialect, const char* body, bool fragment, std::string_view defines = {});
};

}  // namespace kestrel
