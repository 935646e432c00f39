/*
 * Checks that AudioPlayback keeps a device's voices in step with the audio sources of the game. A
 * frame first ticks the engine, which moves the sources' play positions on, and then Sync reads
 * the AudioSystem and drives the output. That output is a fake which records the calls as plain
 * state, so the tests compare its voices, buffers and master gain with what the sources report.
 * The playback frees its voices and buffers through the output when it is destroyed, so the output
 * has to outlive it.
 */
#include <gtest/gtest.h>

#include <map>

#include "AudioTestHelpers.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace kestrel::test {
namespace {

// Records what the playback asks of a device.
class FakeOutput : public AudioOutput {
public:
    // A paused voice keeps playing set, so IsActive still reports it and a hold can be told apart
    // from a stop. starts counts the Start calls, which shows whether a change was applied in
    // place or by a restart.
    struct VoiceState {
        BufferId buffer = 0;
        VoiceParams params;
        float offset = 0.0f;
        bool playing = false;
        bool paused = false;
        int starts = 0;
    };

    BufferId CreateBuffer(const AudioClip& clip) override {
        // An id of 0 means failure. Real buffer ids count up from 1, so the two can't be confused.
        if (failUploads) return 0;
        ++uploads;
        const BufferId id = nextBuffer++;
        buffers[id] = clip.name();
        return id;
    }
    void DeleteBuffer(BufferId buffer) override { buffers.erase(buffer); }
    VoiceId CreateVoice() override {
        // A negative limit means no limit. Idle voices count towards it too, until DeleteVoice
        // removes them.
        if (voiceLimit >= 0 && static_cast<int>(voices.size()) >= voiceLimit) return 0;
        const VoiceId id = nextVoice++;
        voices[id] = {};
        return id;
    }
    void DeleteVoice(VoiceId voice) override { voices.erase(voice); }
    void Start(VoiceId voice, BufferId buffer, const VoiceParams& params, float offset) override {
        // at() throws for an id that was not created or has been deleted, so misuse of a voice
        // shows up at the call instead of quietly adding an entry.
        VoiceState& v = voices.at(voice);
        v.buffer = buffer;
        v.params = params;
        v.offset = offset;
        v.playing = true;
        v.paused = false;
        ++v.starts;
    }
    void SetParams(VoiceId voice, const VoiceParams& params) override { voices.at(voice).params = params; }
    void Stop(VoiceId voice) override {
        voices.at(voice).playing = false;
        voices.at(voice).paused = false;
    }
    void Pause(VoiceId voice) override { voices.at(voice).paused = true; }
    void Resume(VoiceId voice) override { voices.at(voice).paused = false; }
    bool IsActive(VoiceId voice) override { return voices.at(voice).playing; }
    void SetMasterGain(float gain) override { masterGain = gain; }

    // Voices currently playing a buffer of the named clip.
    std::vector<VoiceState*> Playing(const std::string& clip) {
        // The pointers go into map nodes, which stay put when other voices come or go. Tests can
        // therefore keep one over many frames, as long as that voice itself is not deleted.
        std::vector<VoiceState*> out;
        for (auto& [id, v] : voices) {
            // The count check comes first because buffers[...] would insert an empty name for a
            // buffer that has been deleted.
            if (v.playing && buffers.count(v.buffer) && buffers[v.buffer] == clip) out.push_back(&v);
        }
        return out;
    }
    int PlayingCount() {
        int n = 0;
        for (auto& [id, v] : voices) n += v.playing ? 1 : 0;
        return n;
    }

    std::map<VoiceId, VoiceState> voices;
    std::map<BufferId, std::string> buffers;
    int uploads = 0;
    int voiceLimit = -1;
    bool failUploads = false;
    // The listener's volume lies between 0 and 1, so -1 shows that no gain has been sent yet.
    float masterGain = -1.0f;
    BufferId nextBuffer = 1;
    // Voice ids start well away from buffer ids, so a buffer id passed as a voice finds no entry
    // in these small tests and at() throws.
    VoiceId nextVoice = 100;
};

class AudioPlaybackTest : public ::testing::Test {
protected:
    // One frame of the game, then the backend's pass.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The tick must come first, so that Sync sees positions and ends that already include
            // this frame.
            engine.TickFrames(1);
            playback.Sync(engine.Module<AudioSystem>());
        }
    }

    // Members are destroyed in reverse order, so playback goes first and can still reach output
    // for its clean-up. Keep this order.
    Engine engine{1};
    FakeOutput output;
    AudioPlayback playback{output};
};

TEST_F(AudioPlaybackTest, PlayingSourceGetsAVoiceUntilItEnds) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, "beep"));
    source->SetVolume(0.6f);
    source->SetPitch(1.25f);
    source->Play();
    Frame();
    auto playing = output.Playing("beep");
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_FLOAT_EQ(playing[0]->params.gain, 0.6f);
    EXPECT_FLOAT_EQ(playing[0]->params.pitch, 1.25f);
    EXPECT_FALSE(playing[0]->params.loop);
    // Play came before the tick, so the source has already moved 1.25 / 60 = 0.0208 s, and the
    // voice has to start there and not at 0.
    EXPECT_NEAR(playing[0]->offset, source->time(), 1e-6);
    EXPECT_FLOAT_EQ(output.masterGain, 1.0f);

    // That makes 23 frames, or 23 / 60 * 1.25 = 0.479 s of a 0.5 s clip, so the voice is still
    // needed and has not been started again.
    Frame(22);
    EXPECT_EQ(output.Playing("beep").size(), 1u);
    EXPECT_EQ(playing[0]->starts, 1);
    Frame(2);  // 0.5 s / 1.25 = 24 frames
    EXPECT_EQ(output.PlayingCount(), 0);
    EXPECT_EQ(playback.activeVoiceCount(), 0u);
}

TEST_F(AudioPlaybackTest, RestartsOnPlayAndSeekOnly) {
    AudioSource* source = MakeSource(ConstantClip(2.0f, "tune"));
    source->Play();
    Frame(3);
    auto voice = output.Playing("tune");
    ASSERT_EQ(voice.size(), 1u);
    EXPECT_EQ(voice[0]->starts, 1);

    source->Play();
    Frame();
    EXPECT_EQ(voice[0]->starts, 2);
    // Play on a playing source rewinds it, and the following tick adds 1 / 60 = 0.0167 s, hence
    // the bound of 0.02.
    EXPECT_LT(voice[0]->offset, 0.02f);

    source->SetTime(1.5f);
    Frame();
    EXPECT_EQ(voice[0]->starts, 3);
    EXPECT_NEAR(voice[0]->offset, 1.5f, 0.02f);

    // Stop and play again within one frame still restarts.
    source->Stop();
    // The source is playing at the Sync before and at the Sync after, so comparing isPlaying()
    // alone would miss this restart.
    source->Play();
    Frame();
    EXPECT_EQ(voice[0]->starts, 4);
}

TEST_F(AudioPlaybackTest, MirrorsVolumeMutePitchLoopPauseAndListener) {
    AudioSource* source = MakeSource(ConstantClip(1.0f, "hum"));
    source->SetLoop(true);
    source->Play();
    Frame();
    // The same voice is watched to the end of the test, which holds because none of the changes
    // below may replace it.
    FakeOutput::VoiceState* v = output.Playing("hum").at(0);
    EXPECT_TRUE(v->params.loop);

    source->SetVolume(0.5f);
    source->SetPitch(2.0f);
    Frame();
    EXPECT_FLOAT_EQ(v->params.gain, 0.5f);
    EXPECT_FLOAT_EQ(v->params.pitch, 2.0f);
    source->SetMute(true);
    Frame();
    // Muting sends a gain of 0 and leaves the voice running, so unmuting brings back 0.5 without a
    // restart.
    EXPECT_EQ(v->params.gain, 0.0f);
    source->SetMute(false);
    Frame();
    EXPECT_FLOAT_EQ(v->params.gain, 0.5f);

    AudioListener::SetVolume(0.4f);
    Frame();
    EXPECT_FLOAT_EQ(output.masterGain, 0.4f);

    // A way to hold a voice and the way to release it. Every one has to pause the voice while
    // leaving it playing.
    struct Hold {
        const char* what;
        std::function<void()> on, off;
    };
    const Hold holds[] = {
        {"pause", [&] { source->Pause(); }, [&] { source->UnPause(); }},
        {"pitch 0", [&] { source->SetPitch(0.0f); }, [&] { source->SetPitch(1.0f); }},
        {"listener pause", [] { AudioListener::SetPause(true); }, [] { AudioListener::SetPause(false); }},
        {"suspend", [&] { playback.SetSuspended(true); }, [&] { playback.SetSuspended(false); }},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.what);
        h.on();
        Frame();
        EXPECT_TRUE(v->paused);
        EXPECT_TRUE(v->playing);
        h.off();
        Frame();
        EXPECT_FALSE(v->paused);
    }
    // Still the first start after all parameter changes and four holds, so releasing a hold
    // resumes the voice and does not start it again.
    EXPECT_EQ(v->starts, 1);
}

TEST_F(AudioPlaybackTest, SuspendHoldsVoicesAtOnce) {
    AudioSource* source = MakeSource(ConstantClip(1.0f, "hum"));
    source->Play();
    Frame();
    playback.SetSuspended(true);
    // No frame runs in between, so SetSuspended has to pause the voices itself and can't leave
    // that to the next Sync.
    EXPECT_TRUE(output.Playing("hum").at(0)->paused);
}

TEST_F(AudioPlaybackTest, VoicesStopWithTheirSources) {
    struct Case {
        const char* what;
        std::function<void(AudioSource*)> act;
    };
    const Case cases[] = {
        {"Stop", [](AudioSource* s) { s->Stop(); }},
        {"disable the component", [](AudioSource* s) { s->SetEnabled(false); }},
        {"deactivate the object", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
        {"destroy the object", [](AudioSource* s) { Object::Destroy(s->gameObject()); }},
        {"destroy the component", [](AudioSource* s) { Object::Destroy(s); }},
        {"change the clip", [](AudioSource* s) { s->SetClip(ConstantClip(1.0f, "other")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* source = MakeSource(ConstantClip(1.0f, "loop"));
        // act may destroy the source and leave the raw pointer dangling, so the clean-up below
        // goes through this Ref, which tests false once the object is gone.
        Ref<GameObject> owner = source->gameObject();
        source->SetLoop(true);
        source->Play();
        Frame();
        ASSERT_EQ(output.PlayingCount(), 1);
        c.act(source);
        Frame();
        // One frame is enough in each case, including the ones where the source or its object no
        // longer exists when Sync runs.
        EXPECT_EQ(output.PlayingCount(), 0);
        EXPECT_EQ(playback.activeVoiceCount(), 0u);
        // Clear the stage for the next case (a no-op where the object is gone already).
        if (owner) Object::Destroy(owner.Get());
        Frame();
    }
}

TEST_F(AudioPlaybackTest, UploadsEachClipOnceAndFreesItWhenTheClipIsGone) {
    auto clip = ConstantClip(1.0f, "shared");
    AudioSource* a = MakeSource(clip, "a");
    AudioSource* b = MakeSource(clip, "b");
    a->Play();
    b->Play();
    Frame();
    EXPECT_EQ(output.Playing("shared").size(), 2u);
    // Two voices share one buffer, since both sources hold the same clip. Restarting a below must
    // reuse it as well.
    EXPECT_EQ(output.uploads, 1);
    a->Play();
    Frame(2);
    EXPECT_EQ(output.uploads, 1);

    // The sources keep the clip alive; once nobody holds it the buffer goes.
    clip.reset();
    Object::Destroy(a->gameObject());
    Frame();
    // b still holds the clip, so its buffer has to survive the end of a.
    EXPECT_EQ(playback.bufferCount(), 1u);
    Object::Destroy(b->gameObject());
    Frame();
    EXPECT_EQ(playback.bufferCount(), 0u);
    EXPECT_TRUE(output.buffers.empty());
}

TEST_F(AudioPlaybackTest, VoicePoolIsBoundedAndWaitingSoundsJoinLate) {
    LogCapture log;
    // The fixture's own playback is not synced in this test, so all voices in output belong to
    // small. Frame() would sync the other one, which is why the loop is written out.
    AudioPlayback small(output, 2);
    AudioSource* a = MakeSource(ConstantClip(1.0f, "a"), "a");
    AudioSource* b = MakeSource(ConstantClip(1.0f, "b"), "b");
    AudioSource* c = MakeSource(ConstantClip(1.0f, "c"), "c");
    for (AudioSource* s : {a, b, c}) s->Play();
    for (int i = 0; i < 6; ++i) {
        engine.TickFrames(1);
        small.Sync(engine.Module<AudioSystem>());
    }
    EXPECT_EQ(small.activeVoiceCount(), 2u);
    EXPECT_EQ(output.Playing("c").size(), 0u);
    // c waits for a voice through several Syncs, but the shortage is logged once and not per
    // frame.
    EXPECT_EQ(log.lines.size(), 1u);

    a->Stop();
    engine.TickFrames(1);
    small.Sync(engine.Module<AudioSystem>());
    auto late = output.Playing("c");
    ASSERT_EQ(late.size(), 1u);
    EXPECT_NEAR(late[0]->offset, c->time(), 1e-6);
    // c kept moving while it was silent: 7 ticks make 7 / 60 = 0.117 s, and its voice joins there
    // instead of at the beginning.
    EXPECT_GT(late[0]->offset, 0.1f);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AudioPlaybackTest, DeviceOutOfVoicesActsAsAFullPool) {
    LogCapture log;
    // Here the device refuses the second voice with id 0 although the playback's own pool has not
    // been given a small limit.
    output.voiceLimit = 1;
    for (const char* name : {"a", "b"}) MakeSource(ConstantClip(1.0f, name), name)->Play();
    Frame(3);
    EXPECT_EQ(output.PlayingCount(), 1);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AudioPlaybackTest, OneShotsGetVoicesOfTheirOwn) {
    AudioSource* source = MakeSource(ConstantClip(1.0f, "main"));
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(ConstantClip(0.25f, "shot"), 0.5f);
    source->PlayOneShot(ConstantClip(0.25f, "shot"), 1.0f);
    Frame();
    EXPECT_EQ(output.Playing("main").size(), 1u);
    auto shots = output.Playing("shot");
    ASSERT_EQ(shots.size(), 2u);
    std::vector<float> gains = {shots[0]->params.gain, shots[1]->params.gain};
    // Playing() returns voices in id order, which says nothing about which shot got which voice,
    // so the gains are sorted before comparing.
    std::sort(gains.begin(), gains.end());
    // A one-shot's gain is the source volume times its own scale: 0.8 * 0.5 = 0.4, and 0.8 * 1.0 =
    // 0.8.
    EXPECT_FLOAT_EQ(gains[0], 0.4f);
    EXPECT_FLOAT_EQ(gains[1], 0.8f);
    EXPECT_FALSE(shots[0]->params.loop);
    // 16 frames have now run. The shots last 0.25 * 60 = 15 and give up their voices, while the
    // main clip has 60.
    Frame(15);
    EXPECT_EQ(output.Playing("shot").size(), 0u);
    EXPECT_EQ(output.Playing("main").size(), 1u);
}

TEST_F(AudioPlaybackTest, LoopTheDeviceLetRunOutIsRestartedWhereTheModelIs) {
    AudioSource* source = MakeSource(ConstantClip(0.5f, "hum"));
    source->Play();
    // 28 of the clip's 30 frames, so the model has not ended yet when the loop is switched on.
    Frame(28);
    source->SetLoop(true);
    auto v = output.Playing("hum");
    ASSERT_EQ(v.size(), 1u);
    v[0]->playing = false;  // the device reached the end before the loop flag arrived
    Frame();
    EXPECT_TRUE(v[0]->playing);
    EXPECT_EQ(v[0]->starts, 2);
    EXPECT_TRUE(v[0]->params.loop);
    // The new start follows the model's position, about 29 / 60 = 0.483 s, and does not go back to
    // 0.
    EXPECT_NEAR(v[0]->offset, source->time(), 0.02f);
}

TEST_F(AudioPlaybackTest, ClipThatCannotBeUploadedIsReportedOnceAndSkipped) {
    LogCapture log;
    output.failUploads = true;
    AudioSource* source = MakeSource(ConstantClip(1.0f, "broken"));
    source->Play();
    Frame(5);
    EXPECT_EQ(playback.activeVoiceCount(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("broken"), std::string::npos);
    // A failed upload affects the device side only. The source goes on playing in the model, and
    // five Syncs give one message.
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioPlaybackTeardownTest, FreesEveryVoiceAndBuffer) {
    Engine engine(1);
    FakeOutput output;
    {
        // The inner block ends the playback while output is still alive, so its maps can be
        // examined after the destructor has run.
        AudioPlayback playback(output);
        MakeSource(ConstantClip(1.0f, "x"))->Play();
        engine.TickFrames(1);
        playback.Sync(engine.Module<AudioSystem>());
        EXPECT_EQ(output.voices.size(), 1u);
        EXPECT_EQ(output.buffers.size(), 1u);
    }
    EXPECT_TRUE(output.voices.empty());
    EXPECT_TRUE(output.buffers.empty());
}

}  // namespace
}  // namespace kestrel::test
