#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// A wrench: repairs one suit piece of the character that picks it up. Spins slowly.
class WrenchBehaviour final : public Behaviour {
public:
    static constexpr float kSpinSeconds = 4.0f;

    void Start() override;
};

}  // namespace kestrel
