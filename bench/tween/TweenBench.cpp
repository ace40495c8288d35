// One frame of 10,000 running tweens: ours (scale tweens of 10,000 transforms, advanced by the
// world's tween phase, and float value tweens through a setter) against the tweeny library
// stepping 10,000 float tweens with the same easing (OutBack). The side-by-side benchmark
// alternates the two frame by frame and reports their ratio.
//
//   cmake --preset release -B /work/build-tween-rel && cmake --build /work/build-tween-rel --target
//   bench_tween /work/build-tween-rel/bench/tween/bench_tween
#include "common/AllocationCounter.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <cstdint> // tweeny's headers use uint16_t without including it
#include <tweeny/tweeny.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLongDuration = 1.0e6f; // seconds: nothing completes while the benchmark runs

// Our side: a world with 10,000 entities, each with a running OutBack scale tween.
struct OurScaleTweens {
    engine::HeadlessDriver driver{kFrame};
    OurScaleTweens() {
        engine::Scene* scene = driver.GetWorld().CreateScene("Bench");
        auto& tweens = driver.GetWorld().GetService<engine::TweenManager>();
        for (int i = 0; i < kTweens; ++i) {
            engine::Entity* e = scene->CreateEntity("Tile");
            tweens.ScaleTo(e->GetTransform(), 2.0f, kLongDuration).SetEase(engine::Ease::OutBack);
        }
        driver.StepFrames(2); // all started
    }
    void Frame() { driver.Step(); }
};

// Our side again, float tweens through a setter, the closest match to tweeny's float tweens.
struct OurValueTweens {
    engine::HeadlessDriver driver{kFrame};
    std::vector<float> values = std::vector<float>(kTweens);
    OurValueTweens() {
        auto& tweens = driver.GetWorld().GetService<engine::TweenManager>();
        for (int i = 0; i < kTweens; ++i) {
            float* out = &values[static_cast<std::size_t>(i)];
            tweens.Value(1.0f, 2.0f, kLongDuration, [out](float v) { *out = v; })
                .SetEase(engine::Ease::OutBack);
        }
        driver.StepFrames(2);
    }
    void Frame() { driver.Step(); }
};

// tweeny's side: durations are 16-bit milliseconds, so the tweens are rewound (untimed) before
// they can finish.
struct TweenyTweens {
    static constexpr uint16_t kDurationMs = 65000;
    static constexpr int32_t kStepMs = 16;
    std::vector<tweeny::tween<float>> tweens;
    std::vector<float> values = std::vector<float>(kTweens);
    int frames = 0;
    TweenyTweens() {
        tweens.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i)
            tweens.push_back(tweeny::from(1.0f).to(2.0f).during(kDurationMs).via(tweeny::easing::backOut));
    }
    bool NeedsRewind() const { return frames >= kDurationMs / kStepMs - 10; }
    void Rewind() {
        for (auto& t : tweens)
            t.seek(0.0f, true);
        frames = 0;
    }
    void Frame() {
        for (std::size_t i = 0; i < tweens.size(); ++i)
            values[i] = tweens[i].step(kStepMs);
        ++frames;
    }
};

void BM_Ours_ScaleTweens10k(benchmark::State& state) {
    OurScaleTweens ours;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        ours.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["tweens"] = kTweens;
}
BENCHMARK(BM_Ours_ScaleTweens10k)->Unit(benchmark::kMicrosecond);

void BM_Ours_FloatValueTweens10k(benchmark::State& state) {
    OurValueTweens ours;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        ours.Frame();
        benchmark::DoNotOptimize(ours.values.data());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Ours_FloatValueTweens10k)->Unit(benchmark::kMicrosecond);

void BM_Tweeny_FloatTweens10k(benchmark::State& state) {
    TweenyTweens tweeny;
    for (auto _ : state) {
        if (tweeny.NeedsRewind()) {
            state.PauseTiming();
            tweeny.Rewind();
            state.ResumeTiming();
        }
        tweeny.Frame();
        benchmark::DoNotOptimize(tweeny.values.data());
    }
}
BENCHMARK(BM_Tweeny_FloatTweens10k)->Unit(benchmark::kMicrosecond);

// Both sides alternate frame by frame, so that they see the same machine and the same noise.
void BM_SideBySide(benchmark::State& state) {
    OurScaleTweens scale;
    OurValueTweens value;
    TweenyTweens tweeny;
    using Clock = std::chrono::steady_clock;
    Clock::duration oursScale{}, oursValue{}, theirs{};
    for (auto _ : state) {
        if (tweeny.NeedsRewind())
            tweeny.Rewind();
        const auto t0 = Clock::now();
        scale.Frame();
        const auto t1 = Clock::now();
        value.Frame();
        const auto t2 = Clock::now();
        tweeny.Frame();
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(tweeny.values.data());
        benchmark::DoNotOptimize(value.values.data());
        oursScale += t1 - t0;
        oursValue += t2 - t1;
        theirs += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    const auto us = [n](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / n;
    };
    state.counters["ours_scale_us"] = us(oursScale);
    state.counters["ours_value_us"] = us(oursValue);
    state.counters["tweeny_us"] = us(theirs);
    state.counters["tweeny_over_ours_scale"] = us(theirs) / us(oursScale);
    state.counters["tweeny_over_ours_value"] = us(theirs) / us(oursValue);
}
BENCHMARK(BM_SideBySide)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
