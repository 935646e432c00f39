#pragma once

namespace kestrel {

class Joystick;
class TopUIBehaviour;

// The in-level HUD canvas ("TopUI"): the resource bars, the settings button, the fog, the key
// bar and the full-screen joystick under them.
class HudContent {
public:
    static TopUIBehaviour* Build(int sortOrder, Joystick*& joystick);
};

}  // namespace kestrel
