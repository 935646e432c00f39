#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kestrel {

// Mono PCM sound data, immutable once made and shared by every source that plays it
// (`std::shared_ptr<const AudioClip>`). Samples are floats in [-1, 1].
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // A sample rate of zero or less falls back to 44.1 kHz with a warning.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int sampleRate = kDefaultSampleRate);
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                      int sampleRate = kDefaultSampleRate);

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Seconds.
    float length() const { return length_; }
    std::span<const float> samples() const { return samples_; }

    // Signed 16-bit samples for upload; values outside [-1, 1] saturate, NaN becomes silence.
    std::vector<std::int16_t> ToPcm16() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    float length_;
};

}  // namespace kestrel
