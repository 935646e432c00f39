#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>

#include "backends/gl/QuadBatch.h"
#include "engine/core/Math.h"

namespace kestrel {

class AtlasCache;
class Camera;
class Mesh;
class PosedTransforms;

// One drawn copy of a mesh, as the mesh shader reads it per instance.
struct MeshInstance {
    Mat4 model{1.0f};
    glm::mat3 normal{1.0f};
    Vec4 color{1.0f};
    // rgb emission; a = flags: 1 unlit, 2 receives shadows, plus 4 x the SurfaceLook.
    Vec4 emission{0.0f};
    // Atlas rectangle (u0, v0, u1, v1) of the material's texture; zero for none.
    Vec4 uvRect{0.0f};
};

// Instances of one submesh drawn with one call.
struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    std::uint32_t submesh = 0;
    // Negative scale turns the winding over.
    bool mirrored = false;
    std::size_t firstInstance = 0;
    std::size_t instanceCount = 0;
    // Some instance has the figure look and gets an outline.
    bool outlined = false;
    // Some instance has a patterned look (ground, curb, hazard, water) / a lit highlight (figure
    // bands and rim, coin and pick-up glint): the shader skips the work no instance needs.
    bool patterned = false;
    bool highlighted = false;
    // Some instance samples the atlas.
    bool textured = false;
    // The features every instance of the batch shares (opaque and transparent batches hold
    // instances of one set only).
    unsigned features = 0;
    // The view depth of the batch's nearest instance.
    float nearestDepth = 0.0f;
};

// Everything one camera draws, gathered on the CPU before any GL call.
struct SceneFrame {
    std::vector<MeshInstance> instances;
    // Grouped by mesh and submesh, whatever their materials.
    std::vector<MeshBatch> opaque;
    // Back to front.
    std::vector<MeshBatch> transparent;
    std::vector<MeshBatch> shadowCasters;
    // World-space quads: sprites (by sorting order, then back to front), then particles.
    QuadBatch quads;
    int drawnRenderers = 0;
    int culledRenderers = 0;
    int particles = 0;

    void Clear();
};

// The part of the world whose shadows the camera sees: a sphere around the view, and the
// direction the light travels. Casters that cannot throw a shadow into it are skipped.
struct ShadowRegion {
    Vec3 center{0.0f};
    float radius = 0.0f;
    Vec3 direction{0.0f, -1.0f, 0.0f};
    // How far towards the light, beyond the sphere, casters still count.
    float reach = 60.0f;

    bool Touches(const Vec3& boundsCenter, const Vec3& boundsExtents) const;
};

// Walks the render world for one camera: culls renderers against its frustum, resolves
// materials into per-instance data, poses figures, and turns sprites and particles into
// camera-facing quads.
class SceneCollector {
public:
    SceneCollector(AtlasCache& cache, PosedTransforms& posed) : cache_(cache), posed_(posed) {}

    // `shadow` null: no shadow pass, so no casters are gathered.
    void Collect(const Camera& camera, SceneFrame& out, const ShadowRegion* shadow = nullptr);

private:
    struct Item {
        std::uint64_t meshId = 0;
        std::uint32_t submesh = 0;
        bool mirrored = false;
        float depth = 0.0f;
        std::size_t instance = 0;
        const std::shared_ptr<const Mesh>* mesh = nullptr;
        bool outlined = false;
        unsigned features = 0;
    };
    void AddBlob(SceneFrame& out, const Vec3& floor, float radius);
    // Boxes, spheres and cylinders of any size are one unit shape scaled, so each tessellation
    // is drawn as one mesh and all its sizes share a draw call. `mesh` itself when it is not such
    // a shape; else the unit shape, with the scale to draw it at.
    // With `coarse`, a round shape (sphere, capsule) comes with fewer facets, for a figure's part
    // that is only a few pixels across on screen.
    const std::shared_ptr<const Mesh>& Shared(const std::shared_ptr<const Mesh>& mesh, Vec3& scale, bool coarse);

    struct UnitShape {
        std::weak_ptr<const Mesh> source;
        std::shared_ptr<const Mesh> unit;    // null: not a scalable shape
        std::shared_ptr<const Mesh> coarse;  // null: none coarser than the shape drawn
        Vec3 scale{1.0f};
    };
    std::unordered_map<std::uint64_t, UnitShape> shapes_;
    std::unordered_map<std::string, std::shared_ptr<const Mesh>> units_;
    // Batches of one mesh, near first unless `keepOrder`; `byFeatures` also parts instances that
    // need different shader features.
    void Group(std::vector<Item>& items, std::vector<MeshBatch>& out, std::vector<MeshInstance>& instances,
               const std::vector<MeshInstance>& source, bool keepOrder, bool byFeatures);

    AtlasCache& cache_;
    PosedTransforms& posed_;
    std::vector<MeshInstance> scratch_;
    std::vector<Item> opaque_, transparent_, casters_;
};

}  // namespace kestrel
