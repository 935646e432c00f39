/*
 * Stores float samples and converts them from and to signed 16-bit PCM. Create and FromPcm16 both
 * end in the constructor, which settles the sample rate before deriving the length from it.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace kestrel {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                      int sampleRate) {
    std::vector<float> data(samples.size());
    // Maps -32768 to exactly -1 and 32767 to just below 1.
    for (std::size_t i = 0; i < samples.size(); ++i) data[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), std::move(data), sampleRate);
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    if (sampleRate_ <= 0) {
        Log::Warning("audio clip '{}': sample rate {} is not positive, using {}", name_, sampleRate_,
                     kDefaultSampleRate);
        sampleRate_ = kDefaultSampleRate;
    }
    // The rate is above zero by now, so the division is valid; 22050 samples at 44100 Hz give 0.5
    // seconds.
    length_ = static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const float s = samples_[i];
        // NaN would pass both limit checks below and reach the integer cast, where the result is
        // undefined.
        if (std::isnan(s)) {
            out[i] = 0;
            continue;
        }
        // 1.0 becomes 32767 and -1.0 becomes -32767; limiting happens before the cast, as an
        // out-of-range value must not be converted.
        const float scaled = std::round(s * 32767.0f);
        out[i] = static_cast<std::int16_t>(scaled > 32767.0f ? 32767.0f : (scaled < -32768.0f ? -32768.0f : scaled));
    }
    return out;
}

}  // namespace kestrel
