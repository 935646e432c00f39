#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class GameObject;

// The walled arena behind the loading spot where the robots fight; the player's robot walks in
// through the two doors of its near wall.
class FinalArenaBehaviour final : public Behaviour {
public:
    static constexpr float kDoorSlide = 1.0f;
    static constexpr float kDoorSeconds = 0.5f;
    // After this long (real time) the opened doors are put away.
    static constexpr float kDoorsGoneDelay = 0.55f;

    Ref<GameObject> leftDoor;
    Ref<GameObject> rightDoor;

    // Slides the doors apart and then deactivates them.
    void OpenDoors();
};

}  // namespace kestrel
