// Opening the audio output: OpenAL when it can be had, else the headless device with one warning.
#include "engine/audio/openal/AudioDeviceFactory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/WavBytes.h"
#include "engine/core/LogCapture.h"

// openal-soft (the desktop's OpenAL) can play on a null output; the browser's OpenAL needs Web
// Audio, which node does not have, so there the OpenAL device is not tested.
#if MELODEX_AUDIO_OPENAL && !defined(__EMSCRIPTEN__)
#define MELODEX_TEST_OPENAL_SOFT 1
#include "engine/audio/openal/OpenALAudioDevice.h"
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#if MELODEX_TEST_OPENAL_SOFT
namespace {
// The tests never make a sound: openal-soft plays on its null output, which also lets the OpenAL
// device run on machines without a sound card. Set before OpenAL reads its configuration.
const bool g_silentOpenAL = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();
} // namespace
#endif

TEST(AudioDeviceFactory, AnOutputThatCannotBeOpenedFallsBackToHeadlessWithOneWarning) {
    engine::LogCapture log;
    auto device = engine::AudioDeviceFactory::Open({false, "No Such Output"});
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsHeadless());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].message.find("\"No Such Output\""), std::string::npos);
    EXPECT_NE(log.Entries()[0].message.find("headless"), std::string::npos);

    // The fallback is a working device.
    auto clip = engine::AudioClip::FromSamples("beep", 1, 100, std::vector<int16_t>(10, 1));
    const engine::AudioVoice voice = device->Start({clip->GetSharedSamples(), "beep", {}, 1.0f, false, 0.0});
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Update(0.2);
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(AudioDeviceFactory, AskingForHeadlessSaysNothing) {
    engine::LogCapture log;
    auto device = engine::AudioDeviceFactory::Open({true, {}});
    EXPECT_TRUE(device->IsHeadless());
    EXPECT_TRUE(log.Entries().empty());
}

TEST(HeadlessAudioDevice, StaleAndEmptyVoicesAreIgnored) {
    engine::HeadlessAudioDevice device;
    auto clip = engine::AudioClip::FromSamples("beep", 1, 100, std::vector<int16_t>(100, 1));
    const engine::AudioVoice first = device.Start({clip->GetSharedSamples(), "beep", {}, 1.0f, false, 0.0});
    device.Stop(first);
    const engine::AudioVoice second = device.Start({clip->GetSharedSamples(), "beep", {}, 1.0f, false, 0.0});
    EXPECT_EQ(second.index, first.index);  // the slot is reused...
    EXPECT_FALSE(device.IsPlaying(first)); // ...but the old id finds nothing
    device.Stop(first);
    device.SetGain(first, 0.0f);
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_FALSE(device.IsPlaying({}));
    EXPECT_TRUE(device.Start({nullptr, "none", {}, 1.0f, false, 0.0}).IsEmpty());
}

#if MELODEX_TEST_OPENAL_SOFT
namespace {
bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30); // generous: a busy machine
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
} // namespace

TEST(OpenALAudioDevice, PlaysStopsAndEndsVoicesSharingOneBufferPerClip) {
    ASSERT_TRUE(g_silentOpenAL);
    engine::LogCapture log;
    auto device = engine::AudioDeviceFactory::Open();
    ASSERT_FALSE(device->IsHeadless()) << "openal-soft's null output should open";
    EXPECT_TRUE(log.Entries().empty());
    auto& al = static_cast<engine::OpenALAudioDevice&>(*device);

    auto shortClip =
        engine::AudioClip::FromSamples("short", 1, 8000, std::vector<int16_t>(400, 1000)); // 50 ms
    auto longClip = engine::AudioClip::FromSamples("long", 2, 8000, std::vector<int16_t>(2 * 8000, 1000));
    const auto a = al.Start({shortClip->GetSharedSamples(), "short", "Effects", 0.5f, false, 0.0});
    const auto b = al.Start({shortClip->GetSharedSamples(), "short", "Effects", 0.5f, false, 0.0});
    const auto c = al.Start({longClip->GetSharedSamples(), "long", "Music", 1.0f, true, 0.25});
    EXPECT_TRUE(al.IsPlaying(a));
    EXPECT_TRUE(al.IsPlaying(c));
    EXPECT_EQ(al.GetBufferCount(), 2);
    EXPECT_GE(al.GetTime(c), 0.25 - 1e-3);

    EXPECT_TRUE(WaitUntil([&] { return !al.IsPlaying(a) && !al.IsPlaying(b); }));
    al.Update(0.0);
    EXPECT_TRUE(al.IsPlaying(c)); // looping
    al.Stop(c);
    EXPECT_FALSE(al.IsPlaying(c));

    // Samples that no clip or voice holds leave OpenAL at the next update.
    shortClip.reset();
    al.Update(0.0);
    EXPECT_EQ(al.GetBufferCount(), 1);

    // A silent clip plays as silence: a looping one until stopped, another for one update.
    engine::AudioClip silent("silent");
    const auto once = al.Start({silent.GetSharedSamples(), "silent", {}, 1.0f, false, 0.0});
    const auto looped = al.Start({silent.GetSharedSamples(), "silent", {}, 1.0f, true, 0.0});
    EXPECT_TRUE(al.IsPlaying(once));
    al.Update(0.0);
    EXPECT_FALSE(al.IsPlaying(once));
    EXPECT_TRUE(al.IsPlaying(looped));
    EXPECT_TRUE(log.Entries().empty());
}
#endif

#if MELODEX_TEST_OPENAL_SOFT
TEST(OpenALAudioDevice, StreamsASoundKeptEncodedLoopingItOrLettingItEnd) {
    ASSERT_TRUE(g_silentOpenAL);
    engine::LogCapture log;
    auto device = engine::AudioDeviceFactory::Open();
    ASSERT_FALSE(device->IsHeadless());
    auto& al = static_cast<engine::OpenALAudioDevice&>(*device);
    const auto bytes = audiotest::ReadBytes(audiotest::FixturePath("flute-a4.ogg"));
    const auto sound = engine::AudioClipLoader::Prepare(bytes, 0.0).samples; // 2.7 s, kept encoded
    ASSERT_TRUE(sound && sound->IsEncoded());

    const auto once = al.Start({sound, "once", {}, 1.0f, false, 2.5}); // near its end
    const auto looped = al.Start({sound, "looped", {}, 1.0f, true, 0.0});
    EXPECT_TRUE(al.IsPlaying(once));
    EXPECT_TRUE(al.IsPlaying(looped));
    EXPECT_EQ(al.GetBufferCount(), 0); // no buffer holds the whole sound
    EXPECT_GE(al.GetTime(once), 2.5 - 1e-3);

    EXPECT_TRUE(WaitUntil([&] {
        al.Update(0.0);
        return !al.IsPlaying(once);
    })) << "the voice that does not loop ends";
    EXPECT_TRUE(al.IsPlaying(looped));

    al.SetTime(looped, 2.6); // past the end next: the queue goes on from the start
    EXPECT_NEAR(al.GetTime(looped), 2.6, 0.05);
    EXPECT_TRUE(WaitUntil([&] {
        al.Update(0.0);
        return al.GetTime(looped) > 0.05 && al.GetTime(looped) < 1.0;
    })) << "looped round to its start";
    EXPECT_TRUE(al.IsPlaying(looped));
    al.Stop(looped);
    EXPECT_FALSE(al.IsPlaying(looped));
    al.Update(0.0);
    EXPECT_TRUE(log.Entries().empty());
}

namespace {
constexpr const char* kNoiseChild = "MELODEX_AUDIO_NOISE_CHILD";
}

// Run only by the test below, in a process of its own (OpenAL reads its settings once per
// process): opens the default output through ALSA and says nothing else.
TEST(AudioDeviceFactory, DISABLED_NoSoundCardChild) {
    if (!std::getenv(kNoiseChild))
        GTEST_SKIP() << "run by NoSoundCardGivesOneWarningAndNoLibraryNoise";
    auto device = engine::AudioDeviceFactory::Open();
    std::fprintf(stderr, "child done: %s\n", device->IsHeadless() ? "headless" : "sound card");
}

TEST(AudioDeviceFactory, NoSoundCardGivesOneWarningAndNoLibraryNoise) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("melodex-audio-noise-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path config = folder / "no-cards.conf"; // ALSA with no devices at all: no sound card
    std::ofstream(config) << "# nothing\n";
    const fs::path err = folder / "err.txt";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command =
        "env -u ALSOFT_LOGLEVEL " + std::string(kNoiseChild) + "=1 ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH='" +
        config.string() + "' ASAN_OPTIONS=detect_leaks=0 '" + self +
        "' --gtest_also_run_disabled_tests --gtest_filter=AudioDeviceFactory.DISABLED_NoSoundCardChild > "
        "/dev/null 2> '" +
        err.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    fs::remove_all(folder);
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("[warning] Audio output \"default\" cannot be opened", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "child done: headless");
}
#endif
