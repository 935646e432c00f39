#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel {

class Mesh;

// The procedural models of the scenery. Models painted with two materials have two submeshes,
// slot one first. Each is made once per process and shared.
class SceneryMeshes {
public:
    // Needles (slot one) over a trunk (slot two), standing on the origin, about 6 m tall.
    static std::shared_ptr<const Mesh> Pine();
    // Leaves (slot one) on top of a slightly bent trunk (slot two), standing on the origin.
    static std::shared_ptr<const Mesh> Palm();
    // A block of houses: walls (slot one) and a roof slab (slot two), 1 x 1 x 1 on the origin.
    static std::shared_ptr<const Mesh> CityBlock();

    struct Part {
        std::shared_ptr<const Mesh> mesh;
        Mat4 transform{1.0f};
    };
    // One mesh with a submesh per list of parts.
    static std::shared_ptr<const Mesh> Combine(const char* name, const std::vector<std::vector<Part>>& submeshes);
};

}  // namespace kestrel
