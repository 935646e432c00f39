#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kestrel {

// A procedural sound as the sound content files write it, in one of two shapes:
//   effect: {"wave": "square", "duration": 0.2, "freq": 880, "freqEnd": 220, "sweep": "exp", ...}
//   music:  {"music": {"bpm": 120, "notes": ["C4", "-", "E4", ...], "bass": [...], ...}}
// Only "wave" and "duration" (effects) or "bpm" and "notes" (music) are required. Keys outside
// the schema are ignored, so a recipe can sit inside a larger record.
struct SynthRecipe {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    enum class Sweep { Linear, Exponential };

    struct Effect {
        Wave wave = Wave::Sine;
        float duration = 0.0f;
        // Peak level of this layer before the mix is kept below clipping.
        float volume = 0.8f;
        // Hz. Noise changes value 16 times per period, so freq and sweeps colour it too.
        float freq = 440.0f;
        // Unset: the pitch stays at freq.
        std::optional<float> freqEnd;
        Sweep sweep = Sweep::Linear;
        // ADSR in seconds; the release is the last part of the duration.
        float attack = 0.005f;
        float decay = 0.0f;
        float sustain = 1.0f;
        float release = 0.02f;
        // Semitone offsets cycled every arpeggioStep seconds.
        std::vector<float> arpeggio;
        float arpeggioStep = 0.05f;
        float vibratoHz = 0.0f;
        float vibratoDepth = 0.0f;  // semitones
        // Share of the period a square wave is high.
        float duty = 0.5f;
        // Share of seeded noise blended into a tonal wave.
        float noiseMix = 0.0f;
        // Further effects mixed in, all starting with this one.
        std::vector<Effect> layers;
    };

    struct Music {
        float bpm = 0.0f;
        Wave wave = Wave::Square;
        // MIDI note numbers, one per step, kRest for a rest.
        std::vector<int> notes;
        int stepsPerBeat = 2;
        // A triangle bass under the melody; the shorter pattern repeats.
        std::vector<int> bass;
        float volume = 0.5f;
        // A looping clip wraps the tails of its last notes to the start, so the seam is silent.
        bool loop = true;
    };

    static constexpr int kRest = -1;
    static constexpr float kMaxLength = 120.0f;

    bool isMusic = false;
    Effect effect;
    Music music;

    // Replaces this recipe with the one in `json`. On bad input it returns false, leaves the
    // recipe as it was and sets `error` to a message naming the field ("layers[1].freq: ...").
    bool FromJson(const nlohmann::json& json, std::string& error);
    // The same range checks for a recipe built in code.
    bool Validate(std::string& error) const;
    // Seconds the rendered clip lasts.
    float length() const;
    // Seconds per music step.
    float stepSeconds() const;

    // "C4" is 60 and "A4" 69; '#' sharpens, 'b' flattens, octaves run from -1 to 9.
    static bool ParseNote(std::string_view text, int& midi);
};

}  // namespace kestrel
