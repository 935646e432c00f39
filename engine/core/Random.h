#pragma once

#include <cstdint>

namespace kestrel {

// Xorshift128 generator. Integer ranges exclude the maximum; float ranges and value include
// both ends.
class Rng {
public:
    explicit Rng(std::uint32_t seed = 1) { InitState(seed); }
    void InitState(std::uint32_t seed);
    std::uint32_t NextUInt();
    // [0, 1], both ends included.
    float value();
    // [min, max) for integers; min when min == max.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);

private:
    std::uint32_t x_, y_, z_, w_;
};

// The engine's shared generator, seeded from --seed or the test.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static float value();
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Range(double min, double max) { return Range(static_cast<float>(min), static_cast<float>(max)); }
    static Rng& generator();
};

}  // namespace kestrel
