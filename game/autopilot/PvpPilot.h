#pragma once

#include "engine/core/Math.h"
#include "game/autopilot/LevelPilot.h"

namespace kestrel {

class CharacterBehaviour;
class GameBehaviour;

// The decisions of a player in the PvP arena, one per frame: it runs at the nearest rival still
// standing and, once it has run straight at it for a few frames within dashing reach, lets go
// of the stick so the dash goes through the rival; with every rival down it runs to the finish.
class PvpPilot {
public:
    static constexpr float kDashReach = 3.4f;
    static constexpr int kAimFrames = 4;

    void Reset();
    PilotInput Decide(const CharacterBehaviour& character, const GameBehaviour& game);
    int dashes() const { return _dashes; }

private:
    int _aimedFrames = 0;
    int _dashes = 0;
};

}  // namespace kestrel
