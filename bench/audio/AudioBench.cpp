// The audio system's cost per frame with sixteen sources on the headless device, and what decoding
// a clip costs. Allocations per frame are counted once the sources are warm: there should be none.
#include "common/AllocationCounter.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioTestWorld.h"
#include "engine/audio/WavBytes.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kSources = 16;
constexpr float kFrame = 1.0f / 30.0f;

// A two-second clip of a sine tone (mono at 44.1 kHz, or stereo at 48 kHz).
std::unique_ptr<engine::AudioClip> Tone(const std::string& name, int channels, int rate, float hz) {
    std::vector<int16_t> samples(static_cast<std::size_t>(2 * rate * channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i / channels) / rate;
        samples[i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * 3.14159265358979 * hz * t));
    }
    return engine::AudioClip::FromSamples(name, channels, rate, std::move(samples));
}

// Sixteen looping sources over three groups, the music group fading every frame as a music fade
// does (each fade step tells the device four new gains).
struct SixteenSources {
    audiotest::AudioTestWorld w;
    std::unique_ptr<engine::AudioClip> mono = Tone("mono", 1, 44100, 440.0f);
    std::unique_ptr<engine::AudioClip> stereo = Tone("stereo", 2, 48000, 660.0f);
    engine::AudioMixerGroup* ui;
    std::vector<engine::AudioSource*> sources;
    int frame = 0;

    explicit SixteenSources(bool mix) : w(kFrame, {48000, mix}), ui(w.mixer.AddGroup("UI", w.effects)) {
        engine::AudioMixerGroup* groups[] = {w.music, w.effects, ui, ui};
        for (int i = 0; i < kSources; ++i) {
            engine::AudioSource* s = w.MakeSource("Source" + std::to_string(i));
            s->SetClip(i % 2 ? stereo.get() : mono.get());
            s->SetOutputGroup(groups[i % 4]);
            s->SetVolume(0.5f + 0.03f * static_cast<float>(i));
            s->SetLoop(true);
            s->SetTime(0.1f * static_cast<float>(i));
            s->Play();
            sources.push_back(s);
        }
    }
    void Frame() {
        w.mixer.SetFloat("BGMVolume", -40.0f * static_cast<float>(frame++ % 30) / 30.0f);
        w.audio.Update(kFrame);
        w.device->ClearEvents();
    }
};

void Report(benchmark::State& state, uint64_t allocationsBefore) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames;
    // How many seconds of sound one second of this work produces.
    state.counters["realtime_x"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
}

void BM_AudioFrame16Sources(benchmark::State& state) {
    SixteenSources scene(state.range(0) != 0);
    for (int i = 0; i < 60; ++i) // warm: buffers and logs reach their working size
        scene.Frame();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        scene.Frame();
    Report(state, before);
    state.counters["playing"] = scene.w.audio.GetPlayingCount();
}
BENCHMARK(BM_AudioFrame16Sources)->ArgName("mix")->Arg(0)->Arg(1);

// Sixteen one-shot sources, one of them starting a new sound every frame (the tap sounds of the
// quiz): the cost of starting, ending and reaping voices.
void BM_AudioFrameOneShots(benchmark::State& state) {
    audiotest::AudioTestWorld w(kFrame, {48000, true});
    auto tap = Tone("tap", 1, 44100, 880.0f);
    std::vector<engine::AudioSource*> pool;
    for (int i = 0; i < kSources; ++i) {
        pool.push_back(w.MakeSource("Tap" + std::to_string(i)));
        pool.back()->SetClip(tap.get());
        pool.back()->SetOutputGroup(w.effects);
    }
    int frame = 0;
    auto step = [&] {
        pool[static_cast<std::size_t>(frame++ % kSources)]->Play();
        w.audio.Update(kFrame);
        w.device->ClearEvents();
    };
    for (int i = 0; i < 120; ++i)
        step();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        step();
    Report(state, before);
    state.counters["playing"] = w.audio.GetPlayingCount();
}
BENCHMARK(BM_AudioFrameOneShots);

void BM_DecodeOggVorbis(benchmark::State& state) {
    const auto bytes = audiotest::ReadBytes(audiotest::FixturePath("flute-a4.ogg"));
    double seconds = 0.0;
    for (auto _ : state) {
        auto result = engine::AudioClipLoader::Decode(bytes);
        seconds = result.samples->Length();
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["realtime_x"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeOggVorbis);

void BM_DecodeWav(benchmark::State& state) {
    std::vector<std::byte> data(2 * 44100 * 2 * 2); // two seconds of 16-bit stereo
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::byte(i * 7 & 0xff);
    const auto bytes = audiotest::MakeWav({1, 2, 44100, 16}, data);
    for (auto _ : state) {
        auto result = engine::AudioClipLoader::Decode(bytes);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["realtime_x"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeWav);

} // namespace
