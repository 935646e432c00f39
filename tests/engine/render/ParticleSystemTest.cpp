/*
 * Drives particle systems through an engine stepped by hand and checks their state between steps.
 * Each test gets its own engine from the fixture, configures one or more systems, starts them and
 * advances time by frames or seconds. Emission, playback state and live particles are checked
 * separately, because a system can have stopped emitting while its particles live on. The later
 * tests read single particles to check seeds, lifetime curves and simulation space.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"

namespace kestrel {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A one-second burst of `count` particles that live half a second.
    ParticleSystem* MakeBurst(const char* name, int count = 10, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // Stays open until the return, so the settings below, playOnAwake among them, are in place
        // before the scope closes. Callers rely on getting a system that is not playing yet.
        Engine::ConstructionScope scope;
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().duration = 1.0f;
        ps->main().loop = false;
        ps->main().startLifetime = 0.5f;
        ps->main().playOnAwake = false;
        ps->emission().rateOverTime = 0.0f;
        ps->emission().bursts = {ParticleBurst{0.0f, count}};
        return ps;
    }
    Engine engine{1};
};

TEST_F(ParticleSystemTest, BurstPlaysOnceAndIsPlayingFollowsDurationAndLifetime) {
    // Playback state must run the same with and without simulated particles, so that code waiting
    // for an effect to end also works headless. Taking sixty frames a second, the checks fall at
    // about 0.02, 0.52, 1.02 and 1.52 s. Emission ends after the 1 s duration, and playing ends at
    // 1 + 0.5 s, when a particle born at the very end would have died. The burst itself is long
    // gone by then, so the live count does not decide it.
    for (bool simulate : {true, false}) {
        RenderWorld::Get()->SetSimulateParticles(simulate);
        ParticleSystem* ps = MakeBurst(simulate ? "Simulated" : "Headless");
        EXPECT_FALSE(ps->isPlaying());
        ps->Play();
        EXPECT_TRUE(ps->isPlaying());
        engine.TickFrames(1);
        EXPECT_EQ(ps->particleCount(), simulate ? 10 : 0);
        engine.TickFrames(30);  // past the half-second lifetime
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_TRUE(ps->isEmitting());
        engine.TickFrames(30);  // the one-second cycle is over
        EXPECT_FALSE(ps->isEmitting());
        EXPECT_TRUE(ps->isPlaying()) << "a particle may still live";
        engine.TickFrames(30);
        EXPECT_FALSE(ps->isPlaying()) << simulate;
        EXPECT_TRUE(ps->isStopped());
    }
}

TEST_F(ParticleSystemTest, RateEmissionLoopsUntilStoppedAndRespectsTheCap) {
    GameObject* go = GameObject::Create("Trail");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake, loops
    ps->main().startLifetime = 10.0f;
    ps->emission().rateOverTime = 30.0f;
    engine.TickSeconds(1.0f);
    // 30 particles a second for one second, with one of tolerance for the frame on which the last
    // one falls.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    engine.TickSeconds(10.0f);
    EXPECT_TRUE(ps->isPlaying());

    ps->main().maxParticles = 50;
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    // 3 s at 30 a second would give 90 particles, and none dies within its 10 s life, so the count
    // has to sit exactly at the cap.
    engine.TickSeconds(3.0f);
    EXPECT_EQ(ps->particleCount(), 50);

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // The oldest particle is now about 4 s old, well short of 10 s, so a lower count would mean
    // that Stop removed some.
    engine.TickSeconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 50) << "stopping lets the live particles finish";
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());

    // Absurd settings finish the frame and keep to the cap.
    ps->main().simulationSpeed = 1e30f;
    // 1 << 30 is over a thousand million, and the speed turns one frame into an enormous step. The
    // work per frame therefore has to be bounded by the cap, or this test would not finish. Fewer
    // than 50 is fine, as particles may also die within that step.
    ps->emission().bursts = {ParticleBurst{0.0f, 1 << 30, 1 << 30, 0.0f}};
    ps->Play();
    engine.TickFrames(1);
    EXPECT_LE(ps->particleCount(), 50);
}

TEST_F(ParticleSystemTest, PlayRestartsOnlyAFinishedCycleAndReachesChildren) {
    ParticleSystem* parent = MakeBurst("Effect");
    ParticleSystem* child = MakeBurst("Sparks", 5, parent->transform());
    // false keeps the call to this one system; without it Play also starts the children.
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
    engine.TickSeconds(0.5f);
    const float t = parent->time();
    parent->Play();  // still emitting: nothing restarts, but the child starts
    EXPECT_FLOAT_EQ(parent->time(), t);
    EXPECT_TRUE(child->isPlaying());
    // Brings the parent to 1.1 s, past its 1 s cycle. Its first burst died at 0.5 s, so the ten
    // particles counted below can come just from the new cycle.
    engine.TickSeconds(0.6f);
    EXPECT_FALSE(parent->isEmitting());
    parent->Play(false);  // the cycle has ended: a new one starts with a new burst
    EXPECT_TRUE(parent->isEmitting());
    engine.TickFrames(1);
    EXPECT_EQ(parent->particleCount(), 10);

    // Inactive systems neither play nor keep particles.
    parent->gameObject()->SetActive(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount(), 0);
    parent->Play();
    EXPECT_FALSE(parent->isPlaying());
    // The child was never deactivated itself; its inactive parent is enough to stop it.
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeRestartsOnEveryActivation) {
    GameObject* go = GameObject::Create("Glow");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    // An explicit Stop is not remembered: the next activation plays again.
    ps->Stop();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesAreReproducibleAndFollowTheirSettings) {
    ParticleSystem* a = MakeBurst("A", 20);
    ParticleSystem* b = MakeBurst("B", 20);
    for (ParticleSystem* ps : {a, b}) {
        // Equal seeds must give equal random draws in each system, independent of the other one
        // running beside it. Both need the same settings and the same steps for the positions to
        // match exactly.
        ps->SetRandomSeed(7);
        ps->main().startLifetime = RandomRange(2.0f, 3.0f);
        ps->main().startSpeed = RandomRange(1.0f, 4.0f);
        ps->main().gravityModifier = 1.0f;
        ps->main().startColor = RandomColor(Colors::Red, Colors::Yellow);
        ps->colorOverLifetime().enabled = true;
        ps->colorOverLifetime().color.keys = {{0.0f, Colors::White}, {1.0f, Colors::Clear}};
        ps->sizeOverLifetime().enabled = true;
        ps->sizeOverLifetime().size.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        ps->Play();
    }
    // One second is a third to a half of the 2 to 3 s life, so the fading alpha lies between about
    // 0.67 and 0.5. Gravity must by then outweigh a start speed of up to 4.
    engine.TickSeconds(1.0f);
    ASSERT_EQ(a->particleCount(), 20);
    ASSERT_EQ(b->particleCount(), 20);
    for (int i = 0; i < 20; ++i) {
        const Particle& p = a->particles()[i];
        EXPECT_EQ(p.position, b->particles()[i].position);
        EXPECT_GE(p.lifetime, 2.0f);
        EXPECT_LE(p.lifetime, 3.0f);
        // Half-way through a 2-3 s life: partly faded and shrunk, and falling.
        EXPECT_LT(p.color.a, 0.8f);
        EXPECT_GT(p.color.a, 0.5f);
        EXPECT_LT(p.size, p.startSize);
        EXPECT_LT(p.velocity.y, 0.0f);
    }
    a->SetRandomSeed(8);
    a->Clear();
    // Emit adds particles at once, without a tick or a burst. With another seed the first lifetime
    // has to differ from that of b.
    a->Emit(3);
    EXPECT_EQ(a->particleCount(), 3);
    EXPECT_NE(a->particles()[0].lifetime, b->particles()[0].lifetime);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindTheEmitter) {
    ParticleSystem* local = MakeBurst("Local", 1);
    ParticleSystem* world = MakeBurst("World", 1);
    world->main().simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        // Without speed and shape a particle stays where it was born, so its position shows
        // nothing but the simulation space.
        ps->main().startSpeed = 0.0f;
        ps->shape().enabled = false;
        ps->transform()->SetPosition({5, 0, 0});
        ps->Play();
    }
    // The burst has to come out while the emitters stand at x = 5; they move to 9 afterwards. The
    // local particle reads 0 because its position is relative to the emitter.
    engine.TickFrames(1);
    for (ParticleSystem* ps : {local, world}) ps->transform()->SetPosition({9, 0, 0});
    EXPECT_EQ(local->particles()[0].position, Vec3(0, 0, 0));
    EXPECT_EQ(world->particles()[0].position, Vec3(5, 0, 0));
}

}  // namespace
}  // namespace kestrel
