// Destroying a whole scene of N root entities, each with one component: the time should grow in
// proportion to N (the reported complexity, "BigO", should read N).
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

struct Quiet : engine::Component {};

void BM_DestroyScene(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::HeadlessDriver driver;
    engine::World& world = driver.GetWorld();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene* scene = world.CreateScene("Crowd");
        for (int i = 0; i < count; ++i)
            scene->CreateEntity("Entity")->AddComponent<Quiet>();
        state.ResumeTiming();
        world.DestroyScene(scene);
        driver.Step(); // the destroyed objects' memory goes at the end of the frame
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_DestroyScene)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
