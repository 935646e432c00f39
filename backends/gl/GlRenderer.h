#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/gl/AtlasCache.h"
#include "backends/gl/FigurePose.h"
#include "backends/gl/GlProgram.h"
#include "backends/gl/QuadBatch.h"
#include "backends/gl/SceneCollector.h"
#include "backends/gl/UiBatcher.h"
#include "engine/core/Screen.h"

namespace kestrel {

class Camera;
class Mesh;

struct RenderStats {
    int drawCalls = 0;
    // Of those, the shadow map's.
    int shadowDrawCalls = 0;
    // Draw calls that also drew figure outlines (each figure instance twice, the second its hull).
    int outlinedDrawCalls = 0;
    int triangles = 0;
    int meshRenderers = 0;
    int particles = 0;
    int uiQuads = 0;
    // CPU time spent building and submitting the frame.
    double cpuMilliseconds = 0.0;
};

// Draws the current engine's render and UI models with OpenGL 3.3 core (or ES 3.0): the
// cameras' views with lit, shadowed and fogged meshes, the sky gradient, transparent
// surfaces, sprites and particles, optionally multisampled and at a fraction of the
// resolution (RenderSettings), then the screen-space UI at full resolution on top.
// Needs a current context from creation to destruction.
class GlRenderer {
public:
    // Null, with the reason in `error`, when the shaders do not build on this context.
    static std::unique_ptr<GlRenderer> Create(ShaderDialect dialect, std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // One frame of `width` x `height` pixels into `framebuffer` (0 is the window's), its
    // bottom-left corner at (originX, originY).
    void Render(int width, int height, unsigned framebuffer = 0, int originX = 0, int originY = 0);
    // The frame into the game's part of a larger surface, the bars around it black.
    void RenderLetterboxed(const Screen::Viewport& viewport, int surfaceWidth, int surfaceHeight,
                           unsigned framebuffer = 0);

    // The last frame's figures.
    const RenderStats& stats() const { return stats_; }

    // Multisampling on a software rasteriser (Mesa's llvmpipe or softpipe) costs more than the
    // rest of a frame together, so live frames there are drawn without it; a picture that is
    // saved (a screenshot) may ask for it anyway.
    bool softwareRasteriser() const { return software_; }
    void SetMultisampleOnSoftware(bool allowed) { multisampleOnSoftware_ = allowed; }

    // The frame-time overlay (F3 in the window).
    bool overlayVisible() const { return overlay_; }
    void SetOverlayVisible(bool visible) { overlay_ = visible; }
    // What the overlay shows as the frame time, measured by the caller over whole frames.
    void SetFrameTime(double milliseconds) { frameMilliseconds_ = milliseconds; }

    // The framebuffer's pixels, RGBA8, top row first (as an image file wants them).
    static std::vector<std::uint8_t> ReadPixels(unsigned framebuffer, int width, int height);

private:
    GlRenderer();
    bool Initialize(ShaderDialect dialect, std::string& error);

    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::int64_t lastUsed = 0;
    };
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
        bool texture = false;
    };
    struct CameraPass {
        Camera* camera = nullptr;
        SceneFrame scene;
        Mat4 view{1.0f}, projection{1.0f};
        bool shadows = false;
        Mat4 lightViewProj{1.0f};
    };

    bool BuildFrame(int width, int height);
    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    void EnsureTarget(Target& t, int width, int height, int samples, bool texture);
    void DestroyTarget(Target& t);
    void UploadAtlas();
    void UploadInstances(const std::vector<MeshInstance>& instances);
    void DrawBatches(const std::vector<MeshBatch>& batches, bool shadowPass);
    static float HullsPerMetre(const Camera& camera);
    void DrawQuads(const QuadBatch& batch, const Mat4& transform);
    ShadowRegion ShadowRegionOf(const Camera& camera, const Vec3& lightDirection) const;
    Mat4 FitShadow(const ShadowRegion& region) const;
    void RenderShadowMap(CameraPass& pass);
    void RenderCamera(CameraPass& pass, bool firstCamera);
    void DrawSky(const CameraPass& pass);
    void CollectGarbage();

    AtlasCache cache_;
    PosedTransforms posed_;
    SceneCollector collector_;
    UiBatcher ui_;
    QuadBatch screenQuads_, worldUiQuads_, overlayQuads_;
    std::vector<CameraPass> passes_;

    // The mesh program's variants (Shaders::kMesh* bits), built on first use, and the pass each
    // last received the frame's uniforms in.
    struct MeshVariant {
        std::unique_ptr<GlProgram> program;
        std::uint64_t pass = 0;
    };
    // The frame's values of the mesh program, set into each variant as the pass first uses it.
    struct MeshFrame {
        Mat4 viewProj{1.0f}, view{1.0f}, shadowMatrix{1.0f};
        float perspective = 1.0f;
        Vec3 cameraPosition{0.0f};
        Vec3 fog{0.0f};
        Vec3 fogColor{0.0f};
    };
    GlProgram* UseMeshVariant(unsigned variant);
    std::array<MeshVariant, Shaders::kMeshVariants> meshVariants_;
    MeshFrame meshFrame_;
    ShaderDialect dialect_ = ShaderDialect::Glsl330;
    std::uint64_t meshPass_ = 0;
    // The variant in use during a pass (-1 before its first draw) and its pass-wide bits.
    int meshVariant_ = -1;
    unsigned passVariant_ = 0;
    GlProgram shadowProgram_, skyProgram_, quadProgram_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    unsigned quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
    std::size_t quadVboCapacity_ = 0, quadIboCapacity_ = 0;
    unsigned emptyVao_ = 0;
    unsigned atlasTexture_ = 0;
    std::uint64_t atlasGeneration_ = 0;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 1024;
    Target sceneTarget_, resolveTarget_;

    RenderStats stats_;
    RenderStats shownStats_;
    std::int64_t frame_ = 0;
    bool overlay_ = false;
    bool software_ = false;
    bool multisampleOnSoftware_ = false;
    double frameMilliseconds_ = 0.0;
    Vec2 quadOrigin_{0.0f};
    float hullsPerMetre_ = 0.0f;
    bool hullPairs_ = false;
    Vec3 toLight_{0.0f, 1.0f, 0.0f};
    Vec3 lightColor_{1.0f};
    Vec3 ambient_{0.4f};
};

}  // namespace kestrel
