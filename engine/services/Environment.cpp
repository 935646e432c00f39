/*
 * Wraps getenv, treats empty variables as unset and returns a copy that later environment changes
 * cannot alter.
 */
#include "engine/services/Environment.h"

#include <cstdlib>

namespace kestrel {

std::optional<std::string> Environment::Get(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

Environment::Reader Environment::System() { return &Environment::Get; }

}  // namespace kestrel
