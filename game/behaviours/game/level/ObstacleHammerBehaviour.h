#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class AudioSource;
class GameObject;

// A hammer swinging across the track from a post. The level builder places it and sets its
// swing; the swing itself and the hit come with the combat rules.
class ObstacleHammerBehaviour final : public Behaviour {
public:
    Ref<AudioSource> sfx;
    // The pivot that turns about the track's axis (z), carrying the arm and the head.
    Ref<GameObject> pivot;
    float swingAngle = 30.0f;
    float period = 2.0f;
    float phase = 0.0f;
};

}  // namespace kestrel
