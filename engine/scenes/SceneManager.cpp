/*
 * Takes a scene from file to running: an empty, sleeping scene is created, its file is read and
 * parsed, and Finish builds the entities, removes other scenes in single mode and wakes it.
 * LoadSceneNow enters at Finish with a document already parsed. The new scene is in the world
 * during the read, so it can be found and unloaded before it is ready.
 */
#include "engine/scenes/SceneManager.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentJson.h"
#include "engine/async/TaskWaits.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneBuilder.h"

#include <nlohmann/json.hpp>

namespace engine {

// Both pointers are borrowed and set together, so IsConfigured, which tests only files_, also
// tells that Assets will not throw.
void SceneManager::Configure(FileSystem& files, AssetDatabase& assets) {
    files_ = &files;
    assets_ = &assets;
}

AssetDatabase& SceneManager::Assets() const {
    if (!assets_)
        throw InvalidOperationError("the scene manager has no asset database yet");
    return *assets_;
}

bool SceneManager::IsSceneLoaded(const std::string& path) const {
    const Scene* s = FindScene(path);
    return s && s->IsLoaded();
}

Scene* SceneManager::FindScene(const std::string& path) const {
    // A path that cannot be normalised is looked up as given, matching how LoadSceneNow names its
    // scene.
    auto normal = AssetPath::Normalise(path);
    return GetWorld().FindScene(normal ? *normal : path);
}

Task<Handle<Scene>> SceneManager::LoadSceneAsync(std::string path, LoadSceneMode mode) {
    // This function is not a coroutine, so an unconfigured manager throws at the call itself, not
    // through the task.
    if (!files_)
        throw InvalidOperationError("the scene manager was not configured");
    return LoadScene(std::move(path), mode);
}

Task<Handle<Scene>> SceneManager::LoadScene(std::string path, LoadSceneMode mode) {
    auto normal = AssetPath::Normalise(path);
    if (!normal)
        throw ArgumentError("'" + path + "' is not a scene path inside the content folder");
    World& world = GetWorld();
    Scene* scene = world.CreateScene(AssetPath::Stem(*normal), *normal, /*awake=*/false);
    scene->SetLoaded(false);
    Handle<Scene> handle(scene);
    Bytes bytes;
    try {
        bytes = co_await files_->ReadAsync(*normal);
    } catch (...) {
        if (handle)
            world.DestroyScene(handle.Get());
        throw;
    }
    // The scene may have been destroyed during the read, for instance by UnloadSceneAsync. There
    // is no further wait below, so the handle is not tested again.
    if (!handle)
        throw InvalidOperationError(*normal + ": the scene was unloaded while it was loading");
    Json document;
    try {
        document = ParseJsonFile(bytes, *normal);
    } catch (...) {
        world.DestroyScene(handle.Get());
        throw;
    }
    Finish(*handle.Get(), document, mode);
    co_return handle;
}

Scene* SceneManager::LoadSceneNow(const std::string& path, const Json& document, LoadSceneMode mode) {
    auto normal = AssetPath::Normalise(path);
    Scene* scene = GetWorld().CreateScene(AssetPath::Stem(normal ? *normal : path), normal ? *normal : path, false);
    Finish(*scene, document, mode);
    return scene;
}

void SceneManager::Finish(Scene& scene, const Json& document, LoadSceneMode mode) {
    LoadContext ctx(scene.GetPath(), assets_);
    SceneBuilder::Build(document, scene, nullptr, ctx);
    if (mode == LoadSceneMode::Single) {
        // The others are gathered first, because destroying scenes while walking the world's list
        // would change it underfoot. The old scenes go only after the build, so a file that fails
        // to read or parse leaves them in place.
        std::vector<Scene*> others;
        for (const auto& s : GetWorld().GetScenes())
            if (s.get() != &scene)
                others.push_back(s.get());
        for (Scene* s : others)
            GetWorld().DestroyScene(s);
    }
    scene.Wake();
    // Set after waking, so during an asynchronous load IsSceneLoaded stays false while the scene
    // wakes.
    scene.SetLoaded(true);
}

Task<> SceneManager::UnloadSceneAsync(std::string path) {
    Scene* scene = FindScene(path);
    if (!scene)
        throw ArgumentError("cannot unload '" + path + "': no such scene is loaded");
    GetWorld().DestroyScene(scene);
    co_await Yield();
}

std::vector<Entity*> SceneManager::Instantiate(const Json& document, Entity& parent, const std::string& file) {
    LoadContext ctx(file, assets_);
    // The parent's scene decides the timing: if it is awake, the new roots stay inactive until the
    // whole template is built.
    return SceneBuilder::Build(document, parent.GetScene(), &parent, ctx);
}

} // namespace engine
