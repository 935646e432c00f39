#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>

namespace kestrel {

// `value + delta`, held at the ends of int instead of wrapping: what every counter kept in the
// profile goes through, so a wallet or a level number that reaches the top stays there. Whole
// numbers only: a float would be cut to an int on the way in.
template <std::same_as<int> Value, std::integral Delta>
constexpr int SaturatingAdd(Value value, Delta delta) {
    std::int64_t wide = 0;
    if constexpr (std::is_unsigned_v<Delta> && sizeof(Delta) >= sizeof(std::int64_t)) {
        wide = static_cast<std::int64_t>(std::min<Delta>(delta, std::numeric_limits<int>::max()));
    } else {
        wide = static_cast<std::int64_t>(delta);
    }
    wide = std::clamp<std::int64_t>(wide, std::numeric_limits<std::int64_t>::min() / 2,
                                    std::numeric_limits<std::int64_t>::max() / 2);
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(value) + wide,
                                                     std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace kestrel
