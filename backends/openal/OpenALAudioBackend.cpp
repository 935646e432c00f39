/*
 * Plays the engine's AudioSystem through an output device. The playback object exists only if the
 * device opened, so the other methods test it before use. Each render syncs it with the audio
 * model; a pause suspends it and saves the sound cache, even without a device.
 */
#include "backends/openal/OpenALAudioBackend.h"

#include <string>

#include "backends/openal/OpenALOutput.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace kestrel {

OpenALAudioBackend::OpenALAudioBackend() : output_(OpenALOutput::Open()) {
    if (output_ == nullptr) {
        Log::Warning("{}", kNoDeviceMessage);
        return;
    }
    playback_ = std::make_unique<AudioPlayback>(*output_);
}

// Defined here because the header only forward-declares the two owned types, and unique_ptr needs
// them complete to delete them.
OpenALAudioBackend::~OpenALAudioBackend() = default;

void OpenALAudioBackend::OnRender() {
    if (playback_ == nullptr) return;
    Engine* engine = Engine::Current();
    if (AudioSystem* system = engine != nullptr ? engine->FindModule<AudioSystem>() : nullptr) playback_->Sync(*system);
}

void OpenALAudioBackend::OnApplicationPause(bool paused) {
    if (playback_ != nullptr) playback_->SetSuspended(paused);
    // An app in the background may be ended without another word: keep what was synthesised.
    std::string error;
    if (paused) {
        if (auto cache = SoundCache::Current(); cache != nullptr && !cache->Save(error))
            Log::Warning("sound cache: {}", error);
    }
}

}  // namespace kestrel
