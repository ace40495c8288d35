// One frame of UI drawing for a screen shaped like the quiz screen (28 letter buttons, 20 answer
// boxes with letters, panels, labels, a scrolling background), on the headless device: the CPU
// time to walk the canvases, batch by texture, lay out the glyphs and submit the batches; the
// allocations per frame once warm (the goal is none); and the draw calls the screen takes.
//
//   BM_LevelSelectionFrame/N  a level selection of N group buttons (frame, icon, name, share
//                             solved) filling the screen: a frame's UI drawing, and its cost a
//                             button (the goal: each ten times the buttons at most ten times the
//                             cost, 80 to 800 included)
//
// The device counts what it is given instead of recording it (the test device keeps a copy of
// every vertex, which is its own cost, not the UI's).
#include "common/AllocationCounter.h"
#include "engine/uirender/UiRenderFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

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

// A level selection of `count` group buttons in a grid that fills the screen: each a sliced
// frame, an icon of another texture on it, its name and its share solved.
void BM_LevelSelectionFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bench b; // its quiz screen is hidden: only the buttons draw
    b.screen->canvas->GetEntity().SetActive(false);
    uirendertest::Stage& s = b.stage;
    engine::Canvas* canvas = s.MakeCanvas("Groups", 5);
    engine::Sprite* frame = s.UiSprite("Button");
    engine::Sprite* icon = s.assets.Load<engine::Sprite>("icons/groups.atlas.json#Brass").Get();
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(count * 1170.0 / 2532.0))));
    const int rows = (count + columns - 1) / columns;
    const float w = 1170.0f / static_cast<float>(columns), h = 2532.0f / static_cast<float>(rows);
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % columns) * w, y = static_cast<float>(i / columns) * h;
        engine::Image* button = s.MakeImage("Group", canvas, {x, y, w * 0.9f, h * 0.9f}, frame);
        s.MakeImage("Icon", button, {w * 0.2f, h * 0.35f, w * 0.5f, h * 0.5f}, icon);
        s.MakeText("Name", button, {0.0f, h * 0.1f, w * 0.9f, h * 0.2f}, "Strings", h * 0.12f);
        s.MakeText("Solved", button, {w * 0.6f, h * 0.7f, w * 0.3f, h * 0.15f}, "40%", h * 0.08f);
    }
    s.driver.StepFrames(2);
    b.DrawUi();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        b.DrawUi();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["drawCalls"] = b.stage.ui.GetLastFrameStats().drawCalls;
    state.counters["graphics"] = b.stage.ui.GetLastFrameStats().graphics;
    state.counters["per_button"] = benchmark::Counter(frames * count, benchmark::Counter::kIsRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelSelectionFrame)->Arg(8)->Arg(80)->Arg(800)->Unit(benchmark::kMicrosecond);

} // namespace
