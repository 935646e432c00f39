#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// The trigger around an enemy (a direct child of it) in which it notices the character.
class EnemyRangeBehaviour final : public Behaviour {};

}  // namespace kestrel
