#pragma once

#include <memory>

#include "engine/core/EngineModule.h"

namespace kestrel {

class AudioPlayback;
class OpenALOutput;

// Plays the audio model through OpenAL. Made by the window app with
// `engine.Module<OpenALAudioBackend>()`; after every frame it mirrors the AudioSystem's sources
// onto a pool of 32 AL voices. Without an output device it says so once and stays silent; the
// game runs on unchanged, since the model keeps its own time.
class OpenALAudioBackend final : public EngineModule {
public:
    static constexpr const char* kNoDeviceMessage = "audio: no output device, running silent";

    OpenALAudioBackend();
    ~OpenALAudioBackend() override;

    int order() const override { return 1000; }
    bool hasDevice() const { return output_ != nullptr; }

    void OnRender() override;
    void OnApplicationPause(bool paused) override;

private:
    // Declared first so the playback, which frees its voices and buffers, goes before it.
    std::unique_ptr<OpenALOutput> output_;
    std::unique_ptr<AudioPlayback> playback_;
};

}  // namespace kestrel
