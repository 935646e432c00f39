/*
 * Keeps the sprite listed in the RenderWorld while it is enabled and works out its world box.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace kestrel {

Bounds SpriteRenderer::bounds() const {
    if (transform() == nullptr) return Renderer::bounds();
    // A flat box centred on the object's origin: a size of 4 by 2 gives half extents 2, 1 and 0.
    return Bounds{Vec3(0.0f), Vec3(size_ * 0.5f, 0.0f)}.Transformed(transform()->localToWorldMatrix());
}

void SpriteRenderer::CopySpriteSettings(const SpriteRenderer& source) {
    sprite_ = source.sprite_;
    color_ = source.color_;
    size_ = source.size_;
    flipX_ = source.flipX_;
    flipY_ = source.flipY_;
}

void SpriteRenderer::OnEnable() {
    if (RenderWorld* w = RenderWorld::Get()) w->Add(this);
}

void SpriteRenderer::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

}  // namespace kestrel
