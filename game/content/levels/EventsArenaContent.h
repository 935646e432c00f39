#pragma once

#include "engine/core/Template.h"

namespace kestrel {

class Transform;

// The arena of both events, drawn with primitives:
//   EventsArena        EventsDontDieArenaBehaviour, EventsRunBehaviour
//     Platform         the round floor the run is played on (a solid box)
//     Border_0..7      low walls around the platform
//     Spawns/Spot_0..7 the spawn points, evenly around the platform's edge
//     Fireworks        the show played over the player on a won game, with Shell_0..4
// It stands kForward metres ahead of the level controller, where the character starts.
class EventsArenaContent {
public:
    static constexpr float kForward = 32.0f;
    static constexpr float kRadius = 13.0f;
    static constexpr int kSpawnPoints = 8;
    static constexpr float kFireworksHeight = 1.5f;
    static constexpr int kSparksPerShell = 60;

    static Template<Transform> MakeTemplate();
};

}  // namespace kestrel
