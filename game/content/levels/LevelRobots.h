#pragma once

#include "game/configs/levels/LevelLayout.h"

namespace kestrel {

class BossRobotBehaviour;
class CharacterRobotBehaviour;
class Transform;
struct LevelPalette;

// The two giant robots at the end of a level: a bare frame with the eighteen suit slots of the
// character (the suits fill them), scaled up from the character's size.
class LevelRobots {
public:
    static constexpr float kScale = 3.2f;

    static CharacterRobotBehaviour* CharacterRobot(const LevelSpot& spot, Transform* parent,
                                                   const LevelPalette& palette);
    static BossRobotBehaviour* BossRobot(const LevelSpot& spot, Transform* parent,
                                         const LevelPalette& palette);
};

}  // namespace kestrel
