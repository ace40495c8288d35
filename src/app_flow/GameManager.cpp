#include "app_flow/GameManager.h"

#include "engine/core/World.h"
#include "engine/scenes/AssetLoader.h"

void GameManager::OnCreate() { GetWorld().GetTime().targetFrameRate = kTargetFrameRate; }

void GameManager::OnStart() { engine::StartRoutine(*this, StartUp()); }

engine::Routine GameManager::StartUp() {
    auto& loader = GetWorld().GetService<engine::AssetLoader>();
    engine::Task<> init = loader.InitializeAsync();
    engine::WaitUntil initialised([&loader] { return loader.IsInitialized(); });
    co_await initialised;
    if (init.IsFaulted())
        init.State()->MarkObserved(); // the loader logged why; start-up goes on all the same
    onAppStart.Invoke();
}

void GameManager::LoadGameScene() {
    if (InArMode()) {
        if (ARModeLoader)
            ARModeLoader->Load();
    } else if (normalModeLoader) {
        normalModeLoader->Load();
    }
}

void GameManager::ToggleGameModeScenes() {
    LoadGameScene();
    if (InArMode()) {
        if (normalModeLoader)
            normalModeLoader->Unload();
    } else if (ARModeLoader) {
        ARModeLoader->Unload();
    }
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Field("isInArMode", &GameManager::isInArMode);
    t.Field("normalModeLoader", &GameManager::normalModeLoader);
    t.Field("ARModeLoader", &GameManager::ARModeLoader);
    t.Field("onAppStart", &GameManager::onAppStart);
    t.EntryPoint("LoadGameScene", &GameManager::LoadGameScene);
    t.EntryPoint("ToggleGameModeScenes", &GameManager::ToggleGameModeScenes);
}
