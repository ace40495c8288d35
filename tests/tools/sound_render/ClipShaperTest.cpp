/*
 * Feeds small hand-made clips through the shaping steps of a rendered sound: folding a loop,
 * trimming a tail, remixing channels and setting the peak. Samples are interleaved, so frame f of
 * channel c sits at f * channels + c, and lengths are counted in frames. Low rates such as 10 or
 * 1000 keep the expected numbers easy to work out by hand.
 */
#include "tools/sound_render/ClipShaper.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::FloatAudio;
using tools::ClipShaper;

namespace {
engine::FloatAudio Clip(int rate, int channels, std::vector<float> samples) {
    return engine::FloatAudio{rate, channels, std::move(samples)};
}
} // namespace

TEST(ClipShaper, FoldsWhatRingsPastTheLoopBackOntoItsStart) {
    const engine::FloatAudio mono = ClipShaper::FoldLoop(Clip(10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}), 4);
    // Frame i lands on i % 4, so a tail longer than the loop wraps more than once: frames 0, 4 and
    // 8 add up to 15.
    EXPECT_EQ(mono.samples, (std::vector<float>{1 + 5 + 9, 2 + 6, 3 + 7, 4 + 8}));
    const engine::FloatAudio stereo = ClipShaper::FoldLoop(Clip(10, 2, {1, -1, 2, -2, 3, -3}), 2);
    // The length 2 counts frames, not samples: the third frame (3, -3) is added to the first,
    // channel by channel.
    EXPECT_EQ(stereo.samples, (std::vector<float>{4, -4, 2, -2}));
    EXPECT_EQ(stereo.Frames(), 2u);
}

TEST(ClipShaper, PadsARenderShorterThanItsLoopWithSilence) {
    const engine::FloatAudio loop = ClipShaper::FoldLoop(Clip(10, 1, {1, 2}), 4);
    EXPECT_EQ(loop.samples, (std::vector<float>{1, 2, 0, 0}));
}

TEST(ClipShaper, CutsASoundShortlyAfterItsLastAudibleFrame) {
    std::vector<float> samples(3000, 0.0f);
    for (int i = 0; i < 500; ++i)
        samples[static_cast<std::size_t>(i)] = (i % 2 ? 0.5f : -0.5f);
    // The peak is 0.5, so -60 dB lies at 0.0005 and this sample falls just under it.
    samples[900] = 0.0004f; // below -60 dB of the peak: silence
    const engine::FloatAudio cut = ClipShaper::TrimTail(Clip(1000, 1, samples), 10.0);
    // The last loud frame is 499, so 500 frames stay and 10 ms at 1000 Hz adds 10 more.
    EXPECT_EQ(cut.Frames(), 510u); // 10 ms of fade after the last loud frame
    EXPECT_FLOAT_EQ(cut.samples[400], 0.5f * (400 % 2 ? 1 : -1));
    EXPECT_NEAR(cut.samples.back(), 0.0f, 1e-6f);
}

TEST(ClipShaper, FadesOutASoundStillRingingAtTheLongestAllowed) {
    const engine::FloatAudio cut = ClipShaper::TrimTail(Clip(1000, 2, std::vector<float>(2 * 5000, 0.5f)), 2.0);
    ASSERT_EQ(cut.Frames(), 2000u);
    EXPECT_FLOAT_EQ(cut.samples[2 * 1690], 0.5f); // before the 0.3 s fade
    // Frame 1850 is halfway through a fade running from 1700 to 2000. The wide bounds leave the
    // shape of the curve open.
    EXPECT_LT(cut.samples[2 * 1850], 0.4f);
    EXPECT_GT(cut.samples[2 * 1850], 0.1f);
    EXPECT_NEAR(cut.samples[2 * 1999 + 1], 0.0f, 1e-6f);
}

TEST(ClipShaper, MixesDownToMonoAndUpToStereo) {
    const engine::FloatAudio mono = ClipShaper::Remix(Clip(10, 2, {1, 0, 0.5f, -0.5f}), 1);
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.samples, (std::vector<float>{0.5f, 0}));
    const engine::FloatAudio stereo = ClipShaper::Remix(Clip(10, 1, {0.25f, -1}), 2);
    EXPECT_EQ(stereo.samples, (std::vector<float>{0.25f, 0.25f, -1, -1}));
}

TEST(ClipShaper, NormalisesToThePeakAndLeavesSilenceAlone) {
    engine::FloatAudio clip = Clip(10, 1, {0.1f, -0.4f, 0.2f});
    ClipShaper::Normalise(clip, 0.8f);
    EXPECT_FLOAT_EQ(ClipShaper::Peak(clip), 0.8f);
    // The largest magnitude is 0.4, from a negative sample, so the gain is 2. Silence has peak 0
    // and no such gain exists.
    EXPECT_FLOAT_EQ(clip.samples[0], 0.2f);
    engine::FloatAudio silence = Clip(10, 1, {0, 0});
    ClipShaper::Normalise(silence, 0.8f);
    EXPECT_EQ(silence.samples, (std::vector<float>{0, 0}));
}
