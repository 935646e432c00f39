#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks the "new" badge the garage shows in front of a newly unlocked suit.
class LobbyNewItemLabelBehaviour final : public Component {};

}  // namespace kestrel
