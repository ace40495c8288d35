/*
 * Runs the start-up from the first scene and decides which of two scene lists is in. OnCreate
 * trims both lists before OnStart begins the start-up routine, which ends in onAppStart. Loading
 * and swapping read the mode variable at each call, so the variable must hold the new mode before
 * ToggleGameModeScenes is called.
 */
#include "src/app_flow/GameManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scenes/AssetLoader.h"

void GameManager::OnCreate() {
    GetWorld().GetTime().targetFrameRate = kTargetFrameRate;
    LeaveOutFirstScene();
}

// The first scene stays loaded for the whole run: a mode list naming it would count as partly
// loaded from the start, and its Load would never load anything.
void GameManager::LeaveOutFirstScene() {
    const std::string& first = GetEntity().GetScene().GetPath();
    if (first.empty())
        return;
    for (SceneReferences::SceneReferenceLoader* list : {normalModeLoader.Get(), ARModeLoader.Get()}) {
        if (!list || !list->LeaveOut(first))
            continue;
        engine::Log::Error(list->Describe() + " lists the first scene '" + first +
                               "', which stays loaded for the whole run; it is left out of the list",
                           this);
    }
}

void GameManager::OnStart() { engine::StartRoutine(*this, StartUp()); }

engine::Routine GameManager::StartUp() {
    auto& loader = GetWorld().GetService<engine::AssetLoader>();
    engine::Task<> init = loader.InitializeAsync();
    // The wait asks the loader's own flag instead of awaiting init, so a failed initialisation
    // does not surface here as an exception and onAppStart still fires.
    engine::WaitUntil initialised([&loader] { return loader.IsInitialized(); });
    co_await initialised;
    if (init.IsFaulted())
        init.State()->MarkObserved(); // the loader logged why; start-up goes on all the same
    onAppStart.Invoke();
}

void GameManager::LoadGameScene() {
    // With no mode variable set, InArMode is false and the normal list is the one loaded.
    if (InArMode()) {
        if (ARModeLoader)
            ARModeLoader->Load();
    } else if (normalModeLoader) {
        normalModeLoader->Load();
    }
}

void GameManager::ToggleGameModeScenes() {
    // Both calls only start their work. Load passes over a list with any scene already in, and
    // Unload one that is not wholly in, so a toggle in the middle of a load leaves that list as it
    // is.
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
