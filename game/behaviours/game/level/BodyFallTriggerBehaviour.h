#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// The zone over the runway where the flung boss lands; its landing sounds come with the boss
// fight.
class BodyFallTriggerBehaviour final : public Behaviour {
public:
    bool alreadyTriggered() const { return _alreadyTriggered; }

private:
    bool _alreadyTriggered = false;
};

}  // namespace kestrel
