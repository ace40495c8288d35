/*
 * Encodes generated sine tones and decodes them again to see what survives lossy coding. Samples
 * cannot be compared one by one after that, so the checks use properties that must hold: rate,
 * channels, exact frame count, pitch and the sign between channels. Identical output for identical
 * input and the refusal of bad arguments are checked on the encoder alone.
 */
#include "tools/sound_render/OggVorbisEncoder.h"

#include "OggDecoder.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using engine::FloatAudio;
using tools::OggVorbisEncoder;

namespace {
// The second channel is the first negated, so swapped or merged channels show up after decoding.
engine::FloatAudio Sine(int rate, int channels, double seconds, double hz) {
    engine::FloatAudio clip{rate, channels, {}};
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            clip.samples.push_back(static_cast<float>(
                (c ? -0.5 : 0.5) * std::sin(2 * std::numbers::pi * hz * static_cast<double>(f) / rate)));
    return clip;
}

// Sign changes of the first channel: twice the frequency per second of sound.
int Crossings(const engine::FloatAudio& clip) {
    int count = 0;
    // Starts at frame 1 because each frame is compared with the one before. An empty clip gives 0.
    for (std::size_t f = 1; f < clip.Frames(); ++f)
        if ((clip.samples[(f - 1) * static_cast<std::size_t>(clip.channels)] < 0) !=
            (clip.samples[f * static_cast<std::size_t>(clip.channels)] < 0))
            ++count;
    return count;
}
} // namespace

TEST(OggVorbisEncoder, KeepsTheLengthTheChannelsAndThePitch) {
    for (int channels : {1, 2}) {
        const engine::FloatAudio sine = Sine(22050, channels, 1.0, 440);
        const auto bytes = OggVorbisEncoder::Encode(sine, 0.3);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS");
        const engine::FloatAudio back = testing_tools::DecodeOgg(bytes);
        EXPECT_EQ(back.sampleRate, 22050);
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.Frames(), sine.Frames()); // no padding: loops stay exactly their length
        // 440 Hz for one second crosses zero 880 times. The margin of 4 allows for small changes
        // that coding makes near the crossings.
        EXPECT_NEAR(Crossings(back), 880, 4);
        if (channels == 2) { // the second channel is the first turned upside down
            // Frame 1000 is about 19.95 cycles in, where the tone is near -0.14, far enough from
            // zero for the sign to survive coding.
            EXPECT_LT(back.samples[2 * 1000] * back.samples[2 * 1000 + 1], 0.0f);
        }
    }
}

// Anything that varies between runs, such as a random Ogg stream serial number, would break this.
TEST(OggVorbisEncoder, GivesTheSameBytesForTheSameClip) {
    const engine::FloatAudio sine = Sine(44100, 1, 0.3, 220);
    EXPECT_EQ(OggVorbisEncoder::Encode(sine, 0.2), OggVorbisEncoder::Encode(sine, 0.2));
}

TEST(OggVorbisEncoder, RejectsWhatVorbisCannotCarry) {
    // Thirty samples make ten whole frames of three channels, so the channel count is the only
    // thing wrong.
    EXPECT_THROW(OggVorbisEncoder::Encode(engine::FloatAudio{44100, 3, std::vector<float>(30)}, 0.3),
                 engine::ArgumentError);
    // The tone itself is valid. Only the quality of 1.5 lies outside the range, whose top is 1.0
    // in libvorbis.
    EXPECT_THROW(OggVorbisEncoder::Encode(Sine(44100, 1, 0.1, 440), 1.5), engine::ArgumentError);
}
