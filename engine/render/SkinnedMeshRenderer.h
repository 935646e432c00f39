#pragma once

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace kestrel {

// A figure's body: drawn like a MeshRenderer, posed by the animator on its object or the
// nearest one above it (or the one given), from that animator's current state and time.
class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // Null when the figure has none (it is then drawn in its rest pose).
    Animator* animator() const;
    void SetAnimator(Animator* animator) { animator_ = animator; }

    Bounds bounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    Ref<Animator> animator_;
};

}  // namespace kestrel
