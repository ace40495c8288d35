#include "GameHost.h"

#include "GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceLocation.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/ar/ArSession.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/scenes/SceneManager.h"

#include <cstdio>

namespace {
std::string ContentFolder(const Options& o) { return o.contentDir.empty() ? MELODEX_DEFAULT_CONTENT_DIR : o.contentDir; }

} // namespace

GameHost::GameHost(Options options) : options_(std::move(options)) {}

GameHost::~GameHost() {
    // The world goes before the stores and files its components use as they are destroyed.
    world_.reset();
}

bool GameHost::Start() {
    RegisterGameTypes();
    auto clock = std::make_unique<engine::HeadlessClock>();
    headlessClock_ = clock.get();
    world_ = std::make_unique<engine::World>(std::move(clock));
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
    for (int i = 0; i < 600 && !first.IsDone(); ++i) {
        headlessClock_->Advance(1.0 / 30.0);
        world_->RunFrame();
    }
    if (!first.IsDone() || first.IsFaulted()) {
        std::fprintf(stderr, "melodex: cannot load the first scene: %s\n",
                     first.IsDone() ? first.State()->ErrorMessage().c_str() : "it took too long");
        if (first.IsDone())
            first.State()->MarkObserved();
        return false;
    }
    return true;
}

void GameHost::RunHeadless() {
    const int frames = options_.frames >= 0 ? options_.frames : 90;
    for (int i = 0; i < frames; ++i) {
        const int rate = world_->GetTime().targetFrameRate;
        headlessClock_->Advance(1.0 / (rate > 0 ? rate : 30));
        world_->RunFrame();
    }
    std::printf("melodex: ran %d frames headless; scenes loaded:", frames);
    for (const auto& s : world_->GetScenes())
        std::printf(" %s", s->GetPath().c_str());
    std::printf("\n");
}

int GameHost::Run() {
    if (!Start())
        return 1;
    RunHeadless();
    return 0;
}
