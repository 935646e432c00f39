#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// A coin of the level; the character picks it up when its trigger touches the coin's.
class CoinBehaviour final : public Behaviour {};

}  // namespace kestrel
