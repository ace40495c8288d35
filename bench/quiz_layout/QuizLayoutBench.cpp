// Layout passes of the quiz's two centred grids, which must allocate nothing once warmed up: the
// letter panel (a pool of 28 letter buttons in 7 columns, all shown; and 18 of them shown, rows of
// 7, 7 and 4, the last centred on its own) and an answer row of 10 boxes.
#include "common/AllocationCounter.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"
#include "src/quiz/layout/CentredGridLayout.h"
#include "src/quiz/ui/AnswerBoxUnit.h"
#include "src/quiz/ui/ChoicesButton.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A headless world holding one grid container under a canvas. A benchmark builds a Grid, fills it
// with AddControls, may hide part of the pool with ShowFirst, then hands it to RunLayoutPasses.
// The driver must stay declared before scene, whose initialiser already asks it for the world.
struct Grid {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Bench");
    Quillon::CentredGridLayout* grid = nullptr;
    engine::Entity* container = nullptr;

    explicit Grid(int columns) {
        engine::Entity* root = scene->CreateEntity("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::UiHitTester>();
        container = scene->CreateEntity("Grid", root);
        auto* rt = container->AddComponent<engine::RectTransform>();
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {1.0f, 0.5f};
        rt->sizeDelta = {0.0f, 0.0f};
        grid = container->AddComponent<Quillon::CentredGridLayout>();
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(columns);
        // Cells and gaps fix the row width: 7 columns take 7 * 130 + 6 * 12 = 982 units, a last
        // row of 4 takes 556, and 10 columns take 1408.
        grid->SetCellSize({130.0f, 130.0f});
        grid->SetSpacing({12.0f, 12.0f});
        grid->SetChildAlignment(engine::Alignment::MiddleCenter);
    }

    template <class Control> void AddControls(int count, const char* prefix) {
        for (int i = 0; i < count; ++i) {
            engine::Entity* e = scene->CreateEntity(prefix + std::to_string(i), container);
            e->AddComponent<engine::RectTransform>();
            e->AddComponent<engine::Image>();
            e->AddComponent<Control>();
            engine::Entity* label = scene->CreateEntity("Label", e);
            label->AddComponent<engine::RectTransform>();
            label->AddComponent<engine::Text>()->SetText("A");
        }
    }

    // The index rises for every child, shown or not, so a count of 18 activates children 0 to 17
    // and deactivates 18 to 27. A count of 0 hides all.
    void ShowFirst(int count) {
        int i = 0;
        for (engine::Entity* child : container->GetChildren())
            child->SetActive(i++ < count);
    }
};

void RunLayoutPasses(benchmark::State& state, Grid& g) {
    g.driver.StepFrames(20); // the first layout grows the buffers; the controls' pop-ins end
    auto& layout = g.driver.GetWorld().GetService<engine::LayoutSystem>();
    // One pass of the measured kind runs before the first reading, so what only a first forced
    // rebuild allocates stays out of the count.
    g.grid->SetDirty();
    layout.RebuildNow();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        // Marked again before each rebuild, so that every iteration asks for the grid's layout
        // anew.
        g.grid->SetDirty();
        layout.RebuildNow();
    }
    // Read before the counters are filled in, as adding entries to that map allocates too.
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs/pass"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The total stands beside the average because a few stray allocations vanish in it: 3 over
    // 1,000,000 passes is 0.000003 a pass.
    state.counters["allocs"] = static_cast<double>(allocations);
}

void BM_CentredLayoutPass_LetterPanel28In7Columns(benchmark::State& state) {
    Grid g(7);
    g.AddControls<Melodex::UI::ChoicesButton>(28, "Letter");
    RunLayoutPasses(state, g);
}
BENCHMARK(BM_CentredLayoutPass_LetterPanel28In7Columns);

void BM_CentredLayoutPass_LetterPanel18Of28_PartialLastRow(benchmark::State& state) {
    Grid g(7);
    g.AddControls<Melodex::UI::ChoicesButton>(28, "Letter");
    // Needs the children to exist already, and comes before the warm-up so that the warm-up lays
    // out the same 18 buttons as the timed passes.
    g.ShowFirst(18);
    RunLayoutPasses(state, g);
}
BENCHMARK(BM_CentredLayoutPass_LetterPanel18Of28_PartialLastRow);

void BM_CentredLayoutPass_AnswerRow10(benchmark::State& state) {
    Grid g(10);
    g.AddControls<AnswerBoxUnit>(10, "Box");
    RunLayoutPasses(state, g);
}
BENCHMARK(BM_CentredLayoutPass_AnswerRow10);

} // namespace
