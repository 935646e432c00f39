#pragma once

namespace kestrel {

class ScriptRunner;

// The script commands over the platform layer: `clock`, `settings set`, `dump settings` and
// `expect settings.KEY OP VALUE`.
void RegisterPlatformCommands(ScriptRunner& runner);

}  // namespace kestrel
