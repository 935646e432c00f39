/*
 * Generates repeatable pseudo-random numbers from four words of state: the same seed and calls
 * give the same sequence. Random forwards to the engine's generator, or to a static fallback when
 * no engine is current.
 */
#include "engine/core/Random.h"

#include <utility>

#include "engine/core/Engine.h"

namespace kestrel {

void Rng::InitState(std::uint32_t seed) {
    x_ = seed;
    // The added 1 matters for seed 0: y_ becomes 1, and an all-zero state would yield zeros
    // forever.
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
}

std::uint32_t Rng::NextUInt() {
    std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

// Dividing 23 random bits by their largest value makes exactly 1 reachable.
float Rng::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

int Rng::Range(int min, int max) {
    if (min == max) return min;
    if (min > max) {
        // (max, min]: mirrors the forward case.
        const std::uint32_t span = static_cast<std::uint32_t>(min - max);
        // Range(5, 2) has a span of 3 and returns 5, 4 or 3.
        return min - static_cast<int>(NextUInt() % span);
    }
    const std::uint32_t span = static_cast<std::uint32_t>(max - min);
    return min + static_cast<int>(NextUInt() % span);
}

float Rng::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    return min + (max - min) * value();
}

namespace {
Rng& fallback() {
    static Rng r;
    return r;
}
}  // namespace

Rng& Random::generator() {
    Engine* e = Engine::Current();
    return e ? e->random() : fallback();
}
void Random::InitState(std::uint32_t seed) { generator().InitState(seed); }
float Random::value() { return generator().value(); }
int Random::Range(int min, int max) { return generator().Range(min, max); }
float Random::Range(float min, float max) { return generator().Range(min, max); }

}  // namespace kestrel
