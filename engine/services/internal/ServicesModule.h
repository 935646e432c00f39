#pragma once

#include "engine/core/EngineModule.h"

namespace kestrel {

// Ties the services registry to an engine: advances the services after Update with
// unscaled time, and resets the registry when the engine is torn down.
class ServicesModule final : public EngineModule {
public:
    ~ServicesModule() override;
    int order() const override { return -100; }
    void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) override;
};

}  // namespace kestrel
