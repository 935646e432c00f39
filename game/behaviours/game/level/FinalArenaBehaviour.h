#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class GameObject;

// The walled arena behind the loading spot where the robots fight; the player's robot walks in
// through the two doors of its near wall.
class FinalArenaBehaviour final : public Behaviour {
public:
    Ref<GameObject> leftDoor;
    Ref<GameObject> rightDoor;

    void OpenDoors();
};

}  // namespace kestrel
