#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kestrel {

// `value + delta`, held at the ends of int instead of wrapping: what every counter kept in the
// profile goes through, so a wallet or a level number that reaches the top stays there.
constexpr int SaturatingAdd(int value, std::int64_t delta) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + std::clamp<std::int64_t>(delta, INT64_MIN / 2, INT64_MAX / 2);
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace kestrel
