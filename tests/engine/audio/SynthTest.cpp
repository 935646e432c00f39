/*
 * Checks the sound that recipes produce by measuring it: length, loudness, envelope, pitch, duty
 * and the joins at the ends. JSON recipes go through a helper that returns a clip, and two other
 * helpers measure the peak level and the frequency within a time window. The clips are lazy, so
 * synthesis happens when a measurement first reads the samples. Expected values are worked out
 * from the recipe, with tolerances that allow for how coarse each measurement is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"

namespace kestrel::test {
namespace {

using nlohmann::json;

std::shared_ptr<const AudioClip> Render(const char* recipe) {
    std::string error;
    auto clip = Synth::Render(json::parse(recipe), "test", error);
    // ASSERT macros need a function that returns void, so this only records the failure. Callers
    // still receive the null pointer and may have to check it.
    EXPECT_NE(clip, nullptr) << error;
    return clip;
}

// Largest absolute sample between two times in seconds. The default end is far past any clip and
// is cut back to the sample count, so leaving out both times measures the whole clip.
float Peak(const AudioClip& clip, float from = 0.0f, float to = 1e9f) {
    const auto samples = clip.samples();
    const auto begin = static_cast<std::size_t>(from * clip.sampleRate());
    const auto end = std::min(samples.size(), static_cast<std::size_t>(to * clip.sampleRate()));
    float peak = 0.0f;
    for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// Rising zero crossings per second between two times.
float Frequency(const AudioClip& clip, float from, float to) {
    const auto samples = clip.samples();
    const auto begin = static_cast<std::size_t>(from * clip.sampleRate());
    const auto end = std::min(samples.size(), static_cast<std::size_t>(to * clip.sampleRate()));
    int crossings = 0;
    // Starts one past the beginning because each sample is compared with the one before it. Only
    // whole crossings count, so the result moves in steps of 1 / (to - from): 10 Hz for a window
    // of 0.1 s, but 1.25 Hz for 0.8 s.
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++crossings;
    }
    return static_cast<float>(crossings) / (to - from);
}

TEST(SynthTest, ClipLengthFollowsTheRecipe) {
    // Six bass steps of 0.25 s outlast the two notes and give 1.5 s. In the last case 60 bpm with
    // 4 steps a beat also makes steps of 0.25 s; two of them plus a release of 0.05 s come to 0.55
    // s.
    const std::pair<const char*, float> cases[] = {
        {R"({"wave": "sine", "duration": 0.25})", 0.25f},
        {R"({"wave": "noise", "duration": 1.5})", 1.5f},
        {R"({"wave": "square", "duration": 0.1, "layers": [{"wave": "noise", "duration": 0.4},
            {"wave": "saw", "duration": 0.2}]})",
         0.4f},
        // 8 steps at 120 bpm, 2 steps a beat.
        {R"({"music": {"bpm": 120, "notes": ["C4", "E4", "G4", "-", "C5", "-", "G4", "E4"]}})", 2.0f},
        // The longer pattern sets the loop; a clip that does not loop keeps its last release.
        {R"({"music": {"bpm": 120, "notes": ["C4", "E4"], "bass": ["C2", "-", "G2", "-", "A2", "-"]}})", 1.5f},
        {R"({"music": {"bpm": 60, "stepsPerBeat": 4, "notes": ["C4", "E4"], "loop": false}})", 0.55f},
    };
    for (const auto& [recipe, seconds] : cases) {
        SCOPED_TRACE(recipe);
        auto clip = Render(recipe);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate(), 44100);
        // Allows one sample of rounding.
        EXPECT_NEAR(clip->length(), seconds, 1.0f / 44100.0f);
    }
}

TEST(SynthTest, LevelsFollowVolumeAndNeverClip) {
    struct Case {
        const char* recipe;
        // Bounds for the peak. The lower one catches sound that is too quiet or missing, the upper
        // one catches sound that goes over its volume; at volume 0 both are 0, so the clip must be
        // exactly silent.
        float min, max;
    };
    const Case cases[] = {
        {R"({"wave": "sine", "duration": 0.3, "volume": 0.5})", 0.49f, 0.501f},
        {R"({"wave": "triangle", "duration": 0.3, "volume": 0.7})", 0.69f, 0.701f},
        {R"({"wave": "square", "duration": 0.3, "volume": 0.3})", 0.28f, 0.31f},
        {R"({"wave": "saw", "duration": 0.3, "volume": 0.3, "freq": 220})", 0.28f, 0.31f},
        {R"({"wave": "noise", "duration": 0.3, "volume": 0.6})", 0.5f, 0.601f},
        {R"({"wave": "sine", "duration": 0.3, "volume": 0.0})", 0.0f, 0.0f},
        // Loud layers on top of each other are brought down below clipping.
        {R"({"wave": "square", "duration": 0.3, "volume": 1, "layers": [{"wave": "square", "duration": 0.3,
            "volume": 1}, {"wave": "saw", "duration": 0.3, "volume": 1, "freq": 440}]})",
         0.97f, Synth::kPeakCeiling},
        {R"({"music": {"bpm": 120, "volume": 0.5, "notes": ["C4", "E4"], "bass": ["C2"]}})", 0.3f, 0.5f},
        {R"({"music": {"bpm": 120, "volume": 1, "wave": "saw", "notes": ["C4", "G4"]}})", 0.6f, Synth::kPeakCeiling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        auto clip = Render(c.recipe);
        ASSERT_NE(clip, nullptr);
        const float peak = Peak(*clip);
        EXPECT_GE(peak, c.min);
        EXPECT_LE(peak, c.max);
    }
}

TEST(SynthTest, EnvelopeShapesTheLevel) {
    // 0.1 s attack to full, 0.1 s decay to 0.25, held, 0.2 s release to silence.
    auto clip = Render(R"({"wave": "sine", "duration": 1, "volume": 1, "freq": 1000, "attack": 0.1,
        "decay": 0.1, "sustain": 0.25, "release": 0.2})");
    // Halfway through the attack the level has reached half of full.
    EXPECT_NEAR(Peak(*clip, 0.0f, 0.05f), 0.5f, 0.02f);
    EXPECT_NEAR(Peak(*clip, 0.09f, 0.11f), 1.0f, 0.05f);
    EXPECT_NEAR(Peak(*clip, 0.3f, 0.7f), 0.25f, 0.01f);
    // The release starts at 1 - 0.2 = 0.8 s, so at 0.9 s half of the 0.25 sustain level is left.
    EXPECT_NEAR(Peak(*clip, 0.9f, 1.0f), 0.125f, 0.01f);
}

TEST(SynthTest, EndsFadeToSilence) {
    // Even with no attack or release the level must rise from zero and return to it over several
    // samples. A square wave that began at full level would be heard as a click.
    for (const char* recipe : {R"({"wave": "square", "duration": 0.2, "volume": 1, "attack": 0, "release": 0})",
                               R"({"wave": "saw", "duration": 0.2, "attack": 0, "release": 0, "freq": 3000})",
                               R"({"music": {"bpm": 200, "notes": ["C5"], "loop": false}})"}) {
        SCOPED_TRACE(recipe);
        auto clip = Render(recipe);
        const auto s = clip->samples();
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
        EXPECT_LT(std::fabs(s[1]), 0.05f);
        EXPECT_LT(std::fabs(s[s.size() - 2]), 0.05f);
    }
}

TEST(SynthTest, LoopingMusicHasASeamlessSeam) {
    // The last note's tail runs over the end and wraps to the start.
    auto clip = Render(R"({"music": {"bpm": 120, "wave": "triangle", "volume": 0.8, "notes": ["-", "A4"]}})");
    const auto s = clip->samples();
    EXPECT_GT(Peak(*clip, 0.0f, 0.01f), 0.05f);
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f);
    // The rest between the tail and the note is silent.
    EXPECT_EQ(Peak(*clip, 0.05f, 0.25f), 0.0f);
}

TEST(SynthTest, PitchFollowsFrequencySweepsArpeggioAndNotes) {
    auto steady = Render(R"({"wave": "sine", "duration": 1, "freq": 441})");
    EXPECT_NEAR(Frequency(*steady, 0.1f, 0.9f), 441.0f, 3.0f);

    // A window reads the average pitch across it. The linear sweep gains 600 Hz in a second, so
    // the window centred on 0.05 s should read 200 + 30 = 230 Hz, and the one centred on 0.95 s
    // 770 Hz.
    auto linear = Render(R"({"wave": "sine", "duration": 1, "freq": 200, "freqEnd": 800})");
    auto exponential = Render(R"({"wave": "sine", "duration": 1, "freq": 200, "freqEnd": 800, "sweep": "exp"})");
    EXPECT_NEAR(Frequency(*linear, 0.0f, 0.1f), 230.0f, 10.0f);
    EXPECT_NEAR(Frequency(*linear, 0.45f, 0.55f), 500.0f, 10.0f);
    EXPECT_NEAR(Frequency(*linear, 0.9f, 1.0f), 770.0f, 10.0f);
    // Halfway through an exponential sweep the pitch is at the geometric mean.
    EXPECT_NEAR(Frequency(*exponential, 0.45f, 0.55f), 400.0f, 10.0f);

    // Offsets are in semitones, so 12 doubles 300 Hz to 600 Hz. The third window shows the pattern
    // starting again after its last entry.
    auto arpeggio = Render(R"({"wave": "square", "duration": 0.4, "freq": 300, "arpeggio": [0, 12],
        "arpeggioStep": 0.1})");
    EXPECT_NEAR(Frequency(*arpeggio, 0.0f, 0.1f), 300.0f, 15.0f);
    EXPECT_NEAR(Frequency(*arpeggio, 0.1f, 0.2f), 600.0f, 15.0f);
    EXPECT_NEAR(Frequency(*arpeggio, 0.2f, 0.3f), 300.0f, 15.0f);

    // Two wobbles a second make a period of 0.5 s, and 12 semitones is an octave each way: about
    // 800 Hz near 0.125 s and 200 Hz near 0.375 s.
    auto vibrato = Render(R"({"wave": "sine", "duration": 1, "freq": 400, "vibratoHz": 2, "vibratoDepth": 12})");
    // The first quarter of the wobble bends up, the third quarter down.
    EXPECT_GT(Frequency(*vibrato, 0.05f, 0.2f), 600.0f);
    EXPECT_LT(Frequency(*vibrato, 0.3f, 0.45f), 300.0f);

    // Each note lasts one second; the windows keep clear of the note edges, where the level
    // changes.
    auto music = Render(R"({"music": {"bpm": 60, "stepsPerBeat": 1, "wave": "sine", "notes": ["A4", "A5"]}})");
    EXPECT_NEAR(Frequency(*music, 0.05f, 0.8f), 440.0f, 5.0f);
    EXPECT_NEAR(Frequency(*music, 1.05f, 1.8f), 880.0f, 5.0f);
}

TEST(SynthTest, SquareDutySetsTheHighShare) {
    for (float duty : {0.125f, 0.5f, 0.75f}) {
        SCOPED_TRACE(duty);
        const std::string recipe = json{{"wave", "square"}, {"duration", 0.5}, {"freq", 100}, {"duty", duty}}.dump();
        auto clip = Render(recipe.c_str());
        const auto s = clip->samples();
        // The clip holds 50 full cycles, so the share of positive samples comes close to the duty.
        // The tolerance covers the faded ends.
        const auto high = std::count_if(s.begin(), s.end(), [](float v) { return v > 0.0f; });
        EXPECT_NEAR(static_cast<float>(high) / static_cast<float>(s.size()), duty, 0.02f);
    }
}

TEST(SynthTest, RenderingIsDeterministic) {
    const char* recipe = R"({"wave": "noise", "duration": 0.3, "freq": 2000, "freqEnd": 100,
        "layers": [{"wave": "square", "duration": 0.2, "noiseMix": 0.5}]})";
    auto a = Render(recipe);
    auto b = Render(recipe);
    // Nothing is synthesised until the samples are first read (a start-up makes every clip).
    EXPECT_FALSE(a->rendered());
    // The three-iterator std::equal does not check the second length, so a mismatch must stop the
    // test here.
    ASSERT_EQ(a->sampleCount(), b->sampleCount());
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin()));
    // Two silent clips would also compare equal; this rules them out.
    EXPECT_GT(Peak(*a), 0.3f);
}

TEST(SynthTest, InvalidRecipeRendersNothing) {
    SynthRecipe recipe;  // duration 0
    std::string error;
    EXPECT_EQ(Synth::Render(recipe, "thud", error), nullptr);
    EXPECT_NE(error.find("sound 'thud': duration"), std::string::npos) << error;
    EXPECT_EQ(Synth::Render(json::parse(R"({"wave": "sine"})"), "beep", error), nullptr);
    // Comparing the whole text also shows that the second failure replaces the earlier message
    // instead of adding to it.
    EXPECT_EQ(error, "sound 'beep': duration: missing");
}

}  // namespace
}  // namespace kestrel::test
