#pragma once

namespace kestrel {

class MidUIBehaviour;

// The lobby's button layer: the main buttons along the bottom (skins shop, missions, rewards
// shop, PvP and events with their locked looks, marks and the PvP cooldown), the garage page
// arrows and the full-screen overlay of the switch to PvP.
class LobbyContent {
public:
    static MidUIBehaviour* Build(int sortOrder);
};

}  // namespace kestrel
