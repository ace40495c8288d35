// What a still screen costs the player's machine: the game's window process against a minimal
// SDL2 program (quad_peer) that draws one textured quad over as many pixels 30 times a
// second, each measured by its own CPU time (user and system) over 20 s of an idle screen at
// 540 x 960, one after the other in the same run:
//
//   BM_IdleWindow/main_menu           the main menu, settled (the background drifts)
//   BM_IdleWindow/quiz                the quiz screen of the violin, settled
//   BM_IdleWindow/main_menu_still     the main menu with "Reduce motion" on
//
// Counters: game_cpu and peer_cpu (per cent of a core), ratio = game / peer. The goals: the
// main menu and the quiz at most 1.2 times the peer; with Reduce motion under 1 % of a core.
//
//   xvfb-run -a -s '-screen 0 540x960x24' build/release/bench/window/bench_window
//
// Start-up is measured before the 20 s (the game waits for a sign on its output, the peer for
// its first frame) and not counted; MELODEX_BENCH_SECONDS shortens the span for a quick look.
#include "common/ChildProcess.h"
#include "engine/prefs/FilePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kSize = "540x960";

std::chrono::milliseconds Span() {
    const char* text = std::getenv("MELODEX_BENCH_SECONDS");
    const double seconds = text ? std::strtod(text, nullptr) : 20.0;
    return std::chrono::milliseconds(static_cast<long long>((seconds >= 1.0 && seconds <= 600.0 ? seconds : 20.0) * 1000));
}

std::filesystem::path Folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("melodex-bench-window-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Per cent of a core the process spends over the span, once `ready` is true; -1 when it failed.
template <class Ready> double IdleCpu(bench::ChildProcess& process, Ready ready, benchmark::State& state) {
    if (!process.IsRunning() || !ready()) {
        state.SkipWithError(("did not start: " + process.Output()).c_str());
        return -1.0;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the last tweens and sounds
    const double before = process.CpuSeconds();
    const auto span = Span();
    std::this_thread::sleep_for(span);
    const double after = process.CpuSeconds();
    if (before < 0.0 || after < 0.0 || !process.IsRunning()) {
        state.SkipWithError("the process ended during the measure");
        return -1.0;
    }
    return 100.0 * (after - before) / std::chrono::duration<double>(span).count();
}

struct Screen {
    const char* script;   // into the screen, then a wait longer than the measure
    const char* sign;     // the line the script prints once the screen is there
    bool reduceMotion;
};

void BM_IdleWindow(benchmark::State& state, Screen screen) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run -a -s '-screen 0 540x960x24'");
        return;
    }
    const std::filesystem::path script = Folder() / "screen.txt";
    const std::filesystem::path prefs = Folder() / "preferences.dat";
    std::filesystem::remove(prefs);
    {
        engine::FilePreferenceStore store(prefs.string());
        store.SetInt("reduceMotion", screen.reduceMotion ? 1 : 0);
        store.Flush();
    }
    std::ofstream(script) << screen.script << "wait " << (Span().count() / 1000 + 30) << "s\n";
    for (auto _ : state) {
        double game = -1.0, peer = -1.0;
        {
            bench::ChildProcess melodex({MELODEX_PROGRAM, "--size", kSize, "--prefs", prefs.string(), "--script",
                                         script.string()});
            game = IdleCpu(melodex, [&] { return melodex.WaitForLine(screen.sign, std::chrono::seconds(90)); }, state);
        }
        if (game < 0.0)
            return;
        {
            bench::ChildProcess quad({MELODEX_PEER_PROGRAM, "--size", kSize, "600"});
            peer = IdleCpu(quad, [&] { return quad.WaitForLine("peer: drawing", std::chrono::seconds(30)); }, state);
        }
        if (peer < 0.0)
            return;
        state.SetIterationTime(2.0 * std::chrono::duration<double>(Span()).count());
        state.counters["game_cpu"] = game;
        state.counters["peer_cpu"] = peer;
        state.counters["ratio"] = peer > 0.0 ? game / peer : 0.0;
    }
}

const Screen kMainMenu{"reach Menus/MainMenu/Frame/Play 60s\n", "Play at ", false};
const Screen kQuiz{"reach Menus/MainMenu/Frame/Play 60s\n"
                   "tap Menus/MainMenu/Frame/Play\n"
                   "tap Menus/Groups/Frame/Tiles/Tile1\n"
                   "reach Menus/Quiz/Frame/Letters/Letter1 60s\n",
                   "Letter1 at ", false};
const Screen kMainMenuStill{"reach Menus/MainMenu/Frame/Play 60s\n", "Play at ", true};

BENCHMARK_CAPTURE(BM_IdleWindow, main_menu, kMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleWindow, quiz, kQuiz)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleWindow, main_menu_still, kMainMenuStill)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
