#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class AudioSource;
class GameObject;

// A hammer swinging across the track from a post: its pivot turns about the track's axis (z)
// by ±swingAngle, one swing from side to side every `period` seconds, starting at the point
// `phase` of its cycle. Each time the head sweeps through the bottom of its arc it calls
// HitEvent. The head carries the damage (a HazardBehaviour).
class ObstacleHammerBehaviour final : public Behaviour {
public:
    Ref<AudioSource> sfx;
    Ref<GameObject> pivot;
    float swingAngle = 30.0f;
    float period = 2.0f;
    float phase = 0.0f;

    // The whoosh of the head passing the lane, when sound is on.
    void HitEvent();
    // Degrees about z at `seconds` into the swing.
    float AngleAt(float seconds) const;

    void Update() override;

private:
    float _time = 0.0f;
    float _lastAngle = 0.0f;
    bool _swinging = false;
};

}  // namespace kestrel
