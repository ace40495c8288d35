#include "app_flow/SceneReferenceLoader.h"

#include "app_flow/SceneReferenceLoaderUtils.h"
#include "engine/async/TaskWaits.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"

#include <algorithm>

namespace SceneReferences {

engine::SceneManager& SceneReferenceLoader::Scenes() {
    engine::World* world = engine::World::Current();
    if (!world)
        throw engine::InvalidOperationError("scene lists are loaded while the game runs");
    return world->GetService<engine::SceneManager>();
}

void SceneReferenceLoader::Load() {
    engine::SceneManager& scenes = Scenes();
    const bool noneLoaded = std::none_of(sceneReferencesToLoad.begin(), sceneReferencesToLoad.end(),
                                         [&](const SceneReference& r) { return scenes.IsSceneLoaded(r.ScenePath()); });
    if (noneLoaded)
        LoadScenesAsync().Forget();
}

void SceneReferenceLoader::Unload() {
    engine::SceneManager& scenes = Scenes();
    const bool allLoaded = std::all_of(sceneReferencesToLoad.begin(), sceneReferencesToLoad.end(),
                                       [&](const SceneReference& r) { return scenes.IsSceneLoaded(r.ScenePath()); });
    if (allLoaded)
        UnloadScenesAsync(true).Forget();
}

engine::Task<> SceneReferenceLoader::LoadScenesAsync() {
    engine::SceneManager& scenes = Scenes();
    const SceneReference* first = sceneReferencesToLoad.empty() ? nullptr : &sceneReferencesToLoad.front();
    const bool additive = loadAdditively;
    auto tasks = SceneReferenceLoaderUtils::SceneReferencesToTasks(
        &sceneReferencesToLoad, [&](const SceneReference& r) {
            const auto mode = (!additive && &r == first) ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive;
            return SceneReferenceLoaderUtils::OperationToTask(scenes.LoadSceneAsync(r.ScenePath(), mode));
        });
    engine::Handle<SceneReferenceLoader> self(this);
    co_await engine::WhenAll(std::move(tasks));
    co_await engine::DelayFrames(3);
    if (self)
        onLoaded.Invoke();
}

engine::Task<> SceneReferenceLoader::UnloadScenesAsync(bool callUnloadCallback) {
    engine::SceneManager& scenes = Scenes();
    auto tasks = SceneReferenceLoaderUtils::SceneReferencesToTasks(&sceneReferencesToLoad, [&](const SceneReference& r) {
        return SceneReferenceLoaderUtils::OperationToTask(scenes.UnloadSceneAsync(r.ScenePath()));
    });
    engine::Handle<SceneReferenceLoader> self(this);
    co_await engine::WhenAll(std::move(tasks));
    if (self && callUnloadCallback)
        onUnloaded.Invoke();
}

void SceneReferenceLoader::Reflect(engine::TypeBuilder<SceneReferenceLoader>& t) {
    t.Field("sceneReferencesToLoad", &SceneReferenceLoader::sceneReferencesToLoad);
    t.Field("loadAdditively", &SceneReferenceLoader::loadAdditively);
    t.Field("onLoaded", &SceneReferenceLoader::onLoaded);
    t.Field("onUnloaded", &SceneReferenceLoader::onUnloaded);
    t.EntryPoint("Load", &SceneReferenceLoader::Load);
    t.EntryPoint("Unload", &SceneReferenceLoader::Unload);
}

} // namespace SceneReferences
