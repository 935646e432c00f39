// The NewItems text: an added item is new, a removed one is not and stays removed, and in a list
// the game wrote, taking one item out leaves every other entry new.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "game/managers/NewItemsList.h"

using namespace kestrel;
using kestrel::fuzz::Fail;

namespace {

constexpr std::string_view kIds[] = {"body_1",   "body_11", "body_12",   "hands_1",   "hands_33",
                                     "helmet_1", "legs_3",  "element_1", "element_21"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string_view id = kIds[input.Pick(std::size(kIds))];
    // A list the game could have written: the next bytes pick the items unlocked, in order.
    std::string written;
    std::vector<std::string_view> added;
    for (int n = input.Byte() % 16; n > 0; --n) {
        const std::string_view item = kIds[input.Pick(std::size(kIds))];
        written = NewItemsList::Added(written, item);
        added.push_back(item);
    }
    const std::string text = input.Rest();

    for (const std::string& list : {text, written}) {
        if (!NewItemsList::Contains(NewItemsList::Added(list, id), id)) Fail("an added item is not new");
        const std::string removed = NewItemsList::Removed(list, id);
        if (NewItemsList::Contains(removed, id)) Fail("a removed item is still new");
        if (NewItemsList::Removed(removed, id) != removed) Fail("removing twice changes the text");
        if (removed.size() > list.size()) Fail("removing made the text longer");
    }
    const std::string removed = NewItemsList::Removed(written, id);
    for (const std::string_view item : added) {
        if (!NewItemsList::Contains(written, item)) Fail("a written item is not new");
        if (item != id && !NewItemsList::Contains(removed, item)) Fail("removing one item took another");
    }
    return 0;
}
