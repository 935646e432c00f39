#pragma once

#include <string>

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
    // Lit, shadowed, fogged meshes drawn with per-instance matrices and materials.
    static const ShaderSource& Mesh();
    // Depth only, from the main light.
    static const ShaderSource& ShadowDepth();
    // The sky gradient behind everything, on a full-screen triangle.
    static const ShaderSource& Sky();
    // Textured quads: UI, sprites, particles, glyphs, the overlay.
    static const ShaderSource& Quad();

    static std::string Compose(ShaderDialect dialect, const char* body, bool fragment);
};

}  // namespace kestrel
