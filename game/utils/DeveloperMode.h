#pragma once

namespace kestrel {

// Whether this run offers the developer panel: on in development builds, off in a player's
// release build unless the command line asks for it (`--dev`).
class DeveloperMode {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);
};

}  // namespace kestrel
