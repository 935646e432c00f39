#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// The centre of the PvP arena; the coins a rival spills at the edge land towards it.
class PvpArenaCenterBehaviour final : public Behaviour {};

}  // namespace kestrel
