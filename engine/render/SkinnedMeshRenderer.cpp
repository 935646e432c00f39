/*
 * Keeps the renderer listed in the RenderWorld while it is enabled, and answers which animator
 * poses it and what world box it fills.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace kestrel {

SkinnedMeshRenderer::SkinnedMeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    if (material) SetSharedMaterial(std::move(material));
}

// An animator set by hand wins; otherwise each call searches the hierarchy again, so moving the
// object under another animator needs no refresh.
Animator* SkinnedMeshRenderer::animator() const {
    if (Animator* a = animator_.Get()) return a;
    return gameObject() ? gameObject()->GetComponentInParent<Animator>(true) : nullptr;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!mesh_ || transform() == nullptr) return Renderer::bounds();
    return mesh_->bounds().Transformed(transform()->localToWorldMatrix());
}

void SkinnedMeshRenderer::OnEnable() {
    if (RenderWorld* w = RenderWorld::Get()) w->Add(this);
}

void SkinnedMeshRenderer::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

}  // namespace kestrel
