#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kestrel {

class BoxCollider;
class GameObject;
class MeshRenderer;
class SphereCollider;
class Transform;

// Small helpers the level builders share: named children, drawn primitives and colliders.
class LevelPieces {
public:
    // A child at a local position (and turn about y, degrees).
    static GameObject* Child(const std::string& name, Transform* parent, const Vec3& localPosition = Vec3(0.0f),
                             float rotationY = 0.0f);
    // A drawn mesh on `object` itself.
    static MeshRenderer* Draw(GameObject* object, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
    // A child drawing a mesh.
    static GameObject* Shape(const std::string& name, Transform* parent, std::shared_ptr<const Mesh> mesh,
                             std::shared_ptr<Material> material, const Vec3& localPosition,
                             const Vec3& localEuler = Vec3(0.0f));
    // A drawn box with a matching solid collider.
    static GameObject* SolidBox(const std::string& name, Transform* parent, const Vec3& localPosition, const Vec3& size,
                                std::shared_ptr<Material> material);
    static BoxCollider* AddBox(GameObject* object, const Vec3& size, const Vec3& center = Vec3(0.0f),
                               bool trigger = false);
    static SphereCollider* AddSphere(GameObject* object, float radius, const Vec3& center = Vec3(0.0f),
                                     bool trigger = false);
};

}  // namespace kestrel
