/*
 * Turns a recipe into audio samples. Render validates the recipe, fixes the sample count and
 * returns a lazy clip; the work happens later, in the clip's callback, which asks the installed
 * SoundCache first and calls Synthesise on a miss. RenderEffect and RenderMusic add voices into
 * one zeroed buffer, after which the peak is limited and, unless the clip is looping music, the
 * ends are faded. The renderers rely on Validate for positive frequencies, durations and step
 * lengths and do not check them again.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/SoundCache.h"

namespace kestrel {

namespace {

using Wave = SynthRecipe::Wave;
using Effect = SynthRecipe::Effect;

constexpr double kRate = Synth::kSampleRate;
constexpr double kInvRate = 1.0 / kRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Noise holds each value for 1/16 of the current period, so freq and sweeps colour it.
constexpr double kNoiseRateFactor = 16.0;

// Music voicing.
constexpr double kNoteAttack = 0.005;
constexpr double kNoteGate = 0.85;  // share of the step a note is held
// Equal to the tail that SynthRecipe::length() adds to a pattern that does not loop; the two must
// change together.
constexpr double kNoteRelease = 0.05;
constexpr double kNoteDecayTo = 0.7;
constexpr float kMelodyShare = 0.6f;
constexpr float kBassShare = 0.4f;

std::size_t Samples(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

class NoiseGenerator {
public:
    // Xorshift cannot leave state 0, so a zero seed is swapped for a fixed one.
    explicit NoiseGenerator(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    // Uniform in [-1, 1].
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777215.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// sin(2 pi phase) for phase in [0, 1), within 4e-6: folded to a quarter period, then a
// ninth-order series (the library sine would be most of the render time).
double Sine(double phase) {
    // Phase 0.3 is past the quarter and becomes 0.2; phase 0.6 becomes -0.4 and then -0.1. Both
    // keep the sine they had. The series below is accurate only on this short range.
    double x = phase < 0.5 ? phase : phase - 1.0;
    if (x > 0.25) {
        x = 0.5 - x;
    } else if (x < -0.25) {
        x = -0.5 - x;
    }
    const double y = kTwoPi * x;
    const double y2 = y * y;
    return y * (1.0 + y2 * (-1.0 / 6.0 + y2 * (1.0 / 120.0 + y2 * (-1.0 / 5040.0 + y2 * (1.0 / 362880.0)))));
}

// Band-limits the jumps of square and saw waves (polynomial BLEP).
double Blep(double phase, double dt) {
    // dt is the share of a period one sample covers, so just the samples next to the jump are
    // changed. With dt 0.01 and phase 0.005, x is 0.5 and the result -0.25, which lifts the saw
    // from -0.99 to -0.74. Callers keep dt at or below 0.5, so the two ranges do not overlap.
    if (phase < dt) {
        const double x = phase / dt;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double x = (phase - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// One period in phase [0, 1).
double Oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Sine: return Sine(phase);
        case Wave::Triangle: {
            // Starts at 0 rising, like the sine.
            double p = phase + 0.25;
            if (p >= 1.0) p -= 1.0;
            return 1.0 - 4.0 * std::fabs(p - 0.5);
        }
        case Wave::Saw: return 2.0 * phase - 1.0 - Blep(phase, dt);
        case Wave::Square: {
            if (duty <= 0.0) return -1.0;
            if (duty >= 1.0) return 1.0;
            const double v = phase < duty ? 1.0 : -1.0;
            // Phase measured from the falling edge at duty: with duty 0.25 and phase 0.1 it is
            // -0.15, wrapped to 0.85. The rise at phase 0 adds its correction, the fall subtracts
            // it.
            double fall = phase - duty;
            if (fall < 0.0) fall += 1.0;
            return v + Blep(phase, dt) - Blep(fall, dt);
        }
        case Wave::Noise: return 0.0;
    }
    return 0.0;
}

// Sample-and-hold noise whose rate follows the voice's frequency.
class NoiseVoice {
public:
    explicit NoiseVoice(std::uint32_t seed) : generator_(seed) {}
    double Next(double dt) {
        // At 440 Hz this draws 7040 values a second. The cap of 1 limits it to one draw per
        // sample, reached at 2756.25 Hz.
        phase_ += std::min(dt * kNoiseRateFactor, 1.0);
        if (phase_ >= 1.0) {
            phase_ -= std::floor(phase_);
            value_ = generator_.Next();
        }
        return value_;
    }

private:
    NoiseGenerator generator_;
    // Starts full so that the first call draws a value.
    double phase_ = 1.0;
    double value_ = 0.0;
};

// Adds one effect to out from sample 0, then its layers on top, each with its own pitch, envelope
// and length. out must be sized for the longest layer, or the rest is cut off.
void RenderEffect(const Effect& e, std::vector<float>& out, std::uint32_t seed) {
    const std::size_t n = std::min(Samples(e.duration), out.size());
    const double f0 = e.freq;
    const double f1 = e.freqEnd.value_or(e.freq);
    const bool exponential = e.sweep == SynthRecipe::Sweep::Exponential;
    // n samples have n - 1 steps between them, which makes the last sample land on f1; a single
    // sample uses 1 to avoid dividing by zero.
    const double last = n > 1 ? static_cast<double>(n - 1) : 1.0;
    // Sweeps step the frequency every sample: by a ratio (exponential) or an amount (linear).
    const double sweepRatio = exponential ? std::pow(f1 / f0, 1.0 / last) : 1.0;
    const double sweepStep = exponential ? 0.0 : (f1 - f0) / last;
    std::vector<double> arpeggio(e.arpeggio.size());
    for (std::size_t i = 0; i < arpeggio.size(); ++i) arpeggio[i] = std::exp2(e.arpeggio[i] / 12.0);
    const double arpeggioSamples = std::max(1.0, e.arpeggioStep * kRate);
    // Kept as a fraction so rounding does not pile up: a step of 100.5 samples changes at samples
    // 101 and 201.
    double nextArpeggio = arpeggioSamples;
    std::size_t arpeggioIndex = 0;
    double arpeggioRatio = arpeggio.empty() ? 1.0 : arpeggio[0];
    // Vibrato moves slowly next to the sample rate; it is refreshed every few samples.
    constexpr std::size_t kVibratoInterval = 16;
    const bool vibrato = e.vibratoHz > 0.0f && e.vibratoDepth > 0.0f;
    double vibratoRatio = 1.0;
    const double nyquist = kRate / 2.0;
    const bool noisy = e.wave == Wave::Noise || e.noiseMix > 0.0f;
    const double mix = e.wave == Wave::Noise ? 1.0 : e.noiseMix;

    const double attack = e.attack;
    const double decayEnd = e.attack + e.decay;
    const double invAttack = attack > 0.0 ? 1.0 / attack : 0.0;
    const double decaySlope = e.decay > 0.0f ? (1.0 - e.sustain) / e.decay : 0.0;
    const double invRelease = e.release > 0.0f ? 1.0 / e.release : 0.0;
    const double duration = e.duration;
    const double volume = e.volume;

    NoiseVoice noise(seed);
    double phase = 0.0;
    double sweepFreq = f0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * kInvRate;
        if (!arpeggio.empty() && static_cast<double>(i) >= nextArpeggio) {
            nextArpeggio += arpeggioSamples;
            arpeggioIndex = (arpeggioIndex + 1) % arpeggio.size();
            arpeggioRatio = arpeggio[arpeggioIndex];
        }
        if (vibrato && i % kVibratoInterval == 0)
            vibratoRatio = std::exp2(e.vibratoDepth * std::sin(kTwoPi * e.vibratoHz * t) / 12.0);
        // The clamp keeps dt above 0 and at most 0.5, which Blep and the single subtraction at the
        // phase wrap rely on. sweepFreq itself stays unclamped, so the sweep still runs its full
        // course.
        const double f = std::clamp(sweepFreq * arpeggioRatio * vibratoRatio, 1.0, nyquist);
        sweepFreq = exponential ? sweepFreq * sweepRatio : sweepFreq + sweepStep;
        const double dt = f * kInvRate;

        double value = e.wave == Wave::Noise ? 0.0 : Oscillator(e.wave, phase, dt, e.duty);
        if (noisy) value = value * (1.0 - mix) + noise.Next(dt) * mix;

        // With attack 0.01, decay 0.1 and sustain 0.5, the slope is 5 and t = 0.06 gives 1 - 0.05
        // * 5 = 0.75.
        double level = t < attack ? t * invAttack : (t < decayEnd ? 1.0 - (t - attack) * decaySlope : e.sustain);
        // Release counts back from the end and scales whichever stage is running: with a 0.2 s
        // release, the factor is 0.5 at 0.1 s before the end.
        if (invRelease > 0.0) level *= std::clamp((duration - t) * invRelease, 0.0, 1.0);
        out[i] += static_cast<float>(value * level * volume);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
    // Unsigned arithmetic wraps, and the index gives sibling layers different seeds; equal seeds
    // would make their noise add up as copies.
    for (std::size_t i = 0; i < e.layers.size(); ++i)
        RenderEffect(e.layers[i], out, seed * 747796405u + 2891336453u + static_cast<std::uint32_t>(i));
}

void RenderNote(std::vector<float>& out, std::size_t start, int midi, Wave wave, float amplitude, double stepSeconds,
                bool wrap, std::uint32_t seed) {
    const double f = std::min(440.0 * std::exp2((midi - 69) / 12.0), kRate / 2.0);
    const double dt = f * kInvRate;
    const double gate = stepSeconds * kNoteGate;
    // Half the gate at most, so the decay slope below does not divide by zero. At 1000 bpm and 16
    // steps a beat the step is 0.00375 s, the gate about 0.0032 and the attack about 0.0016.
    const double attack = std::min(kNoteAttack, gate * 0.5);
    const double invAttack = 1.0 / attack;
    const double decaySlope = (1.0 - kNoteDecayTo) / (gate - attack);
    const double releaseSlope = kNoteDecayTo / kNoteRelease;
    // The release runs past the gate and can overlap the next note: a 0.125 s step gives 0.15625 s
    // of sound.
    const std::size_t length = Samples(gate + kNoteRelease);
    NoiseVoice noise(seed);
    double phase = 0.0;
    for (std::size_t k = 0; k < length; ++k) {
        std::size_t index = start + k;
        if (index >= out.size()) {
            if (!wrap) break;
            // A looping pattern puts its tail at the start, where the next pass would play it; the
            // modulo also covers a buffer shorter than the note.
            index %= out.size();
        }
        const double t = static_cast<double>(k) * kInvRate;
        const double level = t < attack ? t * invAttack
                             : t < gate ? 1.0 - (t - attack) * decaySlope
                                        : std::max(0.0, kNoteDecayTo - (t - gate) * releaseSlope);
        const double value = wave == Wave::Noise ? noise.Next(dt) : Oscillator(wave, phase, dt, 0.5);
        out[index] += static_cast<float>(value * level * amplitude);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
}

void RenderMusic(const SynthRecipe& recipe, std::vector<float>& out) {
    const SynthRecipe::Music& m = recipe.music;
    const double step = recipe.stepSeconds();
    const std::size_t steps = std::max(m.notes.size(), m.bass.size());
    const float melodyAmp = m.bass.empty() ? m.volume : m.volume * kMelodyShare;
    const float bassAmp = m.volume * kBassShare;
    for (std::size_t s = 0; s < steps; ++s) {
        const std::size_t start = Samples(static_cast<double>(s) * step);
        const auto seed = static_cast<std::uint32_t>(s + 1);
        // The shorter list repeats: with 8 notes and 2 bass steps the bass plays four times.
        // Validate guarantees that notes is not empty.
        const int note = m.notes[s % m.notes.size()];
        if (note != SynthRecipe::kRest) RenderNote(out, start, note, m.wave, melodyAmp, step, m.loop, seed);
        if (!m.bass.empty()) {
            const int bass = m.bass[s % m.bass.size()];
            if (bass != SynthRecipe::kRest) RenderNote(out, start, bass, Wave::Triangle, bassAmp, step, m.loop, seed);
        }
    }
}

// Scales down only, and by one gain for the whole clip, so the balance between voices is kept;
// silence returns early and does not divide by zero.
void LimitPeak(std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= Synth::kPeakCeiling) return;
    const float gain = Synth::kPeakCeiling / peak;
    for (float& s : samples) s *= gain;
}

// The first and last samples become 0. In a clip shorter than the two fades the ramps overlap and
// both apply.
void FadeEnds(std::vector<float>& samples) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(Samples(Synth::kFadeInSeconds), n);
    const std::size_t out = std::min(Samples(Synth::kFadeOutSeconds), n);
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

class KeyHash {
public:
    template <class T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001B3ull;
        }
    }
    template <class T>
    void AddAll(const std::vector<T>& values) {
        Add(values.size());
        for (const T& v : values) Add(v);
    }
    // A field that affects the sound must be added here, or recipes that differ in it alone share
    // a key.
    void AddEffect(const Effect& e) {
        Add(static_cast<int>(e.wave));
        for (float f : {e.duration, e.volume, e.freq, e.freqEnd.value_or(0.0f), e.attack, e.decay, e.sustain, e.release,
                        e.arpeggioStep, e.vibratoHz, e.vibratoDepth, e.duty, e.noiseMix})
            Add(f);
        Add(e.freqEnd.has_value());
        Add(static_cast<int>(e.sweep));
        AddAll(e.arpeggio);
        Add(e.layers.size());
        for (const Effect& layer : e.layers) AddEffect(layer);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

std::vector<float> Synthesise(const SynthRecipe& recipe, std::size_t count) {
    std::vector<float> samples(count);
    if (recipe.isMusic) {
        RenderMusic(recipe, samples);
    } else {
        RenderEffect(recipe.effect, samples, 0x2545F491u);
    }
    // Limiting comes before fading, which only lowers values. Looping music is not faded, as that
    // would leave a dip at the seam.
    LimitPeak(samples);
    if (!(recipe.isMusic && recipe.music.loop)) FadeEnds(samples);
    return samples;
}

}  // namespace

// Hashes just the half that isMusic selects. The clip's name is left out, so equal recipes under
// different names share one entry.
std::uint64_t Synth::CacheKey(const SynthRecipe& recipe) {
    KeyHash h;
    h.Add(kVersion);
    h.Add(kSampleRate);
    h.Add(recipe.isMusic);
    if (recipe.isMusic) {
        const SynthRecipe::Music& m = recipe.music;
        h.Add(m.bpm);
        h.Add(static_cast<int>(m.wave));
        h.AddAll(m.notes);
        h.Add(m.stepsPerBeat);
        h.AddAll(m.bass);
        h.Add(m.volume);
        h.Add(m.loop);
    } else {
        h.AddEffect(recipe.effect);
    }
    return h.value();
}

std::shared_ptr<const AudioClip> Synth::Render(const SynthRecipe& recipe, std::string name, std::string& error) {
    if (!recipe.Validate(error)) {
        error = fmt::format("sound '{}': {}", name, error);
        return nullptr;
    }
    // The samples are made when the clip is first played; the length is known now.
    const std::size_t count = std::max<std::size_t>(Samples(recipe.length()), 1);
    // The recipe is copied because the clip may outlive the caller's. The cache is looked up when
    // the samples are needed, so one installed after this call is still used. Synthesise runs
    // outside the cache's lock; two threads may render the same recipe, and the later Store
    // replaces equal data.
    return AudioClip::CreateLazy(std::move(name), count, kSampleRate, [recipe, count] {
        const std::shared_ptr<SoundCache> cache = SoundCache::Current();
        if (cache == nullptr) return Synthesise(recipe, count);
        const std::uint64_t key = CacheKey(recipe);
        if (auto cached = cache->Find(key, count, kSampleRate)) return std::move(*cached);
        std::vector<float> samples = Synthesise(recipe, count);
        cache->Store(key, kSampleRate, samples);
        return samples;
    });
}

std::shared_ptr<const AudioClip> Synth::Render(const nlohmann::json& json, std::string name, std::string& error) {
    SynthRecipe recipe;
    if (!recipe.FromJson(json, error)) {
        error = fmt::format("sound '{}': {}", name, error);
        return nullptr;
    }
    return Render(recipe, std::move(name), error);
}

}  // namespace kestrel
