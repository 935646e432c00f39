#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// The stored unlock progress of VIP items: the profile text VipItemsProgress holds one
// "id=N" entry per item in progress, appended without separators. N is one decimal digit,
// which is why a VIP item never costs more than 9 steps.
class VipItemsProgress {
public:
    // The digit after "id=" in the profile, or 0 when the item has no entry or the character
    // there is not a digit.
    static int Check(std::string_view itemId);
    // Replaces the item's digit, writes one in front of whatever follows a damaged entry's
    // "=", or appends a new entry.
    static void Update(std::string_view itemId, int progress);

    // The same rules on a given text.
    static int CheckIn(std::string_view text, std::string_view itemId);
    static std::string UpdatedIn(std::string_view text, std::string_view itemId, int progress);

    // Tickets one unlock step spends: as many as complete the item, at least one and at most
    // all that are held.
    static int TicketsToSpend(int price, int progress, int tickets);
};

}  // namespace kestrel
