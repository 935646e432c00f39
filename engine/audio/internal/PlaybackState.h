#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Object.h"

namespace kestrel::audio {

// A sound of the model: a source's clip or one of its one-shots.
struct PlaybackKey {
    ObjectHandle source = 0;
    // 0 for the source's clip, else the one-shot's id.
    std::uint32_t shot = 0;
    bool operator==(const PlaybackKey&) const = default;
};
// A sound the model plays this frame, as the output should play it.
struct PlaybackWant {
    PlaybackKey key;
    const std::shared_ptr<const AudioClip>* clip = nullptr;
    std::uint32_t generation = 0;
    AudioOutput::VoiceParams params;
    float offset = 0.0f;
    bool paused = false;
    bool matched = false;
};
// A voice of the output and the sound it plays.
struct PlaybackVoice {
    AudioOutput::VoiceId id = 0;
    PlaybackKey key;
    std::shared_ptr<const AudioClip> clip;
    std::uint32_t generation = 0;
    AudioOutput::VoiceParams params;
    bool paused = false;
    bool wanted = false;
};
// A clip uploaded to the output; id 0 when the upload failed.
struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    AudioOutput::BufferId id = 0;
};

// What AudioPlayback keeps between frames.
struct PlaybackState {
    std::vector<PlaybackVoice> voices;
    std::vector<AudioOutput::VoiceId> freeVoices;
    std::vector<PlaybackWant> wants;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers;
};

}  // namespace kestrel::audio
