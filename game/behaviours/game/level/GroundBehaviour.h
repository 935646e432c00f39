#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Material;
class MeshRenderer;

// A ground piece of the level; the scenery paints it with the colour theme's platform material.
class GroundBehaviour final : public Behaviour {
public:
    MeshRenderer* meshRenderer() const;
    // Puts `material` in the renderer's first slot (shared, not copied).
    void ApplyMaterial(std::shared_ptr<Material> material);

protected:
    void Awake() override;

private:
    Ref<MeshRenderer> _meshRenderer;
};

}  // namespace kestrel
