// The real game on the headless front-end, put together as `melodex --headless` does it (content,
// fonts, scenes, preference file, silent audio):
//
//   BM_StartToFirstFrame  from nothing to the first frame after the first scene loaded (the
//                         process's own start-up, a few milliseconds, comes on top)
//   BM_IdleQuizFrame      one frame of the quiz screen once it has settled and nobody touches it:
//                         CPU time and heap allocations per frame (the goals: under 30 us, none)
//
// The preference file lives in a fresh temporary folder.
#include "GameHost.h"
#include "common/AllocationCounter.h"
#include "engine/scenes/SceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string PrefsFile() {
    static const std::string file = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("melodex-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return (dir / "preferences.dat").string();
    }();
    return file;
}

Options HeadlessOptions() {
    Options options;
    options.headless = true;
    options.prefsFile = PrefsFile();
    return options;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto host = std::make_unique<GameHost>(HeadlessOptions());
        if (!host->Open()) {
            state.SkipWithError("the game did not start");
            return;
        }
        host->Frame();
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_IdleQuizFrame(benchmark::State& state) {
    GameHost host(HeadlessOptions());
    if (!host.Open()) {
        state.SkipWithError("the game did not start");
        return;
    }
    // The quiz scene loads on the reader thread: frames run until it is there (in real time), then
    // ten seconds of game time more, so that its tweens are done and its sounds have played.
    auto& scenes = host.GetWorld().GetService<engine::SceneManager>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!scenes.IsSceneLoaded("scenes/quiz.scene.json") && std::chrono::steady_clock::now() < deadline)
        host.Frame();
    if (!scenes.IsSceneLoaded("scenes/quiz.scene.json")) {
        state.SkipWithError("the quiz scene did not load");
        return;
    }
    for (int i = 0; i < 300; ++i)
        host.Frame();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        host.Frame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
}
BENCHMARK(BM_IdleQuizFrame)->Unit(benchmark::kMicrosecond);

} // namespace
