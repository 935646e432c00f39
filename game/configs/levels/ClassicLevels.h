#pragma once

#include <string>

namespace kestrel {

// The classic levels: `kCount` of them, numbered from 1. Level n is the scene "Level_n", built
// from assets/levels/Level_n.json; its content template and the content's root share the name.
// Every piece of code that counts the levels or names their scenes asks here.
struct ClassicLevels {
    static constexpr int kCount = 82;

    // "Level_7".
    static std::string SceneName(int number) { return "Level_" + std::to_string(number); }
};

}  // namespace kestrel
