#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// Mends a loaded profile where a damaged value would stop play, so that the player keeps
// what can be kept and the game can still start a level.
class ProfileRepair {
public:
    // Runs every repair on the current settings store; one warning per value mended.
    static void AfterLoad();

    // `stored` with every default item it lacks appended, when it holds no body item (empty,
    // garbage, or cut short); `stored` itself otherwise.
    static std::string MergedUnlockedItems(std::string_view stored);
};

}  // namespace kestrel
