/*
 * Forwards the static volume and pause calls to the current AudioSystem, which is looked up again
 * on each call, so nothing is cached here that could outlive an engine.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace kestrel {

float AudioListener::volume() {
    AudioSystem* system = AudioSystem::Current();
    return system != nullptr ? system->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetListenerVolume(volume);
}

bool AudioListener::pause() {
    AudioSystem* system = AudioSystem::Current();
    return system != nullptr && system->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetListenerPaused(paused);
}

}  // namespace kestrel
