/*
 * Places a mesh at its object's transform, and is listed in the render world only while enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace kestrel {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    if (material) SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::bounds() const {
    // Without a mesh or a transform there is nothing to measure, so the base class answers.
    if (!mesh_ || transform() == nullptr) return Renderer::bounds();
    return mesh_->bounds().Transformed(transform()->localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    if (RenderWorld* w = RenderWorld::Get()) w->Add(this);
}

void MeshRenderer::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

}  // namespace kestrel
