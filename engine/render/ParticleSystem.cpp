/*
 * Turns elapsed time into new particles, creates them from the settings, then moves, recolours and
 * removes them as they age. Simulate drives each step: it advances the live particles, asks
 * EmissionCount how many are due, hands that number to Spawn and moves the clock on. Play sets
 * flags and resets the clock, so its particles first appear in the next step. Random choices share
 * rng_, so the order of draws decides how a given seed looks.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/internal/RenderList.h"

namespace kestrel {

namespace {
// Keeps Duration() above zero, which EmissionCount divides by and time() uses as a modulus.
constexpr double kMinDuration = 0.05;
constexpr double kMaxCyclesPerStep = 16.0;
const Vec3 kGravity(0.0f, -9.81f, 0.0f);

// A uniform height z with a uniform angle covers the sphere evenly. The max stops rounding from
// giving sqrt a negative number.
Vec3 RandomDirection(Rng& rng) {
    const float z = rng.Range(-1.0f, 1.0f);
    const float a = rng.Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3(r * std::cos(a), r * std::sin(a), z);
}

// The square root evens out the points by area: a quarter of the disc lies within radius 0.5, and
// sqrt(0.25) is 0.5.
Vec2 RandomInDisc(Rng& rng) {
    const float a = rng.Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(rng.value());
    return Vec2(r * std::cos(a), r * std::sin(a));
}
}  // namespace

ParticleSystem::ParticleSystem() : serial_(NextRenderSerial()) {}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    seed_ = seed;
    rng_.InitState(seed_);
}

void ParticleSystem::Awake() {
    if (seed_ == 0) {
        if (RenderWorld* w = RenderWorld::Get()) seed_ = w->NextParticleSeed();
        rng_.InitState(seed_);
    }
}

void ParticleSystem::OnEnable() {
    if (RenderWorld* w = RenderWorld::Get()) w->Add(this);
    ReserveParticles();
    if (main_.playOnAwake) PlayOne();
}

void ParticleSystem::OnDisable() {
    // Find rather than Get, so that disabling a component never creates a world just to leave it.
    if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
    StopOne(ParticleStopBehavior::StopEmittingAndClear);
}

double ParticleSystem::Duration() const {
    return std::isfinite(main_.duration) ? std::max(static_cast<double>(main_.duration), kMinDuration) : 5.0;
}

float ParticleSystem::time() const {
    // elapsed_ includes the start delay. With a delay of 1, a duration of 5 and elapsed_ at 8, a
    // looping system reports 2 and a one-shot 5.
    const double e = elapsed_ - std::max(0.0, static_cast<double>(main_.startDelay));
    if (e <= 0.0) return 0.0f;
    return static_cast<float>(main_.loop ? std::fmod(e, Duration()) : std::min(e, Duration()));
}

namespace {
// The systems below an object, gathered for Play, Stop and Clear (which never nest), kept so
// that an effect played on every hit does not allocate.
std::vector<ParticleSystem*>& Scratch() {
    static std::vector<ParticleSystem*> systems;
    systems.clear();
    return systems;
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
    if (gameObject() == nullptr) return;
    if (!withChildren) {
        PlayOne();
        return;
    }
    std::vector<ParticleSystem*>& all = Scratch();
    gameObject()->GetComponentsInChildren(all, false);
    for (ParticleSystem* p : all) p->PlayOne();
    all.clear();
}

// Restarts a system that has stopped emitting but is still waiting for its last particles; one
// still emitting is left alone. Particles already alive are kept.
void ParticleSystem::PlayOne() {
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    emittedAny_ = false;
    startInclusive_ = true;
    elapsed_ = 0.0;
    rateCarry_ = 0.0;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (gameObject() == nullptr) return;
    if (!withChildren) {
        StopOne(behavior);
        return;
    }
    std::vector<ParticleSystem*>& all = Scratch();
    gameObject()->GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all) p->StopOne(behavior);
    all.clear();
}

// Particles left alive keep moving after a plain stop, because Simulate advances them before it
// looks at playing_.
void ParticleSystem::StopOne(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (gameObject() == nullptr || !withChildren) {
        particles_.clear();
        return;
    }
    std::vector<ParticleSystem*>& all = Scratch();
    gameObject()->GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all) p->particles_.clear();
    all.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const RenderWorld* w = RenderWorld::Find();
    if (w == nullptr || w->simulateParticles()) Spawn(count);
}

// Adds up steady emission and bursts for one step. It changes rateCarry_, so it must run once per
// step, with windows that follow on from each other.
int ParticleSystem::EmissionCount(double from, double to) {
    if (!emission_.enabled) return 0;
    const double delay = std::max(0.0, static_cast<double>(main_.startDelay));
    const double duration = Duration();
    const double limit = static_cast<double>(std::max(main_.maxParticles, 0));
    double count = 0.0;

    const double lo = std::max(from, delay);
    const double hi = main_.loop ? to : std::min(to, delay + duration);
    const double rate = static_cast<double>(emission_.rateOverTime);
    if (hi > lo && rate > 0.0 && std::isfinite(rate)) {
        // Fractions carry over between steps, so slow rates are not rounded away. At rate 10 with
        // steps of 0.25 s the first adds 2.5, emits 2 and keeps 0.5; the second reaches 3 and
        // emits 3.
        rateCarry_ += rate * (hi - lo);
        const double whole = std::floor(rateCarry_);
        rateCarry_ -= whole;
        count += whole;
    }

    if (!emission_.bursts.empty() && to >= delay) {
        double firstCycle = std::max(0.0, std::floor((from - delay) / duration));
        double lastCycle = std::floor((to - delay) / duration);
        if (!main_.loop) lastCycle = std::min(lastCycle, 0.0);
        // After a very long step only the latest 16 cycles are searched, which bounds the loop:
        // with firstCycle 0 and lastCycle 40, it starts at 25.
        firstCycle = std::max(firstCycle, lastCycle - (kMaxCyclesPerStep - 1.0));
        const int cycles = lastCycle >= firstCycle ? static_cast<int>(lastCycle - firstCycle) + 1 : 0;
        for (int n = 0; n < cycles; ++n) {
            const double cycle = firstCycle + n;
            for (const ParticleBurst& b : emission_.bursts) {
                const int repeats = std::clamp(b.cycles, 1, 1000);
                for (int r = 0; r < repeats; ++r) {
                    const double at = static_cast<double>(b.time) + r * std::max(0.0, static_cast<double>(b.interval));
                    // Repeats never go back in time, so the first one past the cycle's end
                    // finishes the burst.
                    if (!(at >= 0.0) || at > duration) break;
                    const double t = delay + cycle * duration + at;
                    // Open below and closed above, so a burst at 0.5 belongs to the step from 0 to
                    // 0.5 and is not counted again by the step from 0.5 to 1. startInclusive_ lets
                    // the first step after Play also count a burst at exactly 0.
                    if ((t > from || (startInclusive_ && t >= from)) && t <= to) count += std::max(b.count, 0);
                }
            }
        }
    }
    // Capped while still a double, so a huge count cannot overflow the int.
    return static_cast<int>(std::min(count, limit));
}

void ParticleSystem::ReserveParticles() {
    // Room for a few bursts at once, made when the effect is set up rather than at its first
    // burst in play.
    const std::size_t limit = static_cast<std::size_t>(std::max(main_.maxParticles, 0));
    if (particles_.capacity() == 0) particles_.reserve(std::min<std::size_t>(limit, 64));
}

// Stops at maxParticles; the rest of the request is dropped, not queued. Reordering the random
// draws changes how existing seeds look.
void ParticleSystem::Spawn(int count) {
    const std::size_t limit = static_cast<std::size_t>(std::max(main_.maxParticles, 0));
    ReserveParticles();
    const Transform* t = transform();
    for (int i = 0; i < count && particles_.size() < limit; ++i) {
        Vec3 position(0.0f);
        Vec3 direction(0.0f, 0.0f, 1.0f);
        if (shape_.enabled) {
            const float radius = std::max(shape_.radius, 0.0f);
            switch (shape_.type) {
                case ParticleShapeType::Cone: {
                    const Vec2 disc = RandomInDisc(rng_);
                    // The clamp keeps the tangent finite. One disc point sets both place and tilt:
                    // a particle at the centre goes straight along +Z, one at the rim leans by the
                    // full angle.
                    const float spread = std::tan(glm::radians(std::clamp(shape_.angle, 0.0f, 89.0f)));
                    position = Vec3(disc * radius, 0.0f);
                    direction = glm::normalize(Vec3(disc * spread, 1.0f));
                    break;
                }
                case ParticleShapeType::Sphere:
                    direction = RandomDirection(rng_);
                    position = direction * (radius * rng_.value());
                    break;
                case ParticleShapeType::Box:
                    position = (Vec3(rng_.value(), rng_.value(), rng_.value()) - 0.5f) * shape_.boxSize;
                    break;
            }
        }
        Particle p;
        // The floor keeps AdvanceParticles from dividing by zero.
        p.lifetime = std::max(main_.startLifetime.Sample(rng_), 1e-3f);
        const float speed = main_.startSpeed.Sample(rng_);
        p.startSize = main_.startSize.Sample(rng_);
        p.startColor = main_.startColor.Sample(rng_);
        p.size = p.startSize;
        p.color = p.startColor;
        if (main_.simulationSpace == ParticleSimulationSpace::World && t != nullptr) {
            p.position = t->TransformPoint(position);
            p.velocity = t->TransformDirection(direction) * speed;
        } else {
            p.position = position;
            p.velocity = direction * speed;
        }
        if (colorOverLifetime_.enabled) p.color = p.startColor * colorOverLifetime_.color.Evaluate(0.0f);
        if (sizeOverLifetime_.enabled) p.size = p.startSize * sizeOverLifetime_.size.Evaluate(0.0f);
        particles_.push_back(p);
    }
}

void ParticleSystem::AdvanceParticles(float seconds) {
    if (particles_.empty()) return;
    Vec3 gravity = kGravity * main_.gravityModifier;
    if (main_.simulationSpace == ParticleSimulationSpace::Local && transform() != nullptr) {
        // Local particles need gravity in the object's axes, or a tilted object would make them
        // fall sideways.
        gravity = transform()->InverseTransformDirection(gravity);
    }
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        const float life = Mathf::Clamp01(p.age / p.lifetime);
        p.color = colorOverLifetime_.enabled ? p.startColor * colorOverLifetime_.color.Evaluate(life) : p.startColor;
        p.size = sizeOverLifetime_.enabled ? p.startSize * sizeOverLifetime_.size.Evaluate(life) : p.startSize;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
}

void ParticleSystem::Simulate(float seconds, bool withParticles) {
    const float speed = std::isfinite(main_.simulationSpeed) ? main_.simulationSpeed : 1.0f;
    const double dt = static_cast<double>(seconds) * static_cast<double>(speed);
    if (!(dt > 0.0) || !std::isfinite(dt)) return;
    if (withParticles) {
        // Old particles move before new ones are spawned, so a newborn ends its first step at age
        // 0.
        AdvanceParticles(static_cast<float>(dt));
    } else {
        particles_.clear();
    }
    if (!playing_) return;
    const double from = elapsed_;
    const double to = elapsed_ + dt;
    if (emitting_) {
        const int n = EmissionCount(from, to);
        if (n > 0) {
            emittedAny_ = true;
            if (withParticles) Spawn(n);
        }
    }
    elapsed_ = to;
    startInclusive_ = false;
    if (!main_.loop) {
        // With a delay of 1, a duration of 5 and lifetimes up to 2, emission stops at 6 and
        // playback at 8; if nothing was emitted, both end at 6.
        const double end = std::max(0.0, static_cast<double>(main_.startDelay)) + Duration();
        if (elapsed_ >= end) emitting_ = false;
        const double lifetime = emittedAny_ ? std::max(0.0f, main_.startLifetime.Largest()) : 0.0;
        if (elapsed_ >= end + lifetime) playing_ = false;
    }
}

}  // namespace kestrel
