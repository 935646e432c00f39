#pragma once

#include <memory>

#include "engine/audio/AudioOutput.h"

#include <AL/alc.h>

namespace kestrel {

// AudioOutput on OpenAL: one context on the default device, 16-bit mono buffers, voices as
// AL sources heard without distance attenuation.
class OpenALOutput final : public AudioOutput {
public:
    // Opens the default device; null when there is none. The library's own start-up chatter is
    // kept off the console unless ALSOFT_LOGLEVEL asks for it.
    static std::unique_ptr<OpenALOutput> Open();
    ~OpenALOutput() override;
    OpenALOutput(const OpenALOutput&) = delete;
    OpenALOutput& operator=(const OpenALOutput&) = delete;

    BufferId CreateBuffer(const AudioClip& clip) override;
    void DeleteBuffer(BufferId buffer) override;
    VoiceId CreateVoice() override;
    void DeleteVoice(VoiceId voice) override;
    void Start(VoiceId voice, BufferId buffer, const VoiceParams& params, float offsetSeconds) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    bool IsActive(VoiceId voice) override;
    void SetMasterGain(float gain) override;

private:
    OpenALOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ALCdevice* device_;
    ALCcontext* context_;
};

}  // namespace kestrel
