/*
 * Bakes simple shapes into single meshes for the scenery. Each model lists its parts per material
 * slot, places them with At, and passes them to Combine, which writes the transformed vertices
 * into one buffer with one submesh per list. The results sit in function-local statics, so the
 * first call builds a model and later calls return the same pointer.
 */
#include "game/content/scenery/SceneryMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

namespace kestrel {

namespace {

// Scale applies first, then rotation, then translation, so the scale follows the part's own axes
// and the position is not affected by either.
Mat4 At(const Vec3& position, const Vec3& scale = Vec3(1.0f), const Vec3& eulerDegrees = Vec3(0.0f)) {
    Mat4 m = glm::translate(Mat4(1.0f), position);
    m = m * glm::mat4_cast(EulerToQuat(eulerDegrees));
    return glm::scale(m, scale);
}

}  // namespace

// Parts must have a mesh and a transform that can be inverted. An empty list still yields a
// submesh, with no indices, so later slots keep their numbers.
std::shared_ptr<const Mesh> SceneryMeshes::Combine(const char* name, const std::vector<std::vector<Part>>& submeshes) {
    MeshData data;
    for (const std::vector<Part>& parts : submeshes) {
        SubMesh sub;
        sub.indexStart = static_cast<std::uint32_t>(data.indices.size());
        for (const Part& part : parts) {
            // Taken before the part's vertices are added: its indices count from 0 and must be
            // shifted by the vertices already stored.
            const auto base = static_cast<std::uint32_t>(data.positions.size());
            // The inverse transpose keeps normals at right angles to surfaces under uneven scale,
            // such as the flat palm leaves.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
            for (std::size_t i = 0; i < part.mesh->positions().size(); ++i) {
                data.positions.push_back(Vec3(part.transform * glm::vec4(part.mesh->positions()[i], 1.0f)));
                const Vec3 n = i < part.mesh->normals().size() ? part.mesh->normals()[i] : Vec3(0, 1, 0);
                data.normals.push_back(glm::normalize(normalMatrix * n));
                data.uvs.push_back(i < part.mesh->uvs().size() ? part.mesh->uvs()[i] : Vec2(0.0f));
            }
            for (std::uint32_t index : part.mesh->indices()) data.indices.push_back(base + index);
        }
        sub.indexCount = static_cast<std::uint32_t>(data.indices.size()) - sub.indexStart;
        data.submeshes.push_back(sub);
    }
    return Mesh::Create(name, std::move(data));
}

std::shared_ptr<const Mesh> SceneryMeshes::Pine() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto cone = Mesh::Cone(0.5f, 1.0f, 10);
        // The cones span about 1.3 to 3.9, 2.8 to 5.0 and 4.15 to 6.05, overlapping so that no gap
        // shows between tiers.
        std::vector<Part> needles = {
            {cone, At(Vec3(0.0f, 2.6f, 0.0f), Vec3(3.2f, 2.6f, 3.2f))},
            {cone, At(Vec3(0.0f, 3.9f, 0.0f), Vec3(2.5f, 2.2f, 2.5f))},
            {cone, At(Vec3(0.0f, 5.1f, 0.0f), Vec3(1.7f, 1.9f, 1.7f))},
        };
        std::vector<Part> trunk = {{Mesh::Cylinder(0.5f, 2.0f, 8), At(Vec3(0.0f, 1.0f, 0.0f), Vec3(0.5f, 1.0f, 0.5f))}};
        return Combine("Pine", {needles, trunk});
    }();
    return mesh;
}

std::shared_ptr<const Mesh> SceneryMeshes::Palm() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto cylinder = Mesh::Cylinder(0.5f, 2.0f, 8);
        std::vector<Part> trunk;
        // Four segments leaning a little more each, so the trunk bends.
        for (int i = 0; i < 4; ++i) {
            // Centres are 1.7 apart while segments are 1.8 long, so they overlap even when tilted.
            const float y = 0.9f + 1.7f * static_cast<float>(i);
            const float lean = 0.25f * static_cast<float>(i * i) * 0.3f;
            const float width = 0.55f - 0.07f * static_cast<float>(i);
            trunk.push_back({cylinder, At(Vec3(lean, y, 0.0f), Vec3(width, 0.9f, width), Vec3(0, 0, -4.0f * i))});
        }
        // Matches the trunk's upper end: the last segment, at x 0.675 and y 6.0 with a 12 degree
        // tilt, ends near (0.86, 6.88). Change the trunk and this must follow.
        const Vec3 crown(0.85f, 7.0f, 0.0f);
        auto leaf = Mesh::Box(Vec3(1.0f));
        std::vector<Part> leaves;
        for (int i = 0; i < 6; ++i) {
            const float yaw = 60.0f * static_cast<float>(i);
            Mat4 m = glm::translate(Mat4(1.0f), crown) * glm::mat4_cast(EulerToQuat(Vec3(0.0f, yaw, 0.0f)));
            // The pitch lies inside the yaw, so each leaf droops along its own direction. Its
            // inner end stays near the crown and its tip falls about 0.84 below it.
            m = m * At(Vec3(0.0f, -0.35f, 1.6f), Vec3(0.9f, 0.12f, 3.2f), Vec3(18.0f, 0.0f, 0.0f));
            leaves.push_back({leaf, m});
        }
        leaves.push_back({Mesh::Sphere(0.5f, 10, 6), At(crown, Vec3(0.9f))});
        return Combine("Palm", {leaves, trunk});
    }();
    return mesh;
}

std::shared_ptr<const Mesh> SceneryMeshes::CityBlock() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto box = Mesh::Box(Vec3(1.0f));
        // Walls fill 0 to 0.9 and the roof 0.9 to 1.0, so a block scaled to 10 m high has a 1 m
        // roof.
        std::vector<Part> walls = {{box, At(Vec3(0.0f, 0.45f, 0.0f), Vec3(1.0f, 0.9f, 1.0f))}};
        std::vector<Part> roof = {{box, At(Vec3(0.0f, 0.95f, 0.0f), Vec3(1.04f, 0.1f, 1.04f))}};
        return Combine("CityBlock", {walls, roof});
    }();
    return mesh;
}

}  // namespace kestrel
