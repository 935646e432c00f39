#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class BoxCollider;

// A destructible wall block with a rigid body; its parent object is the wall group, whose
// name the missions count. A block that hits a side border stops colliding with that border
// for good, so blocks knocked by the character fly through the borders.
class ObstacleBehaviour final : public Behaviour {
public:
    BoxCollider* boxCollider() const;

    void OnCollisionEnter(const Collision& collision) override;

protected:
    void Awake() override;

private:
    Ref<BoxCollider> _boxCollider;
};

}  // namespace kestrel
