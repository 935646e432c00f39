#include "game/behaviours/game/level/GroundBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace kestrel {

MeshRenderer* GroundBehaviour::meshRenderer() const { return _meshRenderer.Get(); }

void GroundBehaviour::Awake() { _meshRenderer = GetComponent<MeshRenderer>(); }

void GroundBehaviour::ApplyMaterial(std::shared_ptr<Material> material) {
    // Asked before Awake (a builder painting a fresh piece), the renderer is looked up now.
    if (!_meshRenderer) _meshRenderer = GetComponent<MeshRenderer>();
    if (MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetSharedMaterial(std::move(material), 0);
}

}  // namespace kestrel
