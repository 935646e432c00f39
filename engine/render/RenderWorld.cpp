/*
 * Keeps one serial-ordered list per kind of render item and, after each Update, steps the listed
 * particle systems. Components add and remove themselves through the overloads at the end, and the
 * backend reads the lists. The lists hold plain pointers and own nothing, so an item must be
 * removed before it is destroyed.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace kestrel {

RenderWorld* RenderWorld::Get() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Module<RenderWorld>() : nullptr;
}

// Unlike Get, this never creates the module, so null can also mean that an engine exists but has
// no world yet.
RenderWorld* RenderWorld::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindModule<RenderWorld>() : nullptr;
}

void RenderWorld::SetSimulateParticles(bool value) {
    simulateParticles_ = value;
    if (!value) {
        // Without per-particle work, leftover particles would stay frozen in place. Children are
        // left out because each enabled one is in the list itself.
        for (ParticleSystem* p : particles_.items()) p->Clear(false);
    }
}

void RenderWorld::OnAfterUpdate(float deltaTime, float unscaledDeltaTime) {
    // Simulation calls no game code, so the list cannot change under us.
    for (ParticleSystem* p : particles_.items()) {
        p->Simulate(p->main().useUnscaledTime ? unscaledDeltaTime : deltaTime, simulateParticles_);
    }
}

// Adding twice or removing an absent item does nothing, as RenderList checks for the pointer
// first.
void RenderWorld::Add(MeshRenderer* r) { meshRenderers_.Add(r); }
void RenderWorld::Remove(MeshRenderer* r) { meshRenderers_.Remove(r); }
void RenderWorld::Add(SkinnedMeshRenderer* r) { skinned_.Add(r); }
void RenderWorld::Remove(SkinnedMeshRenderer* r) { skinned_.Remove(r); }
void RenderWorld::Add(SpriteRenderer* r) { sprites_.Add(r); }
void RenderWorld::Remove(SpriteRenderer* r) { sprites_.Remove(r); }
void RenderWorld::Add(ParticleSystem* p) { particles_.Add(p); }
void RenderWorld::Remove(ParticleSystem* p) { particles_.Remove(p); }
void RenderWorld::Add(Camera* c) { cameras_.Add(c); }
void RenderWorld::Remove(Camera* c) { cameras_.Remove(c); }
void RenderWorld::Add(Light* l) { lights_.Add(l); }
void RenderWorld::Remove(Light* l) { lights_.Remove(l); }

}  // namespace kestrel
