#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/configs/AudioId.h"

namespace kestrel {

// The zone over the runway where the flung boss lands: the first time its hips come in, three
// of the five body-fall sounds play in a random order, once per level however often it bounces.
class BodyFallTriggerBehaviour final : public Behaviour {
public:
    static constexpr float kSecondSoundDelay = 1.5f;
    static constexpr float kThirdSoundDelay = 1.0f;

    bool alreadyTriggered() const { return _alreadyTriggered; }
    void PlaySfx();

    void OnTriggerEnter(Collider* other) override;

private:
    bool _alreadyTriggered = false;
};

}  // namespace kestrel
