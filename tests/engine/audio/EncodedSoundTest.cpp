// Long sounds kept encoded: checked when they load, decoded only as they play, and heard as their
// decoded samples would be.
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/VorbisReader.h"
#include "engine/core/LogCapture.h"

#include "engine/audio/WavBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string MusicPath(const std::string& name) {
    const char* source = std::getenv("MELODEX_SOURCE_DIR");
    const std::filesystem::path root = source ? std::filesystem::path(source)
                                              : std::filesystem::path(MELODEX_AUDIO_FIXTURES) / "../../../..";
    return (root / "content/sounds/music" / name).string();
}

engine::AudioVoiceDesc Voice(const std::shared_ptr<const engine::AudioSamples>& samples, bool loop) {
    return {samples, "flute", {}, 0.8f, loop, 0.0};
}

} // namespace

TEST(EncodedSound, AnOggSoundLongerThanTheLimitIsKeptEncodedWithItsDecodedLength) {
    const auto bytes = audiotest::ReadBytes(audiotest::FixturePath("flute-a4.ogg"));
    const engine::AudioDecodeResult decoded = engine::AudioClipLoader::Prepare(bytes); // 2.7 s: decoded
    ASSERT_TRUE(decoded.Ok());
    EXPECT_FALSE(decoded.samples->IsEncoded());
    const engine::AudioDecodeResult kept = engine::AudioClipLoader::Prepare(bytes, 0.1);
    ASSERT_TRUE(kept.Ok()) << kept.error;
    EXPECT_TRUE(kept.samples->IsEncoded());
    EXPECT_TRUE(kept.samples->data.empty());
    EXPECT_EQ(kept.samples->FrameCount(), decoded.samples->FrameCount());
    EXPECT_EQ(kept.samples->channels, 2);
    EXPECT_EQ(kept.samples->sampleRate, 22050);

    // The game's music: kept encoded by default, as long as it decodes.
    const auto music = audiotest::ReadBytes(MusicPath("menu.ogg"));
    ASSERT_FALSE(music.empty());
    const engine::AudioDecodeResult track = engine::AudioClipLoader::Prepare(music);
    ASSERT_TRUE(track.Ok()) << track.error;
    EXPECT_TRUE(track.samples->IsEncoded());
    EXPECT_EQ(track.samples->FrameCount(), engine::VorbisReader::Decode(music).samples->FrameCount());
    EXPECT_GT(track.samples->Length(), engine::AudioClipLoader::kKeepEncodedAfterSeconds);
}

TEST(EncodedSound, ADamagedFileIsRefusedWhenItLoadsNotWhenItPlays) {
    auto bytes = audiotest::ReadBytes(audiotest::FixturePath("flute-a4.ogg"));
    bytes.resize(bytes.size() - 100);
    const engine::AudioDecodeResult kept = engine::AudioClipLoader::Prepare(bytes, 0.0);
    EXPECT_FALSE(kept.Ok());
    EXPECT_NE(kept.error.find("truncated"), std::string::npos) << kept.error;
}

// The headless device decodes an encoded sound as it mixes it: the mix is the one its decoded
// samples give, through loops, seeks and the end.
TEST(EncodedSound, TheHeadlessMixOfAnEncodedSoundIsThatOfItsSamples) {
    const auto bytes = audiotest::ReadBytes(audiotest::FixturePath("flute-a4.ogg"));
    const auto decoded = engine::AudioClipLoader::Prepare(bytes, 100.0).samples;
    const auto encoded = engine::AudioClipLoader::Prepare(bytes, 0.0).samples;
    ASSERT_TRUE(decoded && encoded && encoded->IsEncoded());
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        engine::HeadlessAudioDevice a, b;
        const engine::AudioVoice va = a.Start(Voice(decoded, loop));
        const engine::AudioVoice vb = b.Start(Voice(encoded, loop));
        double heard = 0.0;
        for (int step = 0; step < 40; ++step) { // 2 s, with a seek near the end: the 2.7 s sound loops or ends
            if (step == 10) {
                a.SetTime(va, 2.1);
                b.SetTime(vb, 2.1);
            }
            a.Update(0.05);
            b.Update(0.05);
            ASSERT_EQ(a.GetLastMix().size(), b.GetLastMix().size());
            for (std::size_t i = 0; i < a.GetLastMix().size(); ++i) {
                ASSERT_EQ(a.GetLastMix()[i], b.GetLastMix()[i]) << "step " << step << ", value " << i;
                heard += std::abs(a.GetLastMix()[i]);
            }
            ASSERT_EQ(a.IsPlaying(va), b.IsPlaying(vb)) << "step " << step;
            EXPECT_DOUBLE_EQ(a.GetTime(va), b.GetTime(vb));
        }
        EXPECT_GT(heard, 100.0); // a tone, not silence
        EXPECT_EQ(b.IsPlaying(vb), loop);
    }
}

TEST(EncodedSound, TheSilentDeviceKeepsTimeWithoutDecoding) {
    const auto bytes = audiotest::ReadBytes(audiotest::FixturePath("flute-a4.ogg"));
    const auto encoded = engine::AudioClipLoader::Prepare(bytes, 0.0).samples;
    auto device = engine::HeadlessAudioDevice::Silent();
    const engine::AudioVoice voice = device->Start(Voice(encoded, false));
    device->Update(2.0);
    EXPECT_NEAR(device->GetTime(voice), 2.0, 1e-9);
    device->Update(1.0);
    EXPECT_FALSE(device->IsPlaying(voice)); // ended at its length, 2.7 s
}

// Found by the audio fuzz target: the decoder gave up on this setup header and kept some of its
// memory. Under the test build's leak checker, a leak fails the test program.
TEST(EncodedSound, ADamagedSetupHeaderIsOneErrorAndLeaksNothing) {
    const auto bytes = audiotest::ReadBytes(audiotest::FixturePath("damaged-setup.ogg"));
    ASSERT_FALSE(bytes.empty());
    for (const double keepEncodedAfter : {0.0, 1e9}) {
        const engine::AudioDecodeResult result = engine::AudioClipLoader::Prepare(bytes, keepEncodedAfter);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.error, "has an invalid Vorbis setup header");
    }
}

// Found by the audio fuzz target: sample positions out of order in pages that pass their checks.
// Seeking in it, looping it and playing it to the end must not take the program down.
TEST(EncodedSound, ShuffledSamplePositionsAreSoughtAndLoopedSafely) {
    const auto bytes = audiotest::ReadBytes(audiotest::FixturePath("damaged-granules.ogg"));
    const engine::AudioDecodeResult kept = engine::AudioClipLoader::Prepare(bytes, 0.0);
    ASSERT_TRUE(kept.Ok()) << kept.error; // it passes every check when it loads
    engine::HeadlessAudioDevice device;
    const double length = kept.samples->Length();
    const engine::AudioVoice voice = device.Start({kept.samples, "damaged", {}, 1.0f, true, length / 2});
    for (int i = 0; i < 40; ++i) {
        if (i % 10 == 5)
            device.SetTime(voice, length * 0.1 * (i / 10 + 5));
        device.Update(0.05);
    }
    EXPECT_TRUE(device.IsPlaying(voice));
}
