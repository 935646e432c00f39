#pragma once

#include <cstdint>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Format.h"

namespace kestrel {

// Small helpers the whole game shares.
class ExtensionMethods {
public:
    // Shuffles any list in place with the shared generator (bot names, leaderboard rows,
    // reward options, the mission draw, sound variants, bonus items).
    template <class List>
    static void Shuffle(List& list) {
        Shuffle(list, ShuffleRandom());
    }
    // Fisher-Yates from the back: while more than one element is left, pick j uniformly from
    // 0..i-1, shrink i by one and swap elements j and i. Fewer than two elements draw nothing.
    template <class List>
    static void Shuffle(List& list, Rng& rng);

    // The shared generator: one per engine (so each test starts afresh), seeded the first time
    // it is needed from the engine's seeded generator, without drawing from that one.
    static Rng& ShuffleRandom();
    static void SeedShuffleRandom(std::uint32_t seed);

    // The compact format of the resource bars and result counters, in the device's culture:
    // below 10,000 "#,0" (9,999); up to 99,999 thousands as "0.##k" (12.34k); up to 999,999
    // "0.#k" (123.4k); up to 99,999,999 millions as "0.##M" (1.23M); above that "0.#M".
    static std::string FormatNumber(std::int32_t n);
    static std::string FormatNumber(std::int32_t n, const Culture& culture);
    // The culture FormatNumber uses; the game sets it from the device at start-up. Invariant
    // (English separators) until then, and again in every new engine.
    static const Culture& CurrentCulture();
    static void SetCurrentCulture(Culture culture);

    // Copies into `left` every entry of `right` whose key `left` lacks, in `right`'s order,
    // and returns `left`: entries of `left` always win. A null `right` changes nothing; a null
    // `left` is a programming error, logged as "Can't merge into a null dictionary", and gives
    // null. Works with std::map-like containers and JSON objects.
    template <class Map>
    static Map* MergeInPlace(Map* left, const Map* right);
    template <class Map>
    static Map& MergeInPlace(Map& left, const Map& right) {
        return *MergeInPlace(&left, &right);
    }
};

template <class List>
void ExtensionMethods::Shuffle(List& list, Rng& rng) {
    const auto first = std::begin(list);
    auto i = static_cast<int>(std::distance(first, std::end(list)));
    while (i > 1) {
        const int j = rng.Range(0, i);
        --i;
        if (j != i) std::iter_swap(std::next(first, j), std::next(first, i));
    }
}

template <class Map>
Map* ExtensionMethods::MergeInPlace(Map* left, const Map* right) {
    if (left == nullptr) {
        Log::Error("Can't merge into a null dictionary");
        return nullptr;
    }
    if (right == nullptr || right == left) return left;
    if constexpr (requires { right->items(); }) {
        if (!right->is_object()) return left;
        if (!left->is_object() && !left->is_null()) {
            Log::Error("Can't merge into a JSON value that is not an object");
            return left;
        }
        for (const auto& item : right->items()) {
            if (!left->contains(item.key())) (*left)[item.key()] = item.value();
        }
    } else {
        for (const auto& [key, value] : *right) {
            if (left->find(key) == left->end()) left->emplace(key, value);
        }
    }
    return left;
}

}  // namespace kestrel
