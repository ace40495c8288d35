// Layout passes of the game's two grid shapes (the letter panel: 28 buttons in 7 columns; an
// answer row: 10 boxes in one row), which must allocate nothing once warmed up, and the cost of
// hit-testing a tap against such a panel.
#include "common/AllocationCounter.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Builds a headless world with one canvas, a grid panel below it and the given number of buttons,
// each with a text label. The benchmarks reach the grid and the world's services through it.
struct Panel {
    engine::HeadlessDriver driver;
    // Initialised from driver, so it has to stay declared after it.
    engine::Scene* scene = driver.GetWorld().CreateScene("Bench");
    engine::Canvas* canvas = nullptr;
    engine::GridLayoutGroup* grid = nullptr;

    Panel(int children, engine::GridLayoutGroup::Constraint constraint, int count) {
        engine::Entity* root = scene->CreateEntity("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::UiHitTester>();
        engine::Entity* panel = scene->CreateEntity("Panel", root);
        auto* rt = panel->AddComponent<engine::RectTransform>();
        // The anchors give the panel its parent's full width and half its height.
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {1.0f, 0.5f};
        rt->sizeDelta = {0.0f, 0.0f};
        grid = panel->AddComponent<engine::GridLayoutGroup>();
        grid->SetConstraint(constraint);
        grid->SetConstraintCount(count);
        // Seven columns take 7 * 130 + 6 * 12 = 982 units across, and the four rows of 28 buttons
        // 4 * 130 + 3 * 12 = 556.
        grid->SetCellSize({130.0f, 130.0f});
        grid->SetSpacing({12.0f, 12.0f});
        grid->SetChildAlignment(engine::Alignment::MiddleCenter);
        for (int i = 0; i < children; ++i) {
            engine::Entity* button = scene->CreateEntity("Letter" + std::to_string(i), panel);
            button->AddComponent<engine::RectTransform>();
            button->AddComponent<engine::Image>();
            button->AddComponent<engine::Button>();
            engine::Entity* label = scene->CreateEntity("Label", button);
            label->AddComponent<engine::RectTransform>();
            label->AddComponent<engine::Text>()->SetText("A");
        }
        driver.Step(); // the first layout grows the buffers
    }
};

// Times full rebuilds of a grid. Each pass marks the grid dirty first, because a rebuild with
// nothing dirty would only check for changes.
void RunLayoutPasses(benchmark::State& state, Panel& panel) {
    auto& layout = panel.driver.GetWorld().GetService<engine::LayoutSystem>();
    // One uncounted pass, so that buffers growing on the first explicit rebuild don't show in the
    // counters.
    panel.grid->SetDirty();
    layout.RebuildNow();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        panel.grid->SetDirty();
        layout.RebuildNow();
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs/pass"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The total is reported as well, since a single allocation over a million passes would vanish
    // in the per-pass figure.
    state.counters["allocs"] = static_cast<double>(allocations);
}

void BM_LayoutPass_Grid28In7Columns(benchmark::State& state) {
    Panel panel(28, engine::GridLayoutGroup::Constraint::FixedColumnCount, 7);
    RunLayoutPasses(state, panel);
}
BENCHMARK(BM_LayoutPass_Grid28In7Columns);

void BM_LayoutPass_Row10(benchmark::State& state) {
    Panel panel(10, engine::GridLayoutGroup::Constraint::FixedRowCount, 1);
    RunLayoutPasses(state, panel);
}
BENCHMARK(BM_LayoutPass_Row10);

// A layout phase with nothing dirty: only the check for changed sizes and children.
void BM_LayoutPhase_NothingDirty_Grid28(benchmark::State& state) {
    Panel panel(28, engine::GridLayoutGroup::Constraint::FixedColumnCount, 7);
    auto& layout = panel.driver.GetWorld().GetService<engine::LayoutSystem>();
    // The panel's constructor has already stepped one frame, so the first layout is done before
    // counting starts.
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        layout.RebuildNow();
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - before);
}
BENCHMARK(BM_LayoutPhase_NothingDirty_Grid28);

// Tests one fixed point over and over against the 28 buttons, reusing the same hit object, so the
// counter covers the ray cast alone.
void BM_Raycast_Grid28(benchmark::State& state) {
    Panel panel(28, engine::GridLayoutGroup::Constraint::FixedColumnCount, 7);
    auto& events = panel.driver.GetWorld().GetService<engine::UiEventSystem>();
    engine::UiRaycastHit hit;
    // Run once before counting, so that one-off allocations of the first ray cast stay out.
    events.Raycast({540.0f, 480.0f}, hit);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        events.Raycast({540.0f, 480.0f}, hit);
        benchmark::DoNotOptimize(hit.graphic);
    }
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - before);
}
BENCHMARK(BM_Raycast_Grid28);

} // namespace
