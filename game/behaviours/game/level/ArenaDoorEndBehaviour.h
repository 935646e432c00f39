#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class GameObject;

// The arena's far door (a trigger): when the beaten boss's hips crash through it, the door
// gives way to `shutterDoor`, its broken version, hidden until then.
class ArenaDoorEndBehaviour final : public Behaviour {
public:
    Ref<GameObject> shutterDoor;

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace kestrel
