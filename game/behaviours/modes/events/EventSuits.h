#pragma once

#include <array>
#include <functional>
#include <string>

#include "game/configs/ShopItemConfigs.h"
#include "game/configs/SuitPrice.h"

namespace kestrel {

// The suits the event lobby's mannequins wear: body, hands, legs, helmet and element ids.
class EventSuits {
public:
    using Suit = std::array<std::string, 5>;
    // Draws a whole number from `min` to `max`, both included.
    using Draw = std::function<int(int min, int max)>;

    // The free suit: each of the five items has its own number from 1 to 7.
    static constexpr int kFreeNumbers = 7;
    // The element of a bought suit: a number from 1 to 13.
    static constexpr int kElementNumbers = 13;
    // The suit number when the drawn record's id has none.
    static constexpr int kCoinsFallbackNumber = 8;
    static constexpr int kVideoFallbackNumber = 28;

    // The suit a mannequin of this price wears. Coins: one VIP item that is not exclusive gives
    // the number of the body, hands, legs and helmet; a video: the same from an exclusive one.
    // The record is the first of the matching ones after the shared shuffle.
    static Suit ForPrice(SuitPrice price, const ShopItemConfigs& shopItems, const Draw& draw);
    static Suit Free(const Draw& draw);
    // The engine's seeded generator.
    static int RandomDraw(int min, int max);

    // The number after the "_" of an id, or `fallback` when there is none.
    static int NumberOf(const std::string& id, int fallback);
};

}  // namespace kestrel
