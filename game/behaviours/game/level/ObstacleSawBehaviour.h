#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class AudioSource;
class GameObject;

// A saw blade sweeping across the track. The level builder places it and sets its sweep; the
// movement and the damage come with the combat rules.
class ObstacleSawBehaviour final : public Behaviour {
public:
    Ref<AudioSource> sfx;
    Ref<GameObject> blade;
    float radius = 0.8f;
    // Metres swept along x, centred on the saw's position.
    float travel = 1.5f;
    float period = 2.0f;
    float phase = 0.0f;
};

}  // namespace kestrel
