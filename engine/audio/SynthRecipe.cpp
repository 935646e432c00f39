/*
 * Reads sound recipes from JSON and checks them against the limits the renderer depends on.
 * FromJson fills a local recipe through ReadMusic or ReadEffect, which use Reader to check JSON
 * types field by field, then runs Validate for the ranges and replaces the object only if both
 * succeed. Validate also works on its own, so recipes built in code get the same checks. The error
 * string is passed by reference through these calls, and the first failure is the one reported.
 * stepSeconds and length give the times from which the renderer places notes and sizes its buffer.
 */
#include "engine/audio/SynthRecipe.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrel {

namespace {

using json = nlohmann::json;
using Effect = SynthRecipe::Effect;
using Music = SynthRecipe::Music;

constexpr float kNyquist = 22050.0f;
// The outermost effect is depth 0, so effects at depths 0 to 3 may hold layers and those at depth
// 4 may not.
constexpr int kMaxLayerDepth = 4;
// Counted over the whole tree, without the outermost effect. The number is also spelled out in a
// message in Validate, which must follow a change.
constexpr int kMaxLayers = 32;
constexpr std::size_t kMaxSteps = 4096;
constexpr std::size_t kMaxArpeggio = 64;

// Gives paths such as layers[1].freq; at the top level the key stands alone.
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// Reads one JSON object field by field; the first error wins and names the field.
class Reader {
public:
    // Holds references to the object and the error string, so both must outlive the reader.
    Reader(const json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    bool ok() const { return ok_; }
    std::string Path(const std::string& key) const { return Join(path_, key); }
    bool Has(const char* key) const { return object_.contains(key); }
    // Keeps the first message and ignores later ones. It returns false so that a caller can fail
    // and return in one statement.
    bool Fail(const std::string& key, const std::string& message) {
        if (ok_) error_ = fmt::format("{}: {}", Path(key), message);
        ok_ = false;
        return false;
    }

    // A field that is absent keeps the value out already has, which is how the recipe's defaults
    // apply. After a failure the call does nothing, so ReadEffect can read its fields in a row and
    // test ok() once.
    void Number(const char* key, float& out, bool required = false) {
        if (!ok_) return;
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) Fail(key, "missing");
            return;
        }
        if (!it->is_number()) {
            Fail(key, "expected a number");
            return;
        }
        const double value = it->get<double>();
        // The bound keeps the conversion to float within range; the tighter limits are Validate's.
        if (!std::isfinite(value) || std::fabs(value) > 1e9) {
            Fail(key, "number out of range");
            return;
        }
        out = static_cast<float>(value);
    }

    void Integer(const char* key, int& out) {
        if (!ok_) return;
        auto it = object_.find(key);
        if (it == object_.end()) return;
        // The JSON library holds 4.0 as a float, so it fails here; the recipe must say 4.
        if (!it->is_number_integer() || std::llabs(it->get<long long>()) > 1000000) {
            Fail(key, "expected a whole number");
            return;
        }
        out = static_cast<int>(it->get<long long>());
    }

    void Bool(const char* key, bool& out) {
        if (!ok_) return;
        auto it = object_.find(key);
        if (it == object_.end()) return;
        if (!it->is_boolean()) {
            Fail(key, "expected true or false");
            return;
        }
        out = it->get<bool>();
    }

    void Wave(const char* key, SynthRecipe::Wave& out, bool required) {
        if (!ok_) return;
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) Fail(key, "missing");
            return;
        }
        static constexpr std::pair<std::string_view, SynthRecipe::Wave> kWaves[] = {
            {"sine", SynthRecipe::Wave::Sine},
            {"square", SynthRecipe::Wave::Square},
            {"triangle", SynthRecipe::Wave::Triangle},
            {"saw", SynthRecipe::Wave::Saw},
            {"noise", SynthRecipe::Wave::Noise}};
        // A string that is not in the table and a value that is not a string both fall through to
        // the error. Names are case-sensitive.
        if (it->is_string()) {
            const std::string& name = it->get_ref<const std::string&>();
            for (const auto& [text, wave] : kWaves) {
                if (name == text) {
                    out = wave;
                    return;
                }
            }
        }
        Fail(key, fmt::format("expected one of sine, square, triangle, saw, noise, not {}", it->dump()));
    }

    void Sweep(const char* key, SynthRecipe::Sweep& out) {
        if (!ok_) return;
        auto it = object_.find(key);
        if (it == object_.end()) return;
        if (it->is_string() && it->get_ref<const std::string&>() == "linear") {
            out = SynthRecipe::Sweep::Linear;
        } else if (it->is_string() && it->get_ref<const std::string&>() == "exp") {
            out = SynthRecipe::Sweep::Exponential;
        } else {
            Fail(key, fmt::format("expected \"linear\" or \"exp\", not {}", it->dump()));
        }
    }

    void NumberList(const char* key, std::vector<float>& out) {
        if (!ok_) return;
        auto it = object_.find(key);
        if (it == object_.end()) return;
        if (!it->is_array()) {
            Fail(key, "expected an array of numbers");
            return;
        }
        // Collected apart so that out stays unchanged if a later element is wrong.
        std::vector<float> values;
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& v = (*it)[i];
            if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e9) {
                Fail(fmt::format("{}[{}]", key, i), "expected a number");
                return;
            }
            values.push_back(static_cast<float>(v.get<double>()));
        }
        out = std::move(values);
    }

    void Notes(const char* key, std::vector<int>& out, bool required) {
        if (!ok_) return;
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) Fail(key, "missing");
            return;
        }
        if (!it->is_array()) {
            Fail(key, "expected an array of note names");
            return;
        }
        std::vector<int> notes;
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& v = (*it)[i];
            // A rest keeps this value: ["C4", "-"] becomes 60 and kRest.
            int midi = SynthRecipe::kRest;
            if (!v.is_string()) {
                Fail(fmt::format("{}[{}]", key, i), "expected a note name such as \"C4\" or \"-\" for a rest");
                return;
            }
            const std::string& text = v.get_ref<const std::string&>();
            if (text != "-" && !SynthRecipe::ParseNote(text, midi)) {
                Fail(fmt::format("{}[{}]", key, i), fmt::format("unknown note \"{}\"", text));
                return;
            }
            notes.push_back(midi);
        }
        out = std::move(notes);
    }

    const json* Child(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

private:
    const json& object_;
    std::string path_;
    std::string& error_;
    bool ok_ = true;
};

// Recursive: depth grows per nested level, while layerCount is one counter shared by the whole
// tree through the reference. out is written only on success.
bool ReadEffect(const json& j, const std::string& path, int depth, int& layerCount, Effect& out, std::string& error) {
    if (!j.is_object()) {
        error = fmt::format("{}: expected an object", path.empty() ? "recipe" : path);
        return false;
    }
    Reader r(j, path, error);
    Effect e;
    r.Wave("wave", e.wave, true);
    r.Number("duration", e.duration, true);
    r.Number("volume", e.volume);
    r.Number("freq", e.freq);
    // Presence alone decides whether there is a sweep target. A value of the wrong type leaves 0
    // here, but the ok() test below discards the effect.
    if (r.Has("freqEnd")) {
        float end = 0.0f;
        r.Number("freqEnd", end);
        e.freqEnd = end;
    }
    r.Sweep("sweep", e.sweep);
    r.Number("attack", e.attack);
    r.Number("decay", e.decay);
    r.Number("sustain", e.sustain);
    r.Number("release", e.release);
    r.NumberList("arpeggio", e.arpeggio);
    r.Number("arpeggioStep", e.arpeggioStep);
    r.Number("vibratoHz", e.vibratoHz);
    r.Number("vibratoDepth", e.vibratoDepth);
    r.Number("duty", e.duty);
    r.Number("noiseMix", e.noiseMix);
    // Must come before the layers. A nested ReadEffect has its own Reader on the same error string
    // and would overwrite a message already stored there.
    if (!r.ok()) return false;
    if (const json* layers = r.Child("layers")) {
        if (!layers->is_array()) return r.Fail("layers", "expected an array of effect recipes");
        if (depth >= kMaxLayerDepth)
            return r.Fail("layers", fmt::format("nested deeper than {} levels", kMaxLayerDepth));
        for (std::size_t i = 0; i < layers->size(); ++i) {
            // Counts first, so the 32nd layer passes and the 33rd fails.
            if (++layerCount > kMaxLayers) return r.Fail("layers", fmt::format("more than {} layers", kMaxLayers));
            Effect layer;
            if (!ReadEffect((*layers)[i], r.Path(fmt::format("layers[{}]", i)), depth + 1, layerCount, layer, error))
                return false;
            e.layers.push_back(std::move(layer));
        }
    }
    out = std::move(e);
    return true;
}

bool ReadMusic(const json& j, Music& out, std::string& error) {
    if (!j.is_object()) {
        error = "music: expected an object";
        return false;
    }
    Reader r(j, "music", error);
    Music m;
    r.Number("bpm", m.bpm, true);
    r.Wave("wave", m.wave, false);
    r.Notes("notes", m.notes, true);
    r.Integer("stepsPerBeat", m.stepsPerBeat);
    r.Notes("bass", m.bass, false);
    r.Number("volume", m.volume);
    r.Bool("loop", m.loop);
    if (!r.ok()) return false;
    out = std::move(m);
    return true;
}

// Returns the condition, so checks chain with || or && and stop at the first failure, leaving
// error with that one message.
bool Check(bool condition, const std::string& field, const char* message, std::string& error) {
    if (!condition) error = fmt::format("{}: {}", field, message);
    return condition;
}

// A NaN fails the comparisons and so counts as out of range.
bool InRange(float v, float lo, float hi) { return v >= lo && v <= hi; }

// The lower bounds matter to the renderer: it divides by freq for an exponential sweep and turns
// durations into unsigned sample counts. Times are not compared with each other, so an attack
// longer than the duration is accepted.
bool ValidateEffect(const Effect& e, const std::string& path, int depth, std::string& error) {
    auto field = [&](const char* key) { return Join(path, key); };
    if (!Check(e.duration > 0.0f && e.duration <= SynthRecipe::kMaxLength, field("duration"),
               "must be more than 0 and at most 120 seconds", error) ||
        !Check(InRange(e.volume, 0.0f, 1.0f), field("volume"), "must be between 0 and 1", error) ||
        !Check(e.freq > 0.0f && e.freq <= kNyquist, field("freq"), "must be more than 0 and at most 22050 Hz", error) ||
        !Check(!e.freqEnd || (*e.freqEnd > 0.0f && *e.freqEnd <= kNyquist), field("freqEnd"),
               "must be more than 0 and at most 22050 Hz", error) ||
        !Check(InRange(e.attack, 0.0f, SynthRecipe::kMaxLength), field("attack"), "must be 0 or more seconds", error) ||
        !Check(InRange(e.decay, 0.0f, SynthRecipe::kMaxLength), field("decay"), "must be 0 or more seconds", error) ||
        !Check(InRange(e.sustain, 0.0f, 1.0f), field("sustain"), "must be between 0 and 1", error) ||
        !Check(InRange(e.release, 0.0f, SynthRecipe::kMaxLength), field("release"), "must be 0 or more seconds",
               error) ||
        !Check(e.arpeggio.size() <= kMaxArpeggio, field("arpeggio"), "has more than 64 steps", error) ||
        !Check(e.arpeggioStep > 0.0f && e.arpeggioStep <= SynthRecipe::kMaxLength, field("arpeggioStep"),
               "must be more than 0 seconds", error) ||
        !Check(InRange(e.vibratoHz, 0.0f, 1000.0f), field("vibratoHz"), "must be between 0 and 1000 Hz", error) ||
        !Check(InRange(e.vibratoDepth, 0.0f, 48.0f), field("vibratoDepth"), "must be between 0 and 48 semitones",
               error) ||
        !Check(InRange(e.duty, 0.0f, 1.0f), field("duty"), "must be between 0 and 1", error) ||
        !Check(InRange(e.noiseMix, 0.0f, 1.0f), field("noiseMix"), "must be between 0 and 1", error)) {
        return false;
    }
    for (std::size_t i = 0; i < e.arpeggio.size(); ++i) {
        if (!Check(InRange(e.arpeggio[i], -96.0f, 96.0f), fmt::format("{}[{}]", field("arpeggio"), i),
                   "must be between -96 and 96 semitones", error))
            return false;
    }
    // The same depth rule as in ReadEffect, needed again for recipes that were not read from JSON.
    if (!Check(e.layers.empty() || depth < kMaxLayerDepth, field("layers"), "nested too deep", error)) return false;
    for (std::size_t i = 0; i < e.layers.size(); ++i) {
        if (!ValidateEffect(e.layers[i], Join(path, fmt::format("layers[{}]", i)), depth + 1, error)) return false;
    }
    return true;
}

float EffectLength(const Effect& e) {
    float length = e.duration;
    for (const Effect& layer : e.layers) length = std::max(length, EffectLength(layer));
    return length;
}

// Counts descendants without e itself, like layerCount in ReadEffect: two layers, one of which
// holds another, make 3.
int CountLayers(const Effect& e) {
    int count = 0;
    for (const Effect& layer : e.layers) count += 1 + CountLayers(layer);
    return count;
}

}  // namespace

bool SynthRecipe::FromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "recipe: expected an object";
        return false;
    }
    // Filled apart from *this, so a failed read leaves the recipe as it was.
    SynthRecipe parsed;
    // A "music" key decides the kind; effect fields beside it are not read.
    if (auto it = j.find("music"); it != j.end()) {
        parsed.isMusic = true;
        if (!ReadMusic(*it, parsed.music, error)) return false;
    } else {
        int layerCount = 0;
        if (!ReadEffect(j, "", 0, layerCount, parsed.effect, error)) return false;
    }
    if (!parsed.Validate(error)) return false;
    *this = std::move(parsed);
    return true;
}

bool SynthRecipe::Validate(std::string& error) const {
    if (!isMusic) {
        if (!Check(CountLayers(effect) <= kMaxLayers, "layers", "more than 32 layers", error)) return false;
        if (!ValidateEffect(effect, "", 0, error)) return false;
        return Check(length() <= kMaxLength, "duration", "layers last more than 120 seconds", error);
    }
    const Music& m = music;
    auto notesOk = [](const std::vector<int>& notes) {
        return std::all_of(notes.begin(), notes.end(), [](int n) { return n == kRest || (n >= 0 && n <= 127); });
    };
    // The chain stops at the first failure, so length() runs only once bpm and stepsPerBeat are
    // known to be usable.
    return Check(m.bpm > 0.0f && m.bpm <= 1000.0f, "music.bpm", "must be more than 0 and at most 1000", error) &&
           Check(!m.notes.empty(), "music.notes", "must hold at least one step", error) &&
           Check(m.notes.size() <= kMaxSteps && m.bass.size() <= kMaxSteps, "music.notes", "more than 4096 steps",
                 error) &&
           Check(notesOk(m.notes), "music.notes", "notes must be MIDI numbers 0 to 127 or rests", error) &&
           Check(notesOk(m.bass), "music.bass", "notes must be MIDI numbers 0 to 127 or rests", error) &&
           Check(m.stepsPerBeat >= 1 && m.stepsPerBeat <= 16, "music.stepsPerBeat", "must be between 1 and 16",
                 error) &&
           Check(InRange(m.volume, 0.0f, 1.0f), "music.volume", "must be between 0 and 1", error) &&
           Check(length() <= kMaxLength, "music.notes", "the pattern lasts more than 120 seconds", error);
}

float SynthRecipe::stepSeconds() const {
    // The negated form also catches a NaN tempo; returning 0 avoids a division by zero.
    if (!(music.bpm > 0.0f) || music.stepsPerBeat < 1) return 0.0f;
    // 120 bpm with 4 steps a beat gives 60 / 480 = 0.125 s.
    return 60.0f / (music.bpm * static_cast<float>(music.stepsPerBeat));
}

float SynthRecipe::length() const {
    if (!isMusic) return EffectLength(effect);
    constexpr float kTail = 0.05f;  // the last note's release when the clip does not loop
    const std::size_t steps = std::max(music.notes.size(), music.bass.size());
    // The longer list sets the length. 16 steps of 0.125 s last 2 s in a loop and 2.05 s
    // otherwise; a loop gets no tail because the renderer wraps it to the start, and extra time
    // would be heard as a gap.
    return static_cast<float>(steps) * stepSeconds() + (music.loop ? 0.0f : kTail);
}

bool SynthRecipe::ParseNote(std::string_view text, int& midi) {
    // Semitones above C, because octave numbers change at C, not at A.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2) return false;
    const char letter = text[0];
    int semitone = 0;
    if (letter >= 'A' && letter <= 'G') {
        semitone = kSemitones[letter - 'A'];
    } else if (letter >= 'a' && letter <= 'g') {
        semitone = kSemitones[letter - 'a'];
    } else {
        return false;
    }
    std::size_t i = 1;
    // The size test above makes this read valid. Just the second character can be an accidental,
    // so "bb4" is B flat: 11 - 1 = 10, and 5 * 12 + 10 = 70.
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b') {
        --semitone;
        ++i;
    }
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    // Exactly one character must be left and it must be a digit, so "C10" fails. For "C#" the
    // length test fails first and text[i] is not read.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return false;
    const int octave = negative ? -(text[i] - '0') : text[i] - '0';
    if (octave < -1) return false;
    // C4 is 5 * 12 + 0 = 60, and Cb4 is 59, the B below. The range test is still needed: Cb-1
    // gives -1 and G#9 gives 128.
    const int value = (octave + 1) * 12 + semitone;
    if (value < 0 || value > 127) return false;
    midi = value;
    return true;
}

}  // namespace kestrel
