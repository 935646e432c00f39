#pragma once

#include <nlohmann/json_fwd.hpp>

namespace kestrel {

class ScriptRunner;

// The script commands over the platform layer: `clock`, `settings set`, `dump settings` and
// `expect settings.KEY OP VALUE`.
void RegisterPlatformCommands(ScriptRunner& runner);

// Every stored setting as one JSON object (what `dump settings` prints).
nlohmann::json SettingsAsJson();

}  // namespace kestrel
