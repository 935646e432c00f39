#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace kestrel {

// On a character's model: receives the model's animation events. The idle clip's bored moment
// tells the player's character to sigh.
class HarrowickBehaviour final : public Behaviour {
public:
    static constexpr const char* kBoredEvent = "BoredAnimationEvent";

    bool isBot = false;

    void BoredAnimationEvent();
    void OnAnimationEvent(const std::string& eventName) override;
};

}  // namespace kestrel
