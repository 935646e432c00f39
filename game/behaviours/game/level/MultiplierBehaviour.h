#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Label;
class MeshRenderer;

// One multiplier pad of the runway behind the final arena: a trigger with a coloured plate
// and a label showing its value ("x1.3"). Each time the flung boss's hips cross it, it
// raises MultiplierEarned with its value and lights up; the farthest pad reached counts.
class MultiplierBehaviour final : public Behaviour {
public:
    Ref<Label> valueLabel;
    Color firstColor{0.98f, 0.76f, 0.18f, 1.0f};
    Color secondColor{0.96f, 0.52f, 0.16f, 1.0f};
    Color activeColor{0.35f, 0.9f, 0.4f, 1.0f};

    float value() const { return _value; }
    // Pads whose value has an even tenth (1.0, 1.2, ...) take the second colour; the label
    // shows the value with one decimal.
    void SetValue(float value);
    // The plate's own material colour.
    void ApplyColor(const Color& color);
    MeshRenderer* meshRenderer() const;

    void OnTriggerEnter(Collider* other) override;

    static constexpr float kActivateSeconds = 0.1f;

protected:
    void Awake() override;

private:
    Ref<MeshRenderer> _meshRenderer;
    float _value = 1.0f;
};

}  // namespace kestrel
