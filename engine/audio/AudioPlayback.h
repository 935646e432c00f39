#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Object.h"

namespace kestrel {

class AudioSystem;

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

    std::size_t activeVoiceCount() const { return voices_.size(); }
    std::size_t bufferCount() const { return buffers_.size(); }

private:
    struct Key {
        ObjectHandle source = 0;
        // 0 for the source's clip, else the one-shot's id.
        std::uint32_t shot = 0;
        bool operator==(const Key&) const = default;
    };
    struct Want {
        Key key;
        const std::shared_ptr<const AudioClip>* clip = nullptr;
        std::uint32_t generation = 0;
        AudioOutput::VoiceParams params;
        float offset = 0.0f;
        bool paused = false;
        bool matched = false;
    };
    struct Voice {
        AudioOutput::VoiceId id = 0;
        Key key;
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t generation = 0;
        AudioOutput::VoiceParams params;
        bool paused = false;
        bool wanted = false;
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        AudioOutput::BufferId id = 0;
    };

    void CollectWants(const AudioSystem& system);
    void Update(Voice& voice, const Want& want);
    void StartNew(const Want& want);
    void Begin(Voice& voice, const Want& want, AudioOutput::BufferId buffer);
    AudioOutput::BufferId BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void PurgeBuffers();

    AudioOutput& output_;
    std::size_t maxVoices_;
    std::vector<Voice> voices_;
    std::vector<AudioOutput::VoiceId> freeVoices_;
    std::size_t createdVoices_ = 0;
    std::vector<Want> wants_;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
    float masterGain_ = -1.0f;
    bool suspended_ = false;
    bool warnedFull_ = false;
};

}  // namespace kestrel
