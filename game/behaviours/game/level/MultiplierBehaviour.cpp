/*
 * Shows a multiplier on a label and, when the boss robot's hip enters the trigger, raises that
 * value as earned, plays a sound and fades the material to the active colour. SetValue has to come
 * before the hit, since the trigger reports whatever value is stored.
 */
#include "game/behaviours/game/level/MultiplierBehaviour.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Format.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/level/BossRobotHipBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

MeshRenderer* MultiplierBehaviour::meshRenderer() const { return _meshRenderer.Get(); }

void MultiplierBehaviour::Awake() {
    if (!_meshRenderer) _meshRenderer = GetComponentInChildren<MeshRenderer>(true);
}

void MultiplierBehaviour::SetValue(float value) {
    _value = value;
    if (Label* label = valueLabel.Get()) label->SetText(fmt::format("x{}", Format::Custom(value, ".0")));
    // Neighbouring tenths alternate in colour: 1.2 gives 12, which is even and takes the second
    // colour, while 1.3 gives 13 and keeps the colour it has. Rounding absorbs the float error of
    // the product.
    if (RoundToIntHalfEven(value * 10.0f) % 2 == 0) ApplyColor(secondColor);
}

void MultiplierBehaviour::ApplyColor(const Color& color) {
    // Looked up here as well, so a piece can be painted before its Awake.
    if (!_meshRenderer) _meshRenderer = GetComponentInChildren<MeshRenderer>(true);
    MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr) return;
    if (auto material = renderer->material(0)) material->SetColor(color);
}

void MultiplierBehaviour::OnTriggerEnter(Collider* other) {
    if (other == nullptr || other->gameObject()->GetComponent<BossRobotHipBehaviour>() == nullptr) return;
    if (GameContext* game = GameContext::Find()) {
        game->Events().RaiseMultiplierEarned(_value);
        game->Audio().Play(AudioId::MultiplierCounter);
    }
    if (!_meshRenderer) _meshRenderer = GetComponentInChildren<MeshRenderer>(true);
    MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr) return;
    if (std::shared_ptr<Material> material = renderer->material(0)) {
        // The lambdas share ownership of the material, so it lives as long as the tween holds
        // them.
        Tweens::ToColor([material] { return material->color(); }, [material](Color c) { material->SetColor(c); },
                        activeColor, kActivateSeconds)
            .SetTarget(renderer);
    }
}

}  // namespace kestrel
