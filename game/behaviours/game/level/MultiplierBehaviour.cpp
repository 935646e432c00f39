#include "game/behaviours/game/level/MultiplierBehaviour.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"

namespace kestrel {

MeshRenderer* MultiplierBehaviour::meshRenderer() const {
    return _meshRenderer.Get();
}

void MultiplierBehaviour::Awake() {
    if (!_meshRenderer) _meshRenderer = GetComponentInChildren<MeshRenderer>(true);
}

void MultiplierBehaviour::SetValue(float value) {
    _value = value;
    if (Label* label = valueLabel.Get()) label->SetText(fmt::format("x{:.1f}", value));
    if (static_cast<long long>(std::lround(value * 10.0f)) % 2 == 0) ApplyColor(secondColor);
}

void MultiplierBehaviour::ApplyColor(const Color& color) {
    if (!_meshRenderer) _meshRenderer = GetComponentInChildren<MeshRenderer>(true);
    MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr) return;
    if (auto material = renderer->material(0)) material->SetColor(color);
}

}  // namespace kestrel
