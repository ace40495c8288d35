#include "GameHost.h"

#include "GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceLocation.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/ar/ArSession.h"
#include "engine/audio/AudioDeviceFactory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/scenes/SceneManager.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {
std::atomic<bool> g_stop{false};
extern "C" void RequestStop(int) { g_stop = true; }

std::string ContentFolder(const Options& o) { return o.contentDir.empty() ? MELODEX_DEFAULT_CONTENT_DIR : o.contentDir; }

} // namespace

GameHost::GameHost(Options options) : options_(std::move(options)) {}

GameHost::~GameHost() {
    // The world goes before the stores and files its components use as they are destroyed.
    world_.reset();
}

bool GameHost::Start() {
    RegisterGameTypes();
    if (options_.headless) {
        auto clock = std::make_unique<engine::HeadlessClock>();
        headlessClock_ = clock.get();
        world_ = std::make_unique<engine::World>(std::move(clock));
    } else {
        world_ = std::make_unique<engine::World>(std::make_unique<engine::SteadyClock>());
        // Music and sounds through the sound card; a machine without one falls back, with a warning.
        world_->GetService<engine::AudioSystem>().SetDevice(engine::AudioDeviceFactory::Open());
    }
    files_ = std::make_unique<engine::DiskFileSystem>(*world_, ContentFolder(options_));
    assets_ = std::make_unique<engine::AssetDatabase>(*files_);
    RegisterGameAssetKinds(assets_->Kinds());
    world_->GetService<engine::SceneManager>().Configure(*files_, *assets_);
    auto& loader = world_->GetService<engine::AssetLoader>();
    loader.Configure(*files_);
    RegisterGameAssetKinds(loader.Cache().Kinds());
    world_->GetService<engine::ArSession>().UseProvider(options_.ar);

    const std::string prefsPath = engine::PreferenceLocation::Resolve(options_.prefsFile);
    if (!prefsPath.empty()) {
        prefs_ = std::make_unique<engine::FilePreferenceStore>(prefsPath);
        world_->GetService<engine::PreferenceService>().SetStore(prefs_.get());
    } else {
        engine::Log::Warning("no folder for preferences was found: progress is kept for this run only");
    }

    auto first = world_->GetService<engine::SceneManager>().LoadSceneAsync(kFirstScene);
    for (int i = 0; i < 600 && !first.IsDone(); ++i)
        Step();
    if (!first.IsDone() || first.IsFaulted()) {
        std::fprintf(stderr, "melodex: cannot load the first scene: %s\n",
                     first.IsDone() ? first.State()->ErrorMessage().c_str() : "it took too long");
        if (first.IsDone())
            first.State()->MarkObserved();
        return false;
    }
    return true;
}

void GameHost::Step() {
    const int rate = world_->GetTime().targetFrameRate;
    const double frameTime = 1.0 / (rate > 0 ? rate : 30);
    if (headlessClock_) {
        headlessClock_->Advance(frameTime);
        world_->RunFrame();
        return;
    }
    // Paced to the target frame rate in real time.
    using clock = std::chrono::steady_clock;
    static clock::time_point next = clock::now();
    next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(frameTime));
    const auto now = clock::now();
    if (next > now)
        std::this_thread::sleep_until(next);
    else
        next = now;
    world_->RunFrame();
}

void GameHost::RunHeadless() {
    const int frames = options_.frames >= 0 ? options_.frames : 90;
    for (int i = 0; i < frames; ++i)
        Step();
    std::printf("melodex: ran %d frames headless; scenes loaded:", frames);
    for (const auto& s : world_->GetScenes())
        std::printf(" %s", s->GetPath().c_str());
    std::printf("\n");
}

void GameHost::RunRealTime() {
    // There is no window yet: the game runs in real time (music included) until it is stopped.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::printf("melodex: running in real time without a window (Ctrl-C stops)\n");
    std::fflush(stdout);
    for (int i = 0; !g_stop && (options_.frames < 0 || i < options_.frames); ++i)
        Step();
    std::printf("melodex: stopped after %lld frames\n", static_cast<long long>(world_->GetTime().frameCount));
}

int GameHost::Run() {
    if (!Start())
        return 1;
    if (options_.headless)
        RunHeadless();
    else
        RunRealTime();
    return 0;
}
