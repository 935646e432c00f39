#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Object.h"

namespace kestrel {

class AudioSystem;
namespace audio {
struct PlaybackState;
struct PlaybackVoice;
struct PlaybackWant;
}  // namespace audio

// Mirrors the audio model onto an AudioOutput, once a frame after the frame's updates:
// uploads each clip once (cached by clip, freed when the clip is gone), gives every playing
// source and each of its one-shots a voice from a fixed pool, applies volume x mute, pitch and
// loop, restarts a voice when its source is played again or seeks, holds voices while paused,
// and stops the voices of sources that stopped, were disabled or destroyed. The model decides
// when a sound ends, so the window and headless runs recycle players alike.
class AudioPlayback {
public:
    static constexpr std::size_t kDefaultVoiceCount = 32;

    explicit AudioPlayback(AudioOutput& output, std::size_t maxVoices = kDefaultVoiceCount);
    ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    void Sync(const AudioSystem& system);
    // Holds every voice at once (the app went to the background); the next Sync after
    // clearing it resumes what the model still plays.
    void SetSuspended(bool suspended);

    std::size_t activeVoiceCount() const;
    std::size_t bufferCount() const;

private:
    void CollectWants(const AudioSystem& system);
    void Update(audio::PlaybackVoice& voice, const audio::PlaybackWant& want);
    void StartNew(const audio::PlaybackWant& want);
    void Begin(audio::PlaybackVoice& voice, const audio::PlaybackWant& want, AudioOutput::BufferId buffer);
    AudioOutput::BufferId BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void PurgeBuffers();

    AudioOutput& output_;
    std::size_t maxVoices_;
    // Voices, this frame's wants and uploaded clips (engine/audio/internal/PlaybackState.h).
    std::unique_ptr<audio::PlaybackState> state_;
    std::size_t createdVoices_ = 0;
    float masterGain_ = -1.0f;
    bool suspended_ = false;
    bool warnedFull_ = false;
};

}  // namespace kestrel
