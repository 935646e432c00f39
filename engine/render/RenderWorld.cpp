/*
 * Looks up the current engine's render module, steps its particle systems after each update and
 * files each kind of component in its own list. The lists hold plain pointers, so a component has
 * to be removed before it is destroyed. Their order comes from serial numbers, not from the order
 * of the Add calls.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/internal/RenderList.h"

namespace kestrel {

RenderWorld* RenderWorld::Get() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Module<RenderWorld>() : nullptr;
}

RenderWorld* RenderWorld::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindModule<RenderWorld>() : nullptr;
}

void RenderWorld::SetSimulateParticles(bool value) {
    simulateParticles_ = value;
    if (!value) {
        // Cleared here at once, since Simulate returns before clearing when no time passes. Each
        // system in the list clears only itself.
        for (ParticleSystem* p : particles_) p->Clear(false);
    }
}

void RenderWorld::OnAfterUpdate(float deltaTime, float unscaledDeltaTime) {
    // Simulation calls no game code, so the list cannot change under us.
    for (ParticleSystem* p : particles_) {
        // Systems on unscaled time go on when the scaled step is 0, for which Simulate does
        // nothing.
        p->Simulate(p->main().useUnscaledTime ? unscaledDeltaTime : deltaTime, simulateParticles_);
    }
}

void RenderWorld::Add(MeshRenderer* r) { AddBySerial(meshRenderers_, r); }
void RenderWorld::Remove(MeshRenderer* r) { RemoveBySerial(meshRenderers_, r); }
void RenderWorld::Add(SkinnedMeshRenderer* r) { AddBySerial(skinned_, r); }
void RenderWorld::Remove(SkinnedMeshRenderer* r) { RemoveBySerial(skinned_, r); }
void RenderWorld::Add(SpriteRenderer* r) { AddBySerial(sprites_, r); }
void RenderWorld::Remove(SpriteRenderer* r) { RemoveBySerial(sprites_, r); }
void RenderWorld::Add(ParticleSystem* p) { AddBySerial(particles_, p); }
void RenderWorld::Remove(ParticleSystem* p) { RemoveBySerial(particles_, p); }
void RenderWorld::Add(Camera* c) { AddBySerial(cameras_, c); }
void RenderWorld::Remove(Camera* c) { RemoveBySerial(cameras_, c); }
void RenderWorld::Add(Light* l) { AddBySerial(lights_, l); }
void RenderWorld::Remove(Light* l) { RemoveBySerial(lights_, l); }

}  // namespace kestrel
