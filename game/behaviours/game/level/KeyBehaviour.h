#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// The level's key (one per level at most). Spins slowly until the character picks it up.
class KeyBehaviour final : public Behaviour {
public:
    static constexpr float kSpinSeconds = 4.0f;

    bool AlreadyCollected() const { return _alreadyCollected; }
    void SetAlreadyCollected(bool value) { _alreadyCollected = value; }

    void Start() override;

private:
    bool _alreadyCollected = false;
};

}  // namespace kestrel
