// An idle headless frame: 1,000 entities with one every-frame component each.
#include "common/AllocationCounter.h"
#include "engine/async/Routine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

// The component both benchmarks attach to every entity. DoNotOptimize keeps the otherwise unread
// increment from being optimised away.
struct Ticker : engine::Component {
    int ticks = 0;
    void OnUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_IdleFrame1000Entities(benchmark::State& state) {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Idle");
    for (int i = 0; i < 1000; ++i)
        scene->CreateEntity("Entity")->AddComponent<Ticker>();
    driver.StepFrames(3); // starts run, lists reach their size
    // Read after the warm-up steps, so entity creation and first-frame growth stay out of the
    // per-frame figure.
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        driver.Step();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["entities"] = 1000;
}
BENCHMARK(BM_IdleFrame1000Entities);

// Never finishes: each resumption loops straight back to another co_await, so a routine started
// before the warm-up is still waiting in every measured frame.
engine::Routine Waiting() {
    for (;;)
        co_await engine::NextFrame{};
}

void BM_Frame100Routines(benchmark::State& state) {
    engine::HeadlessDriver driver;
    engine::Scene* scene = driver.GetWorld().CreateScene("Routines");
    // Each routine gets an entity and Ticker of its own, so a measured frame holds 100 OnUpdate
    // calls besides the 100 waiting routines.
    for (int i = 0; i < 100; ++i)
        engine::StartRoutine(*scene->CreateEntity("E")->AddComponent<Ticker>(), Waiting());
    driver.StepFrames(3);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        driver.Step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame100Routines);

} // namespace
