/*
 * Checks the playing, pausing and timing rules of AudioSource with no output device involved.
 * Engine ticks of 1/60 s move each source on by real time multiplied by pitch, and the tests read
 * isPlaying(), time() and the one-shot list between ticks. Many of them stop one tick before the
 * expected end and then run one more, which pins the end to an exact frame. The listener's volume
 * and pause are static calls that act on the live engine, so the fixture builds a new Engine for
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "AudioTestHelpers.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace kestrel::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    Engine engine{1};
};

struct TimingCase {
    float length;
    float pitch;
    int frames;  // ticks of 1/60 s until the source has played length / pitch seconds
};

TEST_F(AudioSourceTest, NonLoopingSourcePlaysForLengthOverPitchOfRealTime) {
    // Frames are length / pitch * 60: 1.0 / 0.5 * 60 = 120, and 0.25 / 1.5 * 60 = 10.
    const TimingCase cases[] = {{0.5f, 1.0f, 30}, {0.5f, 2.0f, 15}, {1.0f, 0.5f, 120}, {0.25f, 1.5f, 10}};
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length << " pitch " << c.pitch);
        AudioSource* source = MakeSource(ConstantClip(c.length));
        source->SetPitch(c.pitch);
        source->Play();
        engine.TickFrames(c.frames - 1);
        EXPECT_TRUE(source->isPlaying());
        // time() counts seconds of the clip and not of the clock, so 14 ticks at pitch 2 give 14 /
        // 60 * 2 = 0.467.
        EXPECT_NEAR(source->time(), (c.frames - 1) * kFrame * c.pitch, 1e-4);
        engine.TickFrames(1);
        // Steps of 1/60 need not add up to exactly the clip's length in floating point, yet the
        // source has to end on this tick and not one later.
        EXPECT_FALSE(source->isPlaying());
        // A source that has ended reports 0, not the clip's length.
        EXPECT_EQ(source->time(), 0.0f);
        Object::Destroy(source->gameObject());
    }
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndKeepsPlaying) {
    AudioSource* source = MakeSource(ConstantClip(0.5f));
    source->SetLoop(true);
    source->Play();
    engine.TickFrames(40);
    EXPECT_TRUE(source->isPlaying());
    // 40 ticks are 0.667 s, so the source is 0.167 s into its second pass. The overshoot is kept
    // and not reset to 0 at the wrap.
    EXPECT_NEAR(source->time(), 40 * kFrame - 0.5f, 1e-4);
    // Switching the loop off lets it end at the end of the current pass.
    source->SetLoop(false);
    // The second pass is 10 ticks old, so 19 more leave it one short of its 30.
    engine.TickFrames(19);
    EXPECT_TRUE(source->isPlaying());
    engine.TickFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaybackIgnoresTheTimeScale) {
    AudioSource* source = MakeSource(ConstantClip(0.5f));
    for (float scale : {0.0f, 0.25f, 3.0f}) {
        SCOPED_TRACE(scale);
        // Even a scale of 0, which halts scaled game time, must leave the sound at 30 ticks.
        Time::SetTimeScale(scale);
        source->Play();
        engine.TickFrames(29);
        EXPECT_TRUE(source->isPlaying());
        engine.TickFrames(1);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, NonPositivePitchHoldsTheSource) {
    AudioSource* source = MakeSource(ConstantClip(0.5f));
    source->Play();
    engine.TickFrames(6);
    // NaN compares false with everything, so a plain pitch <= 0 test would let it through. It has
    // to hold the source like 0 and -1 do.
    for (float pitch : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        source->SetPitch(pitch);
        EXPECT_TRUE(source->isHeld());
        engine.TickFrames(100);
        // A held source still counts as playing, unlike one stopped by Pause, but its time stays
        // at 6 / 60 = 0.1.
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), 0.1f, 1e-4);
    }
    source->SetPitch(1.0f);
    // The 6 ticks before the hold and these 24 make up the full 30, so the held ticks cost
    // nothing.
    engine.TickFrames(24);
    EXPECT_FALSE(source->isPlaying());
}

// Starts its target from inside a frame's Update. The flag is cleared at once, so later frames
// don't restart the source. The target is not owned and must outlive this component's updates.
class PlayInUpdate : public Behaviour {
public:
    void Update() override {
        if (fire) target->Play();
        fire = false;
    }
    AudioSource* target = nullptr;
    bool fire = false;
};

TEST_F(AudioSourceTest, SourceStartedDuringAFrameCountsTimeFromTheNextFrame) {
    AudioSource* source = MakeSource(ConstantClip(0.5f));
    auto* trigger = GameObject::Create("trigger")->AddComponent<PlayInUpdate>();
    trigger->target = source;
    trigger->fire = true;
    engine.TickFrames(1);
    EXPECT_TRUE(source->isPlaying());
    // The tick in which Play was called adds no time. Started between ticks, the source would have
    // counted that whole tick.
    EXPECT_EQ(source->time(), 0.0f);
    // 29 and then 1 more, so 30 full ticks follow the one that started the source.
    engine.TickFrames(29);
    EXPECT_TRUE(source->isPlaying());
    engine.TickFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseSeekStopAndRestart) {
    AudioSource* source = MakeSource(ConstantClip(1.0f));
    source->Play();
    const std::uint32_t firstPlay = source->playGeneration();
    engine.TickFrames(6);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    engine.TickFrames(30);
    // The 30 ticks spent paused are not counted, so the time is still that of the first 6.
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
    source->UnPause();
    engine.TickFrames(6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);

    source->SetTime(0.75f);
    EXPECT_NEAR(source->time(), 0.75f, 1e-6);
    // A seek changes the generation just as a restart does, so a reader that remembers the last
    // value can tell that the position jumped.
    EXPECT_NE(source->playGeneration(), firstPlay);
    source->SetTime(5.0f);
    // A seek past the end lands just inside the 1 s clip, so it doesn't end the source. Below zero
    // it lands on 0.
    EXPECT_LT(source->time(), 1.0f);
    EXPECT_TRUE(source->isPlaying());
    source->SetTime(-1.0f);
    EXPECT_EQ(source->time(), 0.0f);

    const std::uint32_t beforeRestart = source->playGeneration();
    engine.TickFrames(6);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_NE(source->playGeneration(), beforeRestart);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
    auto clip = ConstantClip(1.0f);
    AudioSource* source = MakeSource(clip);
    source->Play();
    source->SetClip(clip);
    // Setting the clip the source already has changes nothing. A different clip stops it, even one
    // of the same length.
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(ConstantClip(1.0f, "other"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsAndUnregisters) {
    AudioSystem& system = engine.Module<AudioSystem>();
    AudioSource* a = MakeSource(ConstantClip(1.0f), "a");
    AudioSource* b = MakeSource(ConstantClip(1.0f), "b");
    AudioSource* c = MakeSource(ConstantClip(1.0f), "c");
    EXPECT_EQ(system.sources().size(), 3u);
    for (AudioSource* s : {a, b, c}) s->Play();

    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    // Disabling the component or its object takes the source off the system's list at once, with
    // no tick in between.
    EXPECT_EQ(system.sources().size(), 1u);
    // Re-enabling does not resume; playOnAwake starts it afresh.
    a->gameObject()->SetActive(true);
    EXPECT_FALSE(a->isPlaying());
    // The flag is read when the source is next enabled, so it works although the object was
    // created long before.
    b->SetPlayOnAwake(true);
    b->SetEnabled(true);
    EXPECT_TRUE(b->isPlaying());

    Object::Destroy(c->gameObject());
    engine.TickFrames(1);
    // a and b are back on the list after being enabled again, and c has left it.
    EXPECT_EQ(system.sources().size(), 2u);
}

TEST_F(AudioSourceTest, PlayNeedsAnEnabledSourceAndAClip) {
    LogCapture log;
    AudioSource* disabled = MakeSource(ConstantClip(1.0f), "off");
    disabled->SetEnabled(false);
    disabled->Play();
    disabled->PlayOneShot(ConstantClip(1.0f));
    EXPECT_FALSE(disabled->isPlaying());
    // One message for each refused call, Play and PlayOneShot. The clipless cases come after this
    // check, so their messages are not counted.
    EXPECT_EQ(log.lines.size(), 2u);

    AudioSource* noClip = MakeSource(nullptr, "none");
    noClip->Play();
    noClip->PlayOneShot(nullptr);
    // A clip without samples has length 0, and the source must not be playing after the tick.
    AudioSource* empty = MakeSource(AudioClip::Create("empty", {}), "empty");
    empty->Play();
    engine.TickFrames(1);
    EXPECT_FALSE(noClip->isPlaying());
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheClip) {
    auto main = ConstantClip(1.0f, "main");
    AudioSource* source = MakeSource(main);
    source->PlayOneShot(ConstantClip(0.25f, "shot"), 0.5f);
    source->PlayOneShot(ConstantClip(0.5f, "shot2"));
    EXPECT_TRUE(source->isPlaying());
    // isPlaying() also covers one-shots, while isClipPlaying() looks at the source's own clip
    // alone.
    EXPECT_FALSE(source->isClipPlaying());
    EXPECT_EQ(source->clip(), main);
    ASSERT_EQ(source->oneShots().size(), 2u);
    // Ids tell overlapping one-shots apart, since their places in the list shift when an earlier
    // one ends.
    EXPECT_NE(source->oneShots()[0].id, source->oneShots()[1].id);
    EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f);

    engine.TickFrames(15);
    // 15 ticks are 0.25 s, which ends the first shot. The second needs 30.
    EXPECT_EQ(source->oneShots().size(), 1u);
    engine.TickFrames(15);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->PlayOneShot(ConstantClip(0.5f));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioSourceTest, ListenerVolumeClampsAndPauseHoldsEverySource) {
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    AudioListener::SetVolume(1.5f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(-2.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(AudioListener::volume(), 0.0f);

    AudioSource* source = MakeSource(ConstantClip(0.5f));
    source->Play();
    engine.TickFrames(6);
    AudioListener::SetPause(true);
    engine.TickFrames(60);
    // A listener pause leaves isPlaying() true and freezes the time, the same as a pitch of 0.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
    AudioListener::SetPause(false);
    engine.TickFrames(24);
    EXPECT_FALSE(source->isPlaying());
}

// This test avoids the fixture because the fixture's engine would already exist, and the first
// lines need a state with no engine at all.
TEST(AudioListenerTest, StateBelongsToTheEngine) {
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // Without an engine the getter reports the default of 1.0 and the setter has nothing to write
    // to.
    AudioListener::SetVolume(0.5f);  // no engine: ignored
    {
        Engine engine(1);
        AudioListener::SetVolume(0.2f);
        AudioListener::SetPause(true);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.2f);
    }
    // The first engine is gone by now. Neither its volume of 0.2 nor its pause may carry over.
    Engine engine(2);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
}

}  // namespace
}  // namespace kestrel::test
