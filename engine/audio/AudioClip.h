#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace kestrel {

// Mono PCM sound data, immutable once made and shared by every source that plays it
// (`std::shared_ptr<const AudioClip>`). Samples are floats in [-1, 1]. A clip may be made
// lazily: its length is known at once and its samples are rendered the first time they are read
// (by the sound output when the clip is first played), so a start-up never waits for sounds
// nobody plays.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;
    // Makes the samples of a lazy clip; called at most once, from whichever thread reads first.
    using Renderer = std::function<std::vector<float>()>;

    // A sample rate of zero or less falls back to 44.1 kHz with a warning.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int sampleRate = kDefaultSampleRate);
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                      int sampleRate = kDefaultSampleRate);

    // `render` must return `sampleCount` samples (the result is cut or padded with silence).
    static std::shared_ptr<const AudioClip> CreateLazy(std::string name, std::size_t sampleCount, int sampleRate,
                                                       Renderer render);

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);
    struct LazyTag {};
    AudioClip(LazyTag, std::string name, std::size_t sampleCount, int sampleRate, Renderer render);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t sampleCount() const { return sampleCount_; }
    // Seconds.
    float length() const { return length_; }
    // Renders a lazy clip's samples on the first call.
    std::span<const float> samples() const { return Rendered(); }
    // False while a lazy clip's samples have not been made yet.
    bool rendered() const;

    // Signed 16-bit samples for upload; values outside [-1, 1] saturate, NaN becomes silence.
    std::vector<std::int16_t> ToPcm16() const;

private:
    void CheckSampleRate();
    const std::vector<float>& Rendered() const;

    std::string name_;
    std::size_t sampleCount_ = 0;
    int sampleRate_;
    float length_ = 0.0f;
    mutable std::once_flag renderOnce_;
    mutable Renderer render_;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> rendered_{false};
};

}  // namespace kestrel
