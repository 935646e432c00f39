#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemSettings.h"

namespace kestrel {

// An effect made of many small billboards. Play starts an emission cycle of main().duration
// seconds (repeated when looping); particles then live out their lifetime. The engine
// advances every enabled system after Update (RenderWorld). Randomness comes from a
// generator seeded per system, so the same scene plays the same effect.
//
// isPlaying: from Play until Stop, or, without looping, until the cycle is over and the
// longest lifetime a particle may have has passed. It depends only on time and settings, so
// it reads the same when a headless run skips the per-particle work.
class ParticleSystem final : public Component {
public:
    ParticleSystem();

    ParticleMainSettings& main() { return main_; }
    const ParticleMainSettings& main() const { return main_; }
    ParticleEmissionSettings& emission() { return emission_; }
    const ParticleEmissionSettings& emission() const { return emission_; }
    ParticleShapeSettings& shape() { return shape_; }
    const ParticleShapeSettings& shape() const { return shape_; }
    ParticleColorOverLifetime& colorOverLifetime() { return colorOverLifetime_; }
    const ParticleColorOverLifetime& colorOverLifetime() const { return colorOverLifetime_; }
    ParticleSizeOverLifetime& sizeOverLifetime() { return sizeOverLifetime_; }
    const ParticleSizeOverLifetime& sizeOverLifetime() const { return sizeOverLifetime_; }

    // How the particles are drawn (texture, blending); null for plain soft dots.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Starts a new cycle, unless one is still emitting. Systems on inactive objects do not play.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes the live particles; playback goes on.
    void Clear(bool withChildren = true);
    // Emits particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Playing, or particles still on screen.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float time() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // 0 (the default) lets the engine pick one when the system first wakes.
    std::uint32_t randomSeed() const { return seed_; }
    void SetRandomSeed(std::uint32_t seed);

    // Advances by `seconds` of this system's clock; `withParticles` false keeps only the
    // playback bookkeeping (headless).
    void Simulate(float seconds, bool withParticles = true);

    std::uint64_t serial() const { return serial_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayOne();
    void ReserveParticles();
    void StopOne(ParticleStopBehavior behavior);
    double Duration() const;
    // How many particles the emission settings ask for in the system time (from, to].
    int EmissionCount(double from, double to);
    void Spawn(int count);
    void AdvanceParticles(float seconds);

    ParticleMainSettings main_;
    ParticleEmissionSettings emission_;
    ParticleShapeSettings shape_;
    ParticleColorOverLifetime colorOverLifetime_;
    ParticleSizeOverLifetime sizeOverLifetime_;
    std::shared_ptr<Material> material_;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool emittedAny_ = false;
    bool startInclusive_ = false;
    double elapsed_ = 0.0;
    double rateCarry_ = 0.0;
    std::uint32_t seed_ = 0;
    Rng rng_;
    std::uint64_t serial_;
};

}  // namespace kestrel
