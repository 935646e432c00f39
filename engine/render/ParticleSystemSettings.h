#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace kestrel {

// The value types that describe a ParticleSystem.

// A constant, or a value drawn uniformly between two constants for each particle.
struct RandomRange {
    float min = 0.0f;
    float max = 0.0f;
    RandomRange() = default;
    RandomRange(float value) : min(value), max(value) {}
    RandomRange(float lo, float hi) : min(lo), max(hi) {}
    float Sample(Rng& rng) const { return min == max ? min : rng.Range(min, max); }
    float Largest() const { return min > max ? min : max; }
};

// A colour, or one mixed at random between two colours for each particle.
struct RandomColor {
    Color a = Colors::White;
    Color b = Colors::White;
    RandomColor() = default;
    RandomColor(const Color& c) : a(c), b(c) {}
    RandomColor(const Color& first, const Color& second) : a(first), b(second) {}
    Color Sample(Rng& rng) const { return a == b ? a : glm::mix(a, b, rng.value()); }
};

// Colour keys over a particle's life (0 = born, 1 = dying), blended linearly; white when empty.
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;
    Color Evaluate(float t) const;
};

// Value keys over a particle's life, blended linearly; 1 when empty.
struct FloatCurve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float t) const;
};

// `count` particles at `time` seconds into each cycle, `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleSimulationSpace {
    Local,  // particles move with the system's object
    World,  // particles stay where they were emitted
};

enum class ParticleShapeType {
    Cone,    // from a disc of `radius`, spreading up to `angle` degrees around +Z
    Sphere,  // from inside a sphere of `radius`, outwards
    Box,     // from inside a box of `boxSize`, along +Z
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleMainSettings {
    // Seconds of one emission cycle.
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    RandomRange startLifetime{5.0f};
    RandomRange startSpeed{5.0f};
    RandomRange startSize{1.0f};
    RandomColor startColor{};
    // Times the world's gravity (9.81 m/s^2 down).
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;
};

struct ParticleEmissionSettings {
    bool enabled = true;
    // Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeSettings {
    bool enabled = true;
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25.0f;
    float radius = 1.0f;
    Vec3 boxSize{1.0f, 1.0f, 1.0f};
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    // Multiplies the start colour.
    ColorGradient color;
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    // Multiplies the start size.
    FloatCurve size;
};

// One live particle, in the system's space (see ParticleSimulationSpace).
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    float size = 1.0f;
    Color startColor = Colors::White;
    Color color = Colors::White;
};

}  // namespace kestrel
