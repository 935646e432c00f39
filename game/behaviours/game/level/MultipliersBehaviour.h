#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class MultiplierBehaviour;

// The row of multiplier pads: when it starts, its pads are numbered 1.0, 1.1, 1.2, ... in
// the order of their world z.
class MultipliersBehaviour final : public Behaviour {
public:
    void Start() override;
    void InitMultipliers();

    const std::vector<Ref<MultiplierBehaviour>>& multipliers() const { return _multipliers; }

private:
    std::vector<Ref<MultiplierBehaviour>> _multipliers;
};

}  // namespace kestrel
