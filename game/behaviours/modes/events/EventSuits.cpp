/*
 * Puts together the five item ids of a suit. A free suit draws every number separately, while a
 * priced one shares a single number, read from a shuffled shop item's id, among the first four ids
 * and draws just the element. The shuffle does not go through the Draw callback, so a fixed Draw
 * alone does not fix a priced suit.
 */
#include "game/behaviours/modes/events/EventSuits.h"

#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {
namespace {

constexpr const char* kFormats[] = {"body_{}", "hands_{}", "legs_{}", "helmet_{}", "element_{}"};

}  // namespace

// Draw includes max but Range excludes its upper bound, hence the + 1.
int EventSuits::RandomDraw(int min, int max) { return Random::Range(min, max + 1); }

EventSuits::Suit EventSuits::Free(const Draw& draw) {
    Suit suit;
    for (std::size_t i = 0; i < suit.size(); ++i)
        suit[i] = fmt::format(fmt::runtime(kFormats[i]), draw(1, kFreeNumbers));
    return suit;
}

// Everything after the first underscore must parse as a number: "body_12" gives 12, while "body_",
// "body_12a" and "gold_body_7" give the fallback.
int EventSuits::NumberOf(const std::string& id, int fallback) {
    const std::size_t underscore = id.find('_');
    if (underscore == std::string::npos) return fallback;
    const char* first = id.data() + underscore + 1;
    const char* last = id.data() + id.size();
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end == last && first != last ? number : fallback;
}

EventSuits::Suit EventSuits::ForPrice(SuitPrice price, const ShopItemConfigs& shopItems, const Draw& draw) {
    if (price == SuitPrice::Free) return Free(draw);
    const bool exclusive = price == SuitPrice::RewardedVideo;
    std::vector<const ShopItemConfig*> offered;
    for (const ShopItemConfig& item : shopItems.configs)
        if (item.type == ShopItemType::Vip && item.isExclusiveItem == exclusive) offered.push_back(&item);
    ExtensionMethods::Shuffle(offered);
    const int fallback = exclusive ? kVideoFallbackNumber : kCoinsFallbackNumber;
    const int number = offered.empty() ? fallback : NumberOf(offered.front()->id, fallback);
    Suit suit;
    for (std::size_t i = 0; i + 1 < suit.size(); ++i) suit[i] = fmt::format(fmt::runtime(kFormats[i]), number);
    suit[4] = fmt::format(fmt::runtime(kFormats[4]), draw(1, kElementNumbers));
    return suit;
}

}  // namespace kestrel
