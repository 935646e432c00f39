#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class AudioSource;
class GameObject;

// A saw blade running to and fro across the track: `travel` metres along x centred on the
// saw, one way every `period` seconds, starting at the point `phase` of the way (0 at the
// left end). The disc spins; the blade carries the damage (a HazardBehaviour). Its whirr loops
// from the start (the global mute silences it when sound is off).
class ObstacleSawBehaviour final : public Behaviour {
public:
    static constexpr float kTurnsPerSecond = 2.0f;

    Ref<AudioSource> sfx;
    Ref<GameObject> blade;
    // The drawn disc that spins (a child of the blade).
    Ref<GameObject> disc;
    float radius = 0.8f;
    // Metres swept along x, centred on the saw's position.
    float travel = 1.5f;
    float period = 2.0f;
    float phase = 0.0f;

    // The blade's x (local) at `seconds` into the run.
    float OffsetAt(float seconds) const;

    void Start() override;
    void Update() override;

private:
    float _time = 0.0f;
};

}  // namespace kestrel
