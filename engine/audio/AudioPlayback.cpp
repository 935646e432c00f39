/*
 * Compares the sounds the audio model wants this frame with the voices the device holds, and
 * issues the calls that close the gap. Sync collects the wants, updates voices with a matching
 * key, stops the others, starts what is new and finally drops buffers of clips that are gone. A
 * key pairs a source handle with a shot id, so a sound keeps its voice from frame to frame. Wants
 * point into the sources' own data, so they serve just the Sync that collected them.
 */
#include "engine/audio/AudioPlayback.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/PlaybackState.h"
#include "engine/core/Log.h"

namespace kestrel {

using Voice = audio::PlaybackVoice;
using Want = audio::PlaybackWant;

namespace {

// Exact float comparison is enough because the values are copied, not recomputed by the device;
// unchanged sounds cost no SetParams call.
bool SameParams(const AudioOutput::VoiceParams& a, const AudioOutput::VoiceParams& b) {
    return a.gain == b.gain && a.pitch == b.pitch && a.loop == b.loop;
}

}  // namespace

AudioPlayback::AudioPlayback(AudioOutput& output, std::size_t maxVoices)
    : output_(output), maxVoices_(maxVoices), state_(std::make_unique<audio::PlaybackState>()) {}

// The output is held by reference and must outlive this object. Voices go before buffers, so no
// buffer is deleted while a voice still uses it.
AudioPlayback::~AudioPlayback() {
    for (Voice& voice : state_->voices) {
        output_.Stop(voice.id);
        output_.DeleteVoice(voice.id);
    }
    for (AudioOutput::VoiceId id : state_->freeVoices) output_.DeleteVoice(id);
    for (auto& [clip, buffer] : state_->buffers) {
        if (buffer.id != 0) output_.DeleteBuffer(buffer.id);
    }
}

std::size_t AudioPlayback::activeVoiceCount() const { return state_->voices.size(); }
std::size_t AudioPlayback::bufferCount() const { return state_->buffers.size(); }

// Suspending pauses the voices right away. Clearing it just drops the flag: the next Sync sees
// voice.paused differ from want.paused and resumes.
void AudioPlayback::SetSuspended(bool suspended) {
    suspended_ = suspended;
    if (!suspended) return;
    for (Voice& voice : state_->voices) {
        if (!voice.paused) output_.Pause(voice.id);
        voice.paused = true;
    }
}

void AudioPlayback::Sync(const AudioSystem& system) {
    const float gain = system.listenerVolume();
    // masterGain_ starts at -1, outside the listener's 0 to 1 range, so the first Sync always
    // sends the gain.
    if (gain != masterGain_) {
        masterGain_ = gain;
        output_.SetMasterGain(gain);
    }
    CollectWants(system);

    // Voices whose sound is still wanted are updated; the others stop first, so their voices
    // can serve this frame's new sounds.
    for (Voice& voice : state_->voices) voice.wanted = false;
    for (Want& want : state_->wants) {
        for (Voice& voice : state_->voices) {
            if (voice.key == want.key) {
                // Set before Update, which clears wanted again when the clip has no buffer, so the
                // loop below stops that voice. matched stays true, so StartNew does not try the
                // same want again this frame.
                voice.wanted = true;
                want.matched = true;
                Update(voice, want);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < state_->voices.size();) {
        if (state_->voices[i].wanted) {
            ++i;
            continue;
        }
        output_.Stop(state_->voices[i].id);
        state_->freeVoices.push_back(state_->voices[i].id);
        // The last voice fills the gap, so i stays put to examine it next. Order in the list
        // carries no meaning.
        state_->voices[i] = std::move(state_->voices.back());
        state_->voices.pop_back();
    }
    for (const Want& want : state_->wants) {
        if (!want.matched) StartNew(want);
    }
    // Runs last, so a clip released by a voice stopped above can lose its buffer in the same
    // frame.
    PurgeBuffers();
}

void AudioPlayback::CollectWants(const AudioSystem& system) {
    state_->wants.clear();
    const bool holdAll = suspended_ || system.listenerPaused();
    for (const AudioSource* source : system.sources()) {
        if (!source->isClipPlaying() && source->oneShots().empty()) continue;
        // A held source (pitch <= 0) is silent and does not advance: the voice pauses.
        const bool paused = holdAll || source->isPaused() || source->isHeld();
        // A held pitch may be zero, negative or NaN; the voice is paused anyway, so the device
        // gets a valid 1 instead.
        const float pitch = source->isHeld() ? 1.0f : source->pitch();
        // Mute sets the gain to zero rather than pausing, so the sound keeps its place while
        // silent.
        const float volume = source->mute() ? 0.0f : source->volume();
        if (source->isClipPlaying()) {
            Want want;
            // Shot ids start at 1, which leaves 0 for the source's own clip.
            want.key = {source->handle(), 0};
            want.clip = &source->clip();
            want.generation = source->playGeneration();
            want.params = {volume, pitch, source->loop()};
            want.offset = source->time();
            want.paused = paused;
            state_->wants.push_back(want);
        }
        for (const AudioSource::OneShot& shot : source->oneShots()) {
            Want want;
            want.key = {source->handle(), shot.id};
            want.clip = &shot.clip;
            // A source volume of 0.5 with a shot scale of 0.5 gives a gain of 0.25.
            want.params = {volume * shot.volumeScale, pitch, false};
            want.offset = static_cast<float>(shot.time);
            want.paused = paused;
            state_->wants.push_back(want);
        }
    }
}

void AudioPlayback::Update(Voice& voice, const Want& want) {
    // Play and seek both change the generation, so either restarts the voice at the want's offset.
    // A non-looping voice that the device has finished is left alone until the model drops the
    // sound.
    const bool restart = voice.clip != *want.clip || voice.generation != want.generation ||
                         // A loop the device let run out (looping switched on at its very end).
                         (want.params.loop && !voice.paused && !want.paused && !output_.IsActive(voice.id));
    if (restart) {
        const AudioOutput::BufferId buffer = BufferFor(*want.clip);
        if (buffer == 0) {
            voice.wanted = false;  // freed below
            return;
        }
        Begin(voice, want, buffer);
        return;
    }
    // Parameters go before the pause change, so a resuming voice already has this frame's gain and
    // pitch.
    if (!SameParams(voice.params, want.params)) {
        output_.SetParams(voice.id, want.params);
        voice.params = want.params;
    }
    if (want.paused != voice.paused) {
        if (want.paused) {
            output_.Pause(voice.id);
        } else {
            output_.Resume(voice.id);
        }
        voice.paused = want.paused;
    }
}

void AudioPlayback::StartNew(const Want& want) {
    // Looked up before a voice is taken, so a clip that failed to load does not use one up.
    const AudioOutput::BufferId buffer = BufferFor(*want.clip);
    if (buffer == 0) return;
    AudioOutput::VoiceId id = 0;
    // Stopped voices are reused before new ones are made. createdVoices_ never falls, so it caps
    // the total: with a limit of 32, a 33rd simultaneous sound gets no voice and is tried again at
    // each Sync.
    if (!state_->freeVoices.empty()) {
        id = state_->freeVoices.back();
        state_->freeVoices.pop_back();
    } else if (createdVoices_ < maxVoices_) {
        id = output_.CreateVoice();
        if (id != 0) ++createdVoices_;
    }
    if (id == 0) {
        // The sound joins late, at its current position, once a voice is free.
        if (!warnedFull_) {
            Log::Warning("audio: more than {} sounds at once; the extra ones wait for a free voice", createdVoices_);
            warnedFull_ = true;
        }
        return;
    }
    Voice voice;
    voice.id = id;
    voice.key = want.key;
    Begin(voice, want, buffer);
    state_->voices.push_back(std::move(voice));
}

// Shared by new and restarted voices. Copying the clip pointer keeps the clip alive, and so its
// buffer cached, while the voice uses it. A paused sound is started first and then paused, which
// leaves it holding at its offset.
void AudioPlayback::Begin(Voice& voice, const Want& want, AudioOutput::BufferId buffer) {
    voice.clip = *want.clip;
    voice.generation = want.generation;
    voice.params = want.params;
    output_.Start(voice.id, buffer, want.params, want.offset);
    voice.paused = want.paused;
    if (want.paused) output_.Pause(voice.id);
}

// Returns the cached buffer or uploads the clip; 0 means there is nothing to play. The cache is
// keyed by raw address, so a hit counts only if the stored weak reference still leads to the same
// clip.
AudioOutput::BufferId AudioPlayback::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = state_->buffers.find(clip.get());
    if (it != state_->buffers.end()) {
        if (it->second.clip.lock() == clip) return it->second.id;
        // Another clip now lives at the address of one that is gone.
        if (it->second.id != 0) output_.DeleteBuffer(it->second.id);
        state_->buffers.erase(it);
    }
    const AudioOutput::BufferId id = output_.CreateBuffer(*clip);
    if (id == 0) Log::Warning("audio: clip '{}' could not be loaded for playback", clip->name());
    // A failed upload is remembered too, so it is reported once and not retried every frame.
    state_->buffers[clip.get()] = {clip, id};
    return id;
}

// Entries do not own their clips, so the cache never keeps one alive. Failed uploads are erased
// here too, without a device call.
void AudioPlayback::PurgeBuffers() {
    // A voice holds its clip, so a clip nobody owns any more is on no voice.
    for (auto it = state_->buffers.begin(); it != state_->buffers.end();) {
        if (it->second.clip.expired()) {
            if (it->second.id != 0) output_.DeleteBuffer(it->second.id);
            it = state_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kestrel
