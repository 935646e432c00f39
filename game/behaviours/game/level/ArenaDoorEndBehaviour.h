#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class GameObject;

// The arena's far door (a trigger), which the beaten boss crashes through onto the runway;
// `shutterDoor` is its broken version, hidden until then.
class ArenaDoorEndBehaviour final : public Behaviour {
public:
    Ref<GameObject> shutterDoor;
};

}  // namespace kestrel
