#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace kestrel {

// What every renderer has: an array of material slots, shadow flags and a sort order.
// Slots hold shared materials; material(i) swaps slot i for this renderer's own copy the
// first time it is called, so writing through it never touches other renderers.
class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Null when the slot does not exist.
    std::shared_ptr<Material> sharedMaterial(std::size_t index = 0) const;
    // Sets one slot, adding empty slots up to it when needed.
    void SetSharedMaterial(std::shared_ptr<Material> material, std::size_t index = 0);
    std::size_t materialCount() const { return materials_.size(); }

    // This renderer's own copy of slot `index` (made now if the slot holds a shared one);
    // null for a missing or empty slot.
    std::shared_ptr<Material> material(std::size_t index = 0);
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    // Whether slot `index` holds a copy made for this renderer.
    bool IsOwnMaterial(std::size_t index) const { return index < owned_.size() && owned_[index]; }

    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool value) { castShadows_ = value; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool value) { receiveShadows_ = value; }
    // White added over the surface's own colour, 0..1: a hit flash that needs no material copy.
    float flash() const { return flash_; }
    void SetFlash(float value) { flash_ = value; }
    // Transparent things and sprites are drawn in ascending order.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int value) { sortingOrder_ = value; }

    // The world-space box around what is drawn (a point at the object for no geometry).
    virtual Bounds bounds() const;

    // Takes the slots and flags of `source`; the copies `source` owns are copied again, so
    // each renderer keeps its own.
    void CopyRendererSettings(const Renderer& source);

    std::uint64_t serial() const { return serial_; }

protected:
    Renderer();

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    float flash_ = 0.0f;
    int sortingOrder_ = 0;
    std::uint64_t serial_;
};

}  // namespace kestrel
