#include "engine/scenes/SceneManager.h"

#include "engine/assets/AssetPath.h"
#include "engine/async/TaskWaits.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneBuilder.h"

#include <nlohmann/json.hpp>

namespace engine {

Json ParseJsonOrThrow(const Bytes& bytes, const std::string& file) {
    try {
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& e) {
        // Not only parse_error: a number too large for a double ("1e400") is an out_of_range.
        std::string what = e.what(); // "[json.exception.parse_error.101] parse error at line 1, ..."
        if (auto at = what.find("] "); what.rfind("[json.exception.", 0) == 0 && at != std::string::npos)
            what = what.substr(at + 2);
        throw FormatError(file + ": not valid JSON: " + what);
    }
}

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
    auto normal = AssetPath::Normalise(path);
    return GetWorld().FindScene(normal ? *normal : path);
}

Task<Handle<Scene>> SceneManager::LoadSceneAsync(std::string path, LoadSceneMode mode) {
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
    if (!handle)
        throw InvalidOperationError(*normal + ": the scene was unloaded while it was loading");
    Json document;
    try {
        document = ParseJsonOrThrow(bytes, *normal);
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
        std::vector<Scene*> others;
        for (const auto& s : GetWorld().GetScenes())
            if (s.get() != &scene)
                others.push_back(s.get());
        for (Scene* s : others)
            GetWorld().DestroyScene(s);
    }
    scene.Wake();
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
    return SceneBuilder::Build(document, parent.GetScene(), &parent, ctx);
}

} // namespace engine
