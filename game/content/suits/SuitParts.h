#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace kestrel {

class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Transform;

// Small builders shared by the suit models and effects.
class SuitParts {
public:
    static std::shared_ptr<Material> Mat(const Color& color, const char* name = "Suit");
    // A child with a mesh renderer, placed in its parent's space.
    static MeshRenderer* Shape(const std::string& name, Transform* parent, std::shared_ptr<const Mesh> mesh,
                               const Color& color, const Vec3& position, const Vec3& euler = Vec3(0.0f),
                               const Vec3& scale = Vec3(1.0f));
    // A looping soft glow of `color`, not started until played.
    static ParticleSystem* Sparkles(const std::string& name, Transform* parent, const Color& color, float radius,
                                    float rate, float size);
    // A one-off burst of `count` particles.
    static ParticleSystem* Burst(const std::string& name, Transform* parent, const Color& color, float radius,
                                 int count, float speed, float size);
};

}  // namespace kestrel
