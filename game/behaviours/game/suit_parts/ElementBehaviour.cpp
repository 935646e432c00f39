#include "game/behaviours/game/suit_parts/ElementBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace kestrel {

void ElementBehaviour::Awake() { _meshRenderer = GetComponent<MeshRenderer>(); }

MeshRenderer* ElementBehaviour::meshRenderer() const { return _meshRenderer.Get(); }

void ElementBehaviour::ActivateEffect() {
    // The template may be activated before this piece has woken (a fresh copy).
    if (!_meshRenderer) _meshRenderer = GetComponent<MeshRenderer>();
    if (MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetEnabled(false);
    if (ParticleSystem* effect = activationEffect.Get()) {
        effect->gameObject()->SetActive(true);
        effect->Play();
    }
}

}  // namespace kestrel
