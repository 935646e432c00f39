#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace kestrel {

// A range of the index list drawn with one material slot.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

// Input of Mesh::Create. Normals may be left empty (they are then smoothed from the
// triangles) and so may uvs (all zero) and submeshes (one covering every index).
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> submeshes;
};

// Immutable triangle geometry shared between renderers.
//
// Winding: seen from the side a triangle faces, its corners run clockwise, as usual in a
// left-handed world; equivalently cross(b - a, c - a) points out of the surface. The camera's
// view matrix mirrors Z (see Camera), which does not change what is seen on screen, so a GL
// backend culls with glFrontFace(GL_CW).
//
// Primitives are centred on the origin, have smooth normals where the surface is curved, and
// are made once per parameter set and then shared.
class Mesh {
public:
    // The default tessellations keep a figure of a dozen primitives at a few thousand triangles,
    // which a phone (or a software renderer) draws in a fraction of a frame.
    // Size 1 x 1 x 1 unless given.
    static std::shared_ptr<const Mesh> Box(const Vec3& size = Vec3(1.0f));
    static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    // Along Y, `height` from cap to cap.
    static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    // Along Y, `height` from tip to tip (at least 2 x radius); `rings` per half sphere.
    static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                                               int rings = 6);
    // In the XZ plane, facing +Y.
    static std::shared_ptr<const Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
    // In the XY plane, facing -Z (towards a camera looking along +Z): sprites and billboards.
    static std::shared_ptr<const Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // Along Y: the base at -height/2 facing down, the tip at +height/2.
    static std::shared_ptr<const Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    // Around Y in the XZ plane; `segments` around the ring, `sides` around the tube.
    static std::shared_ptr<const Mesh> Torus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 24,
                                             int sides = 8);

    // A mesh from given vertices; null (and the reason in `error` and the log) when the data
    // is inconsistent: sizes that differ, a triangle list not a multiple of 3, an index out
    // of range, a submesh outside the list or a position that is not a number.
    static std::shared_ptr<const Mesh> Create(std::string name, MeshData data, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    const std::vector<Vec3>& positions() const { return data_.positions; }
    const std::vector<Vec3>& normals() const { return data_.normals; }
    const std::vector<Vec2>& uvs() const { return data_.uvs; }
    const std::vector<std::uint32_t>& indices() const { return data_.indices; }
    const std::vector<SubMesh>& submeshes() const { return data_.submeshes; }
    std::size_t vertexCount() const { return data_.positions.size(); }
    std::size_t triangleCount() const { return data_.indices.size() / 3; }
    const Bounds& bounds() const { return bounds_; }
    // Unique per mesh for the process, so a backend can key its GPU buffers on it.
    std::uint64_t id() const { return id_; }

private:
    Mesh(std::string name, MeshData data);

    std::string name_;
    MeshData data_;
    Bounds bounds_;
    std::uint64_t id_;
};

}  // namespace kestrel
