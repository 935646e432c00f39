/*
 * Manages a renderer's material slots as two arrays of equal length: the material in each slot,
 * and a flag saying whether it is a clone made for this renderer. Setting a shared material clears
 * the flag; the first material() call on a filled slot clones it and sets the flag.
 * CopyRendererSettings reads the flags to decide which materials to clone again and which to go on
 * sharing.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/internal/RenderList.h"

namespace kestrel {

Renderer::Renderer() : serial_(NextRenderSerial()) {}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial(std::size_t index) const {
    return index < materials_.size() ? materials_[index] : nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, std::size_t index) {
    if (index >= materials_.size()) {
        // Both arrays grow together, because material() checks only the size of materials_ before
        // indexing owned_. Setting index 3 when there is one slot gives four, with slots 1 and 2
        // null.
        materials_.resize(index + 1);
        owned_.resize(index + 1, false);
    }
    materials_[index] = std::move(material);
    owned_[index] = false;
}

std::shared_ptr<Material> Renderer::material(std::size_t index) {
    if (index >= materials_.size() || !materials_[index]) return nullptr;
    if (!owned_[index]) {
        materials_[index] = materials_[index]->Clone();
        owned_[index] = true;
    }
    return materials_[index];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) material(i);
    return materials_;
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    return Bounds{t ? t->position() : Vec3(0.0f), Vec3(0.0f)};
}

void Renderer::CopyRendererSettings(const Renderer& source) {
    materials_ = source.materials_;
    owned_ = source.owned_;
    // Until a flagged slot is cloned here, both renderers point at the same material.
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i] && materials_[i]) {
            auto copy = materials_[i]->Clone();
            copy->SetName(materials_[i]->name());
            materials_[i] = std::move(copy);
        }
    }
    castShadows_ = source.castShadows_;
    receiveShadows_ = source.receiveShadows_;
    sortingOrder_ = source.sortingOrder_;
    SetEnabled(source.enabled());
}

}  // namespace kestrel
