/*
 * Holds a sound's samples, either given up front or made by a renderer on first read, and converts
 * them from and to 16-bit PCM. Both constructors fix the sample count and rate, so the length is
 * known before a lazy clip has rendered. Sample reads go through Rendered(), whose once-flag makes
 * concurrent first readers share a single render.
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
    for (std::size_t i = 0; i < samples.size(); ++i) data[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), std::move(data), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::CreateLazy(std::string name, std::size_t sampleCount, int sampleRate,
                                                       Renderer render) {
    return std::make_shared<const AudioClip>(LazyTag{}, std::move(name), sampleCount, sampleRate, std::move(render));
}

// sampleCount_ is declared before samples_, so it takes the size before the vector is moved away.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), sampleCount_(samples.size()), sampleRate_(sampleRate), samples_(std::move(samples)) {
    CheckSampleRate();
    rendered_ = true;
}

AudioClip::AudioClip(LazyTag, std::string name, std::size_t sampleCount, int sampleRate, Renderer render)
    : name_(std::move(name)), sampleCount_(sampleCount), sampleRate_(sampleRate), render_(std::move(render)) {
    CheckSampleRate();
}

void AudioClip::CheckSampleRate() {
    if (sampleRate_ <= 0) {
        Log::Warning("audio clip '{}': sample rate {} is not positive, using {}", name_, sampleRate_,
                     kDefaultSampleRate);
        sampleRate_ = kDefaultSampleRate;
    }
    // Computed after the rate is made positive, so it cannot divide by zero; 22050 samples at
    // 44100 give 0.5 s.
    length_ = static_cast<float>(static_cast<double>(sampleCount_) / sampleRate_);
}

const std::vector<float>& AudioClip::Rendered() const {
    std::call_once(renderOnce_, [this] {
        if (render_) samples_ = render_();
        // Keeps the vector in step with sampleCount_, from which length_ was derived. For a clip
        // built from samples this changes nothing.
        samples_.resize(sampleCount_, 0.0f);
        // Releases whatever the renderer captured. If the renderer throws, this is not reached and
        // the next reader tries again.
        render_ = nullptr;
        rendered_ = true;
    });
    return samples_;
}

bool AudioClip::rendered() const { return rendered_; }

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    const std::vector<float>& samples = Rendered();
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i];
        if (std::isnan(s)) {
            out[i] = 0;
            continue;
        }
        // 0.5 becomes 16383.5 and rounds to 16384. Clamping comes before the cast because
        // converting an out-of-range float to an integer is undefined.
        const float scaled = std::round(s * 32767.0f);
        out[i] = static_cast<std::int16_t>(scaled > 32767.0f ? 32767.0f : (scaled < -32768.0f ? -32768.0f : scaled));
    }
    return out;
}

}  // namespace kestrel
