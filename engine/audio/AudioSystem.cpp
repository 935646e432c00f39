#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace kestrel {

// Room for every player a game keeps (each sound's pool and the objects' own sources), so a
// player switching on in play does not grow the list.
AudioSystem::AudioSystem() { sources_.reserve(512); }

AudioSystem::~AudioSystem() {
    // Sources that outlive the system (objects owned by later modules) must not call back.
    for (AudioSource* source : sources_) source->system_ = nullptr;
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->Module<AudioSystem>() : nullptr;
}

void AudioSystem::OnAfterUpdate(float, float unscaledDeltaTime) {
    if (listenerPaused_ || !(unscaledDeltaTime > 0.0f)) return;
    const std::int64_t frame = Time::frameCount();
    for (AudioSource* source : sources_) source->Advance(unscaledDeltaTime, frame);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Register(AudioSource* source) {
    if (source->system_ != nullptr) return;
    source->system_ = this;
    source->systemIndex_ = sources_.size();
    sources_.push_back(source);
}

// Removes in constant time by moving the last source into the gap, so list order is not kept;
// removing the last one reassigns it to itself first.
void AudioSystem::Unregister(AudioSource* source) {
    if (source->system_ != this) return;
    const std::size_t index = source->systemIndex_;
    sources_[index] = sources_.back();
    sources_[index]->systemIndex_ = index;
    sources_.pop_back();
    source->system_ = nullptr;
}

}  // namespace kestrel
