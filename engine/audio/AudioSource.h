#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace kestrel {

class AudioSystem;

// A sound player on a game object. The AudioSystem module advances the playback position by
// real (unscaled) time x pitch, so with no output device a non-looping source still plays for
// length / pitch seconds and pools recycle their players as they would with sound.
//
// - pitch <= 0 (or NaN) holds the source: it stays playing, silent, and does not advance.
// - playOnAwake is off by default; when on, the source starts every time it becomes enabled.
// - Play and PlayOneShot need an enabled source on an active object; disabling or destroying
//   the source stops it.
// - Play always starts the clip from the beginning; Stop and a natural end rewind to 0.
class AudioSource : public Component {
public:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        double time = 0.0;
        // Unique within the source, so an output can tell overlapping shots apart.
        std::uint32_t id = 0;
        std::int64_t startFrame = -1;
    };

    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever else this source plays, at volume x volumeScale, without
    // touching the source's own clip. Stop and Pause apply to shots too.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // The clip or a one-shot is playing; false while paused.
    bool isPlaying() const { return !paused_ && (playing_ || !shots_.empty()); }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }
    // Seeks within the clip (clamped to it); a playing source continues from there.
    void SetTime(float seconds);

    // For output backends. The clip itself is playing (one-shots aside).
    bool isClipPlaying() const { return playing_; }
    // Changes on every Play and every seek, so an output sees a restart between two frames.
    std::uint32_t playGeneration() const { return playGeneration_; }
    const std::vector<OneShot>& oneShots() const { return shots_; }
    // True when pitch holds the source (see above).
    bool isHeld() const { return !(pitch_ > 0.0f); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    // Called by the AudioSystem once a frame while registered.
    void Advance(double realSeconds, std::int64_t frame);
    bool CanPlay(const char* what) const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    std::int64_t startFrame_ = -1;
    std::uint32_t playGeneration_ = 0;
    std::uint32_t nextShotId_ = 1;
    std::vector<OneShot> shots_;

    AudioSystem* system_ = nullptr;
    std::size_t systemIndex_ = 0;
};

}  // namespace kestrel
