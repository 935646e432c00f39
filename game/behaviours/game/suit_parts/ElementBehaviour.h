#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/configs/ElementType.h"

namespace kestrel {

class MeshRenderer;
class ParticleSystem;

// The piece of an element item. Once worn, the element shows as its activation effect instead
// of as an object; its type decides the look of the wearer's attacks.
class ElementBehaviour final : public Component {
public:
    ElementType type = ElementType::Gem;
    // Played when the element is put on (set in the item template).
    Ref<ParticleSystem> activationEffect;

    ElementType Type() const { return type; }

    // Hides the element's mesh and plays its activation effect.
    void ActivateEffect();

    MeshRenderer* meshRenderer() const;

protected:
    void Awake() override;

private:
    Ref<MeshRenderer> _meshRenderer;
};

}  // namespace kestrel
