#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class EnemyBehaviour;

// The trigger around an enemy (a direct child of it) in which it notices the character: a
// character coming in becomes its target; one leaving is still chased.
class EnemyRangeBehaviour final : public Behaviour {
public:
    EnemyBehaviour* enemy() const;

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    void FindEnemy();

    Ref<EnemyBehaviour> _enemy;
};

}  // namespace kestrel
