#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/RenderSettings.h"

namespace kestrel {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;
class SpriteRenderer;

// What a backend draws, without walking the scenes: every enabled renderer, particle system,
// camera and light of the current engine, each list in creation order. Components join
// when they are enabled and leave when they are disabled. It also simulates the particle
// systems after Update and holds the engine's render settings.
class RenderWorld final : public EngineModule {
public:
    // The current engine's world, made on first use; null without an engine.
    static RenderWorld* Get();
    // The current engine's world if it has been made.
    static RenderWorld* Find();

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<SkinnedMeshRenderer*>& skinnedMeshRenderers() const { return skinned_; }
    const std::vector<SpriteRenderer*>& spriteRenderers() const { return sprites_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }

    // Headless runs may switch the per-particle work off; playback state (isPlaying, the
    // emission bookkeeping) advances the same either way.
    bool simulateParticles() const { return simulateParticles_; }
    void SetSimulateParticles(bool value);

    RenderSettingsValues& settings() { return settings_; }
    // Seeds for particle systems that were not given one, in the order they wake up.
    std::uint32_t NextParticleSeed() { return ++particleSeeds_; }

    // After animators and tweens, so emitters have moved for this frame.
    int order() const override { return 100; }
    void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) override;

    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(SkinnedMeshRenderer* r);
    void Remove(SkinnedMeshRenderer* r);
    void Add(SpriteRenderer* r);
    void Remove(SpriteRenderer* r);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);

private:
    // Each sorted by serial().
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<SkinnedMeshRenderer*> skinned_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    RenderSettingsValues settings_;
    bool simulateParticles_ = true;
    std::uint32_t particleSeeds_ = 0;
};

}  // namespace kestrel
