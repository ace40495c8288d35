// The real game on the headless front-end, put together as `melodex --headless` does it (content,
// fonts, scenes, preference file, silent audio):
//
//   BM_StartToFirstFrame  from nothing to the first frame after the first scene loaded (the
//                         process's own start-up, a few milliseconds, comes on top)
//   BM_ProcessToFirstFrame  the same as a whole process: `melodex --headless --frames 1` from
//                         its start to the line it prints after its first frame (the goal: under
//                         15 ms), and to its exit
//   BM_IdleQuizFrame      one frame of the quiz screen (the violin on its stage, the letters out)
//                         once it has settled and nobody touches it: CPU time and heap
//                         allocations per frame (the goals: under 30 us, none)
//   BM_IdleMainMenuFrame  the same for the main menu
//
// Both also say how many full screens of pixels a frame blends onto the screen ("layers": the
// quads of its sprite batches, clipped to the screen, over the screen's area; a clear counts one),
// and how many mesh draws it has besides.
//
// The preference file lives in a fresh temporary folder.
#include "GameHost.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "common/AllocationCounter.h"
#include "common/ChildProcess.h"
#include "engine/render/HeadlessGraphicsDevice.h"
#include "engine/render/RenderService.h"

#include <glm/common.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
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

#ifdef MELODEX_PROGRAM
void BM_ProcessToFirstFrame(benchmark::State& state) {
    double toExit = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench::ChildProcess melodex({MELODEX_PROGRAM, "--headless", "--frames", "1", "--prefs", PrefsFile()});
        if (!melodex.WaitForLine("ran 1 frames headless", std::chrono::seconds(30))) {
            state.SkipWithError(("the game did not run its frame: " + melodex.Output()).c_str());
            return;
        }
        const auto firstFrame = std::chrono::steady_clock::now();
        melodex.Wait(std::chrono::seconds(30));
        toExit += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
    }
    state.counters["to_exit_ms"] = 1000.0 * toExit / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProcessToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

// The screen's pixels that the last frame blended, in whole screens, and its mesh draws.
void CountLayers(engine::World& world, benchmark::State& state) {
    auto& render = world.GetService<engine::RenderService>();
    const auto* device = dynamic_cast<const engine::HeadlessGraphicsDevice*>(&render.GetDevice());
    if (!device)
        return;
    const glm::vec2 screen = glm::vec2(render.GetScreenSize());
    double area = 0.0;
    int meshes = 0;
    for (const auto& pass : device->GetPasses())
        if (pass.target.IsEmpty() && pass.clearColor)
            area += static_cast<double>(pass.viewport.width) * pass.viewport.height;
    for (const auto& draw : device->GetDraws()) {
        if (!draw.target.IsEmpty())
            continue;
        if (draw.kind == engine::HeadlessGraphicsDevice::DrawKind::Mesh) {
            ++meshes;
            continue;
        }
        const std::string& pass = device->GetPasses()[static_cast<std::size_t>(draw.pass)].label;
        if (pass != "underlays" && pass != "overlays")
            continue; // particles: in the world, not in pixels
        for (std::size_t q = 0; q + 3 < draw.vertices.size(); q += 4) {
            glm::vec2 lo(draw.vertices[q].position), hi = lo;
            for (std::size_t v = q + 1; v < q + 4; ++v) {
                lo = glm::min(lo, glm::vec2(draw.vertices[v].position));
                hi = glm::max(hi, glm::vec2(draw.vertices[v].position));
            }
            const glm::vec2 size = glm::max(glm::min(hi, screen) - glm::max(lo, glm::vec2(0.0f)), glm::vec2(0.0f));
            area += static_cast<double>(size.x) * size.y;
        }
    }
    state.counters["layers"] = area / (static_cast<double>(screen.x) * screen.y);
    state.counters["mesh_draws"] = meshes;
}

// The game on one screen, reached as a player gets there (the menus load on the reader thread:
// the script waits for them in real time), then ten seconds of game time more, so that the tweens
// are done and the sounds have played; then its frames, measured.
void IdleFrames(benchmark::State& state, const char* script) {
    GameHost host(HeadlessOptions());
    if (!host.Open()) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::ostringstream said;
    ScriptRunner runner(host.GetWorld(), Script::Parse(std::string(script) + "wait 10s\n", "into the screen"), said);
    while (!runner.IsFinished()) {
        host.Frame();
        runner.AfterFrame();
    }
    if (runner.HasFailed()) {
        state.SkipWithError(("the screen was not reached: " + runner.GetError()).c_str());
        return;
    }
    for (int i = 0; i < 300; ++i)
        host.Frame();
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        host.Frame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    CountLayers(host.GetWorld(), state);
}

void BM_IdleQuizFrame(benchmark::State& state) {
    IdleFrames(state, "reach Menus/MainMenu/Frame/Play 60s\n"
                      "tap Menus/MainMenu/Frame/Play\n"
                      "tap Menus/Groups/Frame/Tiles/Tile1\n"
                      "reach Menus/Quiz/Frame/Letters/Letter1 60s\n");
}
BENCHMARK(BM_IdleQuizFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleMainMenuFrame(benchmark::State& state) {
    IdleFrames(state, "reach Menus/MainMenu/Frame/Play 60s\n");
}
BENCHMARK(BM_IdleMainMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
