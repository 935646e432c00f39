#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kestrel {

// Reads environment variables through a function, so tests can hand in their own values
// instead of changing the process environment.
class Environment {
public:
    using Reader = std::function<std::optional<std::string>(const char* name)>;

    // The process environment; unset and empty variables read as nullopt.
    static std::optional<std::string> Get(const char* name);
    static Reader System();
};

}  // namespace kestrel
