/*
 * Holds the playback state of one sound player: the clip position, the overlapping one-shots and a
 * pause flag they share. The public calls change that state, while Advance, run by the audio
 * system once a frame, moves positions on and ends sounds. Enabling registers the source with the
 * current system and disabling stops and removes it, so time passes only in between.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace kestrel {

AudioSource::~AudioSource() {
    if (system_ != nullptr) system_->Unregister(this);
}

// The pause survives a clip change while one-shots remain, because the same flag holds them too.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    playing_ = false;
    if (shots_.empty()) paused_ = false;
    clip_ = std::move(clip);
    time_ = 0.0;
}

void AudioSource::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("audio source '{}': {} on a disabled source is ignored", name(), what);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    paused_ = false;
    time_ = 0.0;
    ++playGeneration_;
    // An empty clip has nothing to play; the source simply stays stopped.
    playing_ = clip_ != nullptr && clip_->sampleCount() > 0;
    startFrame_ = Time::frameCount();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    shots_.clear();
}

void AudioSource::Pause() {
    if (playing_ || !shots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (clip == nullptr || clip->sampleCount() == 0) return;
    OneShot shot;
    shot.clip = std::move(clip);
    shot.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    shot.id = nextShotId_++;
    shot.startFrame = Time::frameCount();
    shots_.push_back(std::move(shot));
}

void AudioSource::SetTime(float seconds) {
    const double length = clip_ ? clip_->length() : 0.0;
    if (std::isnan(seconds) || length <= 0.0) {
        time_ = 0.0;
    } else {
        // The last sample, not the end: a seek never finishes the clip by itself.
        const double last = length - 1.0 / clip_->sampleRate();
        time_ = std::clamp(static_cast<double>(seconds), 0.0, std::max(last, 0.0));
    }
    ++playGeneration_;
}

void AudioSource::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) system->Register(this);
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (system_ != nullptr) system_->Unregister(this);
}

void AudioSource::Advance(double realSeconds, std::int64_t frame) {
    // The negated test also catches a NaN pitch, which would otherwise turn the position into NaN.
    if (paused_ || !(pitch_ > 0.0f)) return;
    const double step = realSeconds * pitch_;
    // A source started during this frame starts hearing time from the next one.
    if (playing_ && startFrame_ != frame) {
        time_ += step;
        // clip_ is set here: Play raises playing_ only for a clip with samples, and SetClip clears
        // it.
        const double length = clip_->length();
        // The tolerance absorbs rounding from many added steps.
        if (time_ >= length - 1e-9) {
            if (loop_) {
                // Keeps the overshoot, so the loop stays in time: a 2 s clip at 1.99 with a 0.03
                // step resumes at 0.02.
                time_ = std::fmod(time_, length);
            } else {
                playing_ = false;
                time_ = 0.0;
            }
        }
    }
    if (!shots_.empty()) {
        for (OneShot& shot : shots_) {
            if (shot.startFrame != frame) shot.time += step;
        }
        // Shots ignore loop_ and leave the list at their end.
        std::erase_if(shots_, [](const OneShot& s) { return s.time >= s.clip->length() - 1e-9; });
    }
}

}  // namespace kestrel
