#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// The profile text NewItems: one "id," entry per item unlocked and not yet picked up, appended
// in unlock order. An item is new while its entry appears in the text; a damaged text keeps
// every entry that can still be found.
class NewItemsList {
public:
    static bool Contains(std::string_view text, std::string_view itemId);
    // `text` with the item's entry appended (also when it is there already, as unlocking does).
    static std::string Added(std::string_view text, std::string_view itemId);
    // `text` with every entry of the item taken out, so its marker stays away for good.
    static std::string Removed(std::string_view text, std::string_view itemId);
};

}  // namespace kestrel
