#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace kestrel {

// The result screen of a classic level.
class GameEndUIBehaviour final : public Behaviour {
public:
    void ShowLevelCompleted(int numberOfTotalCoinsCollected, float multiplier,
                            const std::vector<std::string>& itemsCollected);
    void ShowLevelFailed();
};

}  // namespace kestrel
