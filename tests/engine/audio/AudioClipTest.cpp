/*
 * Checks how a clip holds float samples: its length is the sample count over the rate, it converts
 * to and from 16-bit PCM, and it may put off making its samples. An eager clip is given its
 * samples when created, while a lazy one gets a count and a callback that runs at the first read.
 * Count and length are therefore known before anything is rendered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestHelpers.h"
#include "engine/audio/AudioClip.h"

namespace kestrel::test {
namespace {

TEST(AudioClipTest, LengthFollowsSampleCountAndRate) {
    auto clip = AudioClip::Create("beep", std::vector<float>(22050, 0.0f));
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->sampleCount(), 22050u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip::Create("slow", std::vector<float>(8000), 8000)->length(), 1.0f);
    EXPECT_FLOAT_EQ(AudioClip::Create("empty", {})->length(), 0.0f);
}

TEST(AudioClipTest, BadSampleRateFallsBackWithAWarning) {
    LogCapture log;
    auto clip = AudioClip::Create("odd", std::vector<float>(44100), 0);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("odd"), std::string::npos);
}

TEST(AudioClipTest, Pcm16ConversionSaturatesAndSilencesNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Samples scale by 32767 and round, so 0.5 gives 16383.5 and then 16384. The limit applies
    // after scaling, which is why -3.0 reaches -32768 while -1.0 stops at -32767.
    auto clip = AudioClip::Create("c", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f, nan});
    EXPECT_EQ(clip->ToPcm16(), (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32768, 0}));

    const std::vector<std::int16_t> pcm = {0, 1000, -1000, 32767, -32768};
    auto back = AudioClip::FromPcm16("p", pcm);
    ASSERT_EQ(back->sampleCount(), pcm.size());
    EXPECT_FLOAT_EQ(back->samples()[4], -1.0f);
    // Reading maps -32768 to -1.0 but writing maps -1.0 to -32767, so the round trip needs a
    // tolerance of one step.
    const std::vector<std::int16_t> round = back->ToPcm16();
    for (std::size_t i = 0; i < pcm.size(); ++i) EXPECT_NEAR(round[i], pcm[i], 1) << i;
}

TEST(AudioClipTest, LazyClipRendersOnceOnFirstReadAndFitsItsLength) {
    int renders = 0;
    auto clip = AudioClip::CreateLazy("later", 4, 8000, [&renders] {
        ++renders;
        return std::vector<float>{0.5f, -0.5f};  // short: padded with silence
    });
    EXPECT_EQ(clip->sampleCount(), 4u);
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
    EXPECT_FALSE(clip->rendered());
    EXPECT_EQ(renders, 0);
    const std::vector<std::int16_t> pcm = clip->ToPcm16();
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{16384, -16384, 0, 0}));
    EXPECT_EQ(clip->samples().size(), 4u);
    EXPECT_TRUE(clip->rendered());
    EXPECT_EQ(renders, 1);
}

}  // namespace
}  // namespace kestrel::test
