#pragma once

#include <cstdint>

namespace kestrel {

class AudioClip;

// What a sound device offers AudioPlayback: sample buffers, voices that play one buffer each,
// and a master gain. Implemented by the OpenAL backend and by fakes in tests. Ids are non-zero;
// 0 reports a failure.
class AudioOutput {
public:
    using BufferId = std::uint32_t;
    using VoiceId = std::uint32_t;

    struct VoiceParams {
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    virtual ~AudioOutput() = default;

    virtual BufferId CreateBuffer(const AudioClip& clip) = 0;
    virtual void DeleteBuffer(BufferId buffer) = 0;
    virtual VoiceId CreateVoice() = 0;
    virtual void DeleteVoice(VoiceId voice) = 0;

    // Plays `buffer` from `offsetSeconds`, replacing whatever the voice played.
    virtual void Start(VoiceId voice, BufferId buffer, const VoiceParams& params, float offsetSeconds) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // The device is still playing (or holding) the voice; false once it ran out of samples.
    virtual bool IsActive(VoiceId voice) = 0;

    virtual void SetMasterGain(float gain) = 0;
};

}  // namespace kestrel
