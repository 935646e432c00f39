#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// A piece of the water scenery. It drifts slowly sideways so that the sea does not look frozen.
class BgWaterBehaviour final : public Behaviour {
public:
    static constexpr float kDriftDistance = 8.0f;
    static constexpr float kDriftSeconds = 60.0f;

    void Start() override;
};

}  // namespace kestrel
