// The VipItemsProgress text: an update is read back as written, and leaves every other item's
// progress as it was, whatever damage the text holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "game/behaviours/ui/store/VipItemsProgress.h"

using namespace kestrel;
using kestrel::fuzz::Fail;

namespace {

// Ids of the shapes the shop uses, with the prefixes that share digits.
constexpr std::string_view kIds[] = {"body_1",   "body_12", "body_21",   "hands_1",   "hands_33",
                                     "helmet_3", "legs_10", "element_1", "element_21"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string_view id = kIds[input.Pick(std::size(kIds))];
    const int progress = input.Byte() % 10;
    const std::string text = input.Rest();

    for (const std::string_view other : kIds) {
        const int steps = VipItemsProgress::CheckIn(text, other);
        if (steps < 0 || steps > 9) Fail("progress outside 0-9");
    }
    const std::string updated = VipItemsProgress::UpdatedIn(text, id, progress);
    if (VipItemsProgress::CheckIn(updated, id) != progress) Fail("an update does not read back");
    for (const std::string_view other : kIds) {
        if (other != id && VipItemsProgress::CheckIn(updated, other) != VipItemsProgress::CheckIn(text, other))
            Fail("an update changed another item");
    }
    if (VipItemsProgress::UpdatedIn(updated, id, progress) != updated) Fail("the same update twice changes the text");
    return 0;
}
