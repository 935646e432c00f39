#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class ParticleSystem;

// A cannon model; its firing animation calls PlayShotEffect at the shot.
class CannonBehaviour final : public Behaviour {
public:
    Ref<ParticleSystem> shotEffect;

    void PlayShotEffect();
    void OnAnimationEvent(const std::string& eventName) override;

    static constexpr const char* kShotEvent = "PlayShotEffect";
};

}  // namespace kestrel
