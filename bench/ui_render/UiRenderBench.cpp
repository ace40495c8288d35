// One frame of UI drawing for a screen shaped like the quiz screen (28 letter buttons, 20 answer
// boxes with letters, panels, labels, a scrolling background), on the headless device: the CPU
// time to walk the canvases, batch by texture, lay out the glyphs and submit the batches; the
// allocations per frame once warm (the goal is none); and the draw calls the screen takes.
//
// The device counts what it is given instead of recording it (the test device keeps a copy of
// every vertex, which is its own cost, not the UI's).
#include "common/AllocationCounter.h"
#include "engine/uirender/UiRenderFixture.h"

#include <benchmark/benchmark.h>

namespace {

class CountingDevice final : public engine::HeadlessGraphicsDevice {
public:
    void DrawSprites(const engine::SpriteBatch& batch) override {
        ++draws;
        quads += batch.GetQuadCount();
    }
    int draws = 0;
    long long quads = 0;
};

struct Bench {
    uirendertest::Stage stage{{1170, 2532}};
    CountingDevice* device = nullptr;
    std::unique_ptr<uirendertest::QuizLikeScreen> screen;

    Bench() {
        auto counting = std::make_unique<CountingDevice>();
        device = counting.get();
        stage.render.SetDevice(std::move(counting));
        stage.device = device;
        stage.ui.SetScreenSize({1170, 2532});
        screen = std::make_unique<uirendertest::QuizLikeScreen>(stage);
        stage.driver.StepFrames(2); // layout, uploads, buffers grown
    }
    void DrawUi() {
        device->BeginPass({.viewport = {0, 0, 1170, 2532}, .label = "overlays"});
        stage.ui.DrawOverlay(stage.render, *device);
        device->EndPass();
    }
};

void BM_UiFrame(benchmark::State& state) {
    Bench b;
    b.DrawUi();
    b.device->draws = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        b.DrawUi();
    const uint64_t allocations = bench::AllocationCount() - before;
    const auto frames = static_cast<double>(state.iterations());
    const auto& stats = b.stage.ui.GetLastFrameStats();
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["graphics"] = stats.graphics;
    state.counters["quads"] = stats.quads;
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// The same screen with a letter changing every frame (as taps do) and the whole frame run: input,
// layout and the render service's passes as well as the UI.
void BM_WholeFrameWithChangingText(benchmark::State& state) {
    Bench b;
    int frame = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        b.screen->letters[static_cast<std::size_t>(frame % 20)]->SetText(frame % 2 ? "A" : "B");
        b.stage.driver.Step();
        ++frame;
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = b.stage.ui.GetLastFrameStats().drawCalls;
}
BENCHMARK(BM_WholeFrameWithChangingText)->Unit(benchmark::kMicrosecond);

} // namespace
