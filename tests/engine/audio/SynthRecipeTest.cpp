/*
 * Checks how JSON becomes a sound recipe, which is either an effect, possibly with nested layers,
 * or a piece of music made of note patterns. Parsing fills in defaults, checks ranges and turns
 * note names into numbers. On failure it returns false with a message that gives the path of the
 * bad field, and the recipe keeps its previous values. Note names are also tested directly, since
 * the patterns depend on them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/SynthRecipe.h"

namespace kestrel::test {
namespace {

using nlohmann::json;
using Wave = SynthRecipe::Wave;

TEST(SynthRecipeTest, MinimalEffectTakesDefaults) {
    SynthRecipe recipe;
    std::string error;
    // Wave and duration are the two fields an effect cannot do without; the error table below
    // shows that leaving out either one fails.
    ASSERT_TRUE(recipe.FromJson(json::parse(R"({"wave": "square", "duration": 0.2})"), error)) << error;
    EXPECT_FALSE(recipe.isMusic);
    const SynthRecipe::Effect& e = recipe.effect;
    EXPECT_EQ(e.wave, Wave::Square);
    EXPECT_FLOAT_EQ(e.duration, 0.2f);
    EXPECT_FLOAT_EQ(e.volume, 0.8f);
    EXPECT_FLOAT_EQ(e.freq, 440.0f);
    // An absent end frequency stays empty instead of taking a number, so it can be told apart from
    // one that was written out.
    EXPECT_FALSE(e.freqEnd.has_value());
    EXPECT_FLOAT_EQ(e.duty, 0.5f);
    EXPECT_TRUE(e.arpeggio.empty());
    EXPECT_TRUE(e.layers.empty());
    EXPECT_FLOAT_EQ(recipe.length(), 0.2f);
}

TEST(SynthRecipeTest, ReadsEveryEffectFieldAndIgnoresForeignKeys) {
    SynthRecipe recipe;
    std::string error;
    // The audioId key belongs to no recipe field and must pass without an error. The values differ
    // from the defaults checked above, so a field that was skipped would show up.
    ASSERT_TRUE(recipe.FromJson(json::parse(R"({
        "audioId": 6, "wave": "saw", "duration": 0.3, "volume": 0.5, "freq": 880, "freqEnd": 220,
        "sweep": "exp", "attack": 0.01, "decay": 0.05, "sustain": 0.4, "release": 0.1,
        "arpeggio": [0, 4, 7], "arpeggioStep": 0.04, "vibratoHz": 6, "vibratoDepth": 0.5,
        "duty": 0.25, "noiseMix": 0.3,
        "layers": [{"wave": "noise", "duration": 0.6, "layers": [{"wave": "sine", "duration": 0.1}]}]
    })"),
                                error))
        << error;
    const SynthRecipe::Effect& e = recipe.effect;
    EXPECT_EQ(e.wave, Wave::Saw);
    EXPECT_FLOAT_EQ(e.volume, 0.5f);
    EXPECT_FLOAT_EQ(*e.freqEnd, 220.0f);
    EXPECT_EQ(e.sweep, SynthRecipe::Sweep::Exponential);
    EXPECT_FLOAT_EQ(e.attack, 0.01f);
    EXPECT_FLOAT_EQ(e.decay, 0.05f);
    EXPECT_FLOAT_EQ(e.sustain, 0.4f);
    EXPECT_FLOAT_EQ(e.release, 0.1f);
    EXPECT_EQ(e.arpeggio, (std::vector<float>{0, 4, 7}));
    EXPECT_FLOAT_EQ(e.arpeggioStep, 0.04f);
    EXPECT_FLOAT_EQ(e.vibratoHz, 6.0f);
    EXPECT_FLOAT_EQ(e.vibratoDepth, 0.5f);
    EXPECT_FLOAT_EQ(e.duty, 0.25f);
    EXPECT_FLOAT_EQ(e.noiseMix, 0.3f);
    ASSERT_EQ(e.layers.size(), 1u);
    EXPECT_EQ(e.layers[0].wave, Wave::Noise);
    // Layers may hold layers of their own. The durations here are 0.3, 0.6 and 0.1 s, from the
    // outermost inwards.
    ASSERT_EQ(e.layers[0].layers.size(), 1u);
    // The longest layer sets the length.
    EXPECT_FLOAT_EQ(recipe.length(), 0.6f);
}

TEST(SynthRecipeTest, ReadsMusic) {
    SynthRecipe recipe;
    std::string error;
    ASSERT_TRUE(recipe.FromJson(json::parse(R"({"music": {"bpm": 120, "wave": "triangle",
        "notes": ["C4", "E4", "-", "G#4"], "bass": ["C2", "-"], "stepsPerBeat": 4, "volume": 0.4,
        "loop": false}})"),
                                error))
        << error;
    ASSERT_TRUE(recipe.isMusic);
    const SynthRecipe::Music& m = recipe.music;
    EXPECT_FLOAT_EQ(m.bpm, 120.0f);
    EXPECT_EQ(m.wave, Wave::Triangle);
    // Twelve numbers make an octave and C4 is 60, so E4 is 64 and G#4 is 68. A dash takes up a
    // step as a rest, which keeps the later notes in time.
    EXPECT_EQ(m.notes, (std::vector<int>{60, 64, SynthRecipe::kRest, 68}));
    EXPECT_EQ(m.bass, (std::vector<int>{36, SynthRecipe::kRest}));
    EXPECT_EQ(m.stepsPerBeat, 4);
    EXPECT_FLOAT_EQ(m.volume, 0.4f);
    EXPECT_FALSE(m.loop);

    // Parses into the recipe that already holds the music above. The triangle wave, four steps a
    // beat, the bass and the disabled loop must all give way to defaults, so nothing carries over
    // from an earlier parse.
    ASSERT_TRUE(recipe.FromJson(json::parse(R"({"music": {"bpm": 90, "notes": ["A4"]}})"), error)) << error;
    EXPECT_EQ(recipe.music.wave, Wave::Square);
    EXPECT_EQ(recipe.music.stepsPerBeat, 2);
    EXPECT_TRUE(recipe.music.loop);
    EXPECT_TRUE(recipe.music.bass.empty());
}

TEST(SynthRecipeTest, BadInputFailsWithTheFieldNamedAndLeavesTheRecipe) {
    // One bad input and a piece of the message it must cause. The piece is searched for, not
    // compared whole, so some entries stop before the list of allowed values or the upper bound.
    struct Case {
        const char* json;
        const char* error;
    };
    // Field paths carry indices, as in layers[1].layers[0].freq, so an error deep inside can be
    // found. 1e300 is a valid double but too large for a float, hence its own message. The deep
    // nesting case has five layers arrays inside each other, one over the limit of 4. In the last
    // case a step lasts 60 / (1 bpm * 2 steps a beat) = 30 s, so five notes take 150 s and pass
    // the 120 s limit, though each field is valid by itself.
    const Case cases[] = {
        {R"([1, 2])", "recipe: expected an object"},
        {R"({"duration": 0.2})", "wave: missing"},
        {R"({"wave": "sawtooth", "duration": 0.2})", "wave: expected one of"},
        {R"({"wave": 3, "duration": 0.2})", "wave: expected one of"},
        {R"({"wave": "sine"})", "duration: missing"},
        {R"({"wave": "sine", "duration": "long"})", "duration: expected a number"},
        {R"({"wave": "sine", "duration": 0})", "duration: must be more than 0"},
        {R"({"wave": "sine", "duration": 500})", "duration: must be more than 0 and at most 120"},
        {R"({"wave": "sine", "duration": 1e300})", "duration: number out of range"},
        {R"({"wave": "sine", "duration": 0.1, "volume": 1.5})", "volume: must be between 0 and 1"},
        {R"({"wave": "sine", "duration": 0.1, "freq": 0})", "freq: must be more than 0"},
        {R"({"wave": "sine", "duration": 0.1, "freqEnd": 30000})", "freqEnd: must be more than 0"},
        {R"({"wave": "sine", "duration": 0.1, "sweep": "log"})", "sweep: expected \"linear\" or \"exp\""},
        {R"({"wave": "sine", "duration": 0.1, "attack": -1})", "attack: must be 0 or more"},
        {R"({"wave": "sine", "duration": 0.1, "sustain": 2})", "sustain: must be between 0 and 1"},
        {R"({"wave": "sine", "duration": 0.1, "arpeggio": 4})", "arpeggio: expected an array"},
        {R"({"wave": "sine", "duration": 0.1, "arpeggio": [0, "x"]})", "arpeggio[1]: expected a number"},
        {R"({"wave": "sine", "duration": 0.1, "arpeggioStep": 0})", "arpeggioStep: must be more than 0"},
        {R"({"wave": "square", "duration": 0.1, "duty": 1.2})", "duty: must be between 0 and 1"},
        {R"({"wave": "sine", "duration": 0.1, "noiseMix": -0.1})", "noiseMix: must be between 0 and 1"},
        {R"({"wave": "sine", "duration": 0.1, "layers": {}})", "layers: expected an array"},
        {R"({"wave": "sine", "duration": 0.1, "layers": [{"wave": "sine"}]})", "layers[0].duration: missing"},
        {R"({"wave": "sine", "duration": 0.1, "layers": [{"wave": "sine", "duration": 0.1},
            {"wave": "sine", "duration": 0.1, "layers": [{"wave": "sine", "duration": 0.1, "freq": -5}]}]})",
         "layers[1].layers[0].freq: must be more than 0"},
        {R"({"wave": "sine", "duration": 0.1, "layers": [{"wave": "sine", "duration": 0.1, "layers": [{"wave": "sine",
            "duration": 0.1, "layers": [{"wave": "sine", "duration": 0.1, "layers": [{"wave": "sine",
            "duration": 0.1, "layers": [{"wave": "sine", "duration": 0.1}]}]}]}]}]})",
         "layers: nested deeper than 4 levels"},
        {R"({"music": 5})", "music: expected an object"},
        {R"({"music": {"notes": ["C4"]}})", "music.bpm: missing"},
        {R"({"music": {"bpm": 0, "notes": ["C4"]}})", "music.bpm: must be more than 0"},
        {R"({"music": {"bpm": 120}})", "music.notes: missing"},
        {R"({"music": {"bpm": 120, "notes": []}})", "music.notes: must hold at least one step"},
        {R"({"music": {"bpm": 120, "notes": ["C4", "E4", "H4"]}})", "music.notes[2]: unknown note \"H4\""},
        {R"({"music": {"bpm": 120, "notes": ["C4", 64]}})", "music.notes[1]: expected a note name"},
        {R"({"music": {"bpm": 120, "notes": ["C4"], "bass": ["C2", "X"]}})", "music.bass[1]: unknown note"},
        {R"({"music": {"bpm": 120, "notes": ["C4"], "stepsPerBeat": 0}})", "music.stepsPerBeat: must be between"},
        {R"({"music": {"bpm": 120, "notes": ["C4"], "stepsPerBeat": 1.5}})", "music.stepsPerBeat: expected a whole"},
        {R"({"music": {"bpm": 120, "notes": ["C4"], "loop": "yes"}})", "music.loop: expected true or false"},
        {R"({"music": {"bpm": 120, "notes": ["C4"], "volume": 2}})", "music.volume: must be between 0 and 1"},
        {R"({"music": {"bpm": 1, "notes": ["C4", "C4", "C4", "C4", "C4"]}})", "lasts more than 120 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        SynthRecipe recipe;
        // A marker that appears in none of the inputs. If it survives, the failed parse did not
        // write to the recipe, even where the wave or the duration was read correctly before the
        // error.
        recipe.effect.duration = 0.42f;
        std::string error;
        EXPECT_FALSE(recipe.FromJson(json::parse(c.json), error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FLOAT_EQ(recipe.effect.duration, 0.42f);
        // Matters for the music cases: the kind of recipe must not switch before the whole input
        // has been accepted.
        EXPECT_FALSE(recipe.isMusic);
    }
}

TEST(SynthRecipeTest, ParsesNoteNames) {
    // The number is 12 * (octave + 1) plus the semitone within the octave, so A4 is 60 + 9 = 69
    // and E#2 is 36 + 5 = 41. Accidentals may cross an octave: Cb4 is 59, the same as B3. C-1 and
    // G9 are the two ends of the range, 0 and 127.
    const std::pair<const char*, int> good[] = {{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"c4", 60},
                                                {"B3", 59}, {"C-1", 0}, {"G9", 127}, {"Cb4", 59}, {"E#2", 41}};
    for (const auto& [text, midi] : good) {
        // Lies outside 0 to 127, so it cannot be mistaken for a parsed note.
        int value = -100;
        EXPECT_TRUE(SynthRecipe::ParseNote(text, value)) << text;
        EXPECT_EQ(value, midi) << text;
    }
    // Cb-1 would be -1 and G#9 would be 128, each one step out of range. The dash is a rest only
    // inside a pattern; as a note name it is refused. Trailing characters fail too, as the space
    // after C4 shows.
    for (const char* bad : {"", "C", "H4", "C10", "C#", "4C", "C4 ", "Cb-1", "G#9", "C-2", "-"}) {
        int value = -100;
        EXPECT_FALSE(SynthRecipe::ParseNote(bad, value)) << bad;
        // A failed parse must leave the output alone.
        EXPECT_EQ(value, -100) << bad;
    }
}

}  // namespace
}  // namespace kestrel::test
