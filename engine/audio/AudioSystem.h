#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineModule.h"

namespace kestrel {

class AudioSource;

// The registry of enabled audio sources and the listener state. Once a frame, after Update,
// it advances every playing source by the real frame time x pitch. Output backends read it
// (sources(), listenerVolume(), listenerPaused()) after the frame to mirror the model.
class AudioSystem : public EngineModule {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The current engine's system, created on first use; null when no engine is running.
    static AudioSystem* Current();

    void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) override;

    // Enabled sources on active objects, playing or not.
    const std::vector<AudioSource*>& sources() const { return sources_; }

    float listenerVolume() const { return listenerVolume_; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetListenerVolume(float volume);
    // While paused no source advances and outputs hold every voice.
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    std::vector<AudioSource*> sources_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

}  // namespace kestrel
