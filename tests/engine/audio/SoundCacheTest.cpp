/*
 * Checks that rendered sounds are kept in a file between runs and that a damaged or outdated file
 * does no harm. Each simulated run installs a new cache, renders a clip through the synthesiser,
 * saves and uninstalls; the synthesiser finds the cache through that shared installation, not
 * through an argument. Tests then compare the samples with a render made while no cache is
 * installed, and look at the file state and the bytes on disk. A clip renders only when its
 * samples are read, so that read must come before the save.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundCache.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace kestrel::test {
namespace {

namespace fs = std::filesystem;

// At 44100 samples a second, 0.05 s gives 2205 samples: quick to render, yet enough that the
// middle of the saved file lies in sample data.
constexpr const char* kRecipe = R"({"wave": "square", "duration": 0.05, "freq": 660, "freqEnd": 330})";

SynthRecipe Recipe() {
    SynthRecipe recipe;
    std::string error;
    EXPECT_TRUE(recipe.FromJson(nlohmann::json::parse(kRecipe), error)) << error;
    return recipe;
}

// Copies the samples out, so the result outlives the clip; reading them is also what makes a lazy
// clip render.
std::vector<float> Samples(const AudioClip& clip) { return {clip.samples().begin(), clip.samples().end()}; }

// Synthesises the recipe afresh (no cache installed) for comparison.
std::vector<float> Fresh() {
    std::string error;
    auto clip = Synth::Render(Recipe(), "fresh", error);
    return Samples(*clip);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class SoundCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps parallel test processes apart and the counter separates tests
        // within one process. A leftover directory from an earlier process with the same id is
        // cleared before use.
        dir_ = fs::temp_directory_path() /
               ("kestrel-sounds-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::SetSink([](LogLevel, const std::string&) {});
    }
    void TearDown() override {
        // The installed cache and the log sink are shared by the whole process, so both are reset
        // here, even after a test that stopped early.
        SoundCache::Install(nullptr);
        Log::SetSink(nullptr);
        fs::remove_all(dir_);
    }
    fs::path file() const { return dir_ / SoundCache::kFileName; }

    // A game run with sound: the cache is installed, the clip played (rendered), the cache saved.
    std::vector<float> PlayThroughCache(std::shared_ptr<SoundCache>& cache) {
        // A new object for each run means that anything remembered from the previous run can only
        // have come from the file. The caller gets it back to inspect its file state.
        cache = std::make_shared<SoundCache>(file(), Synth::kVersion);
        SoundCache::Install(cache);
        std::string error;
        auto clip = Synth::Render(Recipe(), "played", error);
        // Must stay before Save: without this read the clip is never rendered and there is nothing
        // to store.
        std::vector<float> samples = Samples(*clip);
        EXPECT_TRUE(cache->Save(error)) << error;
        SoundCache::Install(nullptr);
        return samples;
    }

    fs::path dir_;
};

TEST_F(SoundCacheTest, AFirstRunWritesTheFileAndALaterRunPlaysFromIt) {
    std::shared_ptr<SoundCache> cache;
    EXPECT_EQ(PlayThroughCache(cache), Fresh());
    EXPECT_EQ(cache->fileState(), SoundCache::FileState::Missing);
    ASSERT_TRUE(fs::exists(file()));

    // The stored samples are what plays: a file holding other samples under the recipe's key
    // is played as it stands.
    SoundCache planted(file(), Synth::kVersion);
    // Has the length of the real render but samples the recipe would not produce, so hearing it
    // proves the file was used. 0.25 is exact in binary, which allows an exact comparison.
    const std::vector<float> marker(Fresh().size(), 0.25f);
    planted.Store(Synth::CacheKey(Recipe()), Synth::kSampleRate, marker);
    std::string error;
    ASSERT_TRUE(planted.Save(error)) << error;
    const auto before = fs::last_write_time(file());
    EXPECT_EQ(PlayThroughCache(cache), marker);
    EXPECT_EQ(cache->fileState(), SoundCache::FileState::Loaded);
    // Nothing new was made, so the file is left alone.
    EXPECT_EQ(fs::last_write_time(file()), before);
}

TEST_F(SoundCacheTest, BadFilesAreIgnoredAndRewritten) {
    std::shared_ptr<SoundCache> cache;
    PlayThroughCache(cache);
    const std::string good = ReadAll(file());
    ASSERT_GT(good.size(), 64u);

    std::string flipped = good;
    // Lands among the samples, where no size or count changes, so the damage has to be noticed
    // from the content itself.
    flipped[flipped.size() / 2] ^= 0x5A;
    std::string hugeCount = good;
    hugeCount[12] = '\xff';
    hugeCount[13] = '\xff';
    std::string hugeSamples = good;
    // The first entry's sample count, just past the header and the entry's key and rate.
    for (int i = 0; i < 4; ++i) hugeSamples[24 + 12 + i] = '\x7f';
    std::string otherVersion = good;
    otherVersion[16] ^= 0x01;
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"foreign", "RIFF\x24\x00\x00\x00WAVEfmt some other file altogether"},
        {"header only, cut short", good.substr(0, 10)},
        {"truncated samples", good.substr(0, good.size() - 7)},
        {"trailing bytes", good + "xyz"},
        {"a flipped byte", flipped},
        {"an entry count past the bounds", hugeCount},
        {"a sample count past the bounds", hugeSamples},
        {"another synthesiser", otherVersion},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        WriteAll(file(), bytes);
        EXPECT_EQ(PlayThroughCache(cache), Fresh());
        EXPECT_EQ(cache->fileState(), SoundCache::FileState::Rejected);
        // Rendering is deterministic, so the rewritten file must match the first one byte for
        // byte.
        EXPECT_EQ(ReadAll(file()), good);
    }
}

TEST_F(SoundCacheTest, ARunThatRendersNoSoundWritesNothing) {
    // Clips are made at start-up but rendered only when played.
    auto cache = std::make_shared<SoundCache>(file(), Synth::kVersion);
    SoundCache::Install(cache);
    std::string error;
    auto clip = Synth::Render(Recipe(), "unplayed", error);
    ASSERT_NE(clip, nullptr);
    // Saving with nothing new counts as success, and the file was not even opened for reading.
    EXPECT_TRUE(cache->Save(error));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(cache->fileState(), SoundCache::FileState::NotRead);

    // A damaged file is not rewritten either while nothing new is made.
    WriteAll(file(), "garbage");
    // A look-up that misses does not count as new sound, so the save after it leaves the seven
    // bytes as they were.
    EXPECT_EQ(cache->Find(1, 10, Synth::kSampleRate), std::nullopt);
    EXPECT_TRUE(cache->Save(error));
    EXPECT_EQ(ReadAll(file()), "garbage");
}

TEST_F(SoundCacheTest, KeysFollowEveryParameter) {
    const SynthRecipe base = Recipe();
    SynthRecipe louder = base;
    louder.effect.volume += 0.1f;
    SynthRecipe layered = base;
    layered.effect.layers.push_back(base.effect);
    SynthRecipe music;
    music.isMusic = true;
    music.music.bpm = 120;
    music.music.notes = {60, 62};
    SynthRecipe otherNotes = music;
    otherNotes.music.notes = {60, 64};
    // Two recipes parsed separately share a key, so the key comes from the contents and not from
    // the object.
    EXPECT_EQ(Synth::CacheKey(base), Synth::CacheKey(Recipe()));
    for (const SynthRecipe* other : {&louder, &layered, &music})
        EXPECT_NE(Synth::CacheKey(base), Synth::CacheKey(*other));
    EXPECT_NE(Synth::CacheKey(music), Synth::CacheKey(otherNotes));
}

}  // namespace
}  // namespace kestrel::test
