#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// A damaging floor trigger (a spiked plate): a character stepping in takes one unit of
// damage, an enemy is killed.
class TrapBehaviour final : public Behaviour {
public:
    static constexpr int kDamage = 1;

    // The trap's rule for whatever enters a damaging trigger; the moving obstacles share it.
    static void Hurt(Collider* other);

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace kestrel
