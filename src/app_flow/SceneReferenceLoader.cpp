/*
 * Loads and unloads a list of scenes as one unit and raises a signal at the end. The list is
 * cleaned first: OnAfterLoad drops repeats, and LeaveOut can take out one more scene before the
 * first Load. Load and Unload ask the scene manager for the present state and start a coroutine
 * only when the whole list is in the opposite state. The coroutine makes one task per scene, waits
 * for them all together, and then signals if the asset still exists.
 */
#include "src/app_flow/SceneReferenceLoader.h"

#include "src/app_flow/SceneReferenceLoaderUtils.h"
#include "engine/assets/AssetPath.h"
#include "engine/async/TaskWaits.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"

#include <algorithm>
#include <unordered_set>

namespace SceneReferences {
namespace {
// Two mentions of one scene compare equal however they are spelled ("scenes/./a" and "scenes/a").
std::string Normal(const std::string& path) {
    auto normal = engine::AssetPath::Normalise(path);
    // A path that cannot be normalised is compared just as it is written.
    return normal ? *normal : path;
}
} // namespace

std::string SceneReferenceLoader::Describe() const {
    std::string text = "Scene list '" + GetName() + "'";
    if (!GetPath().empty())
        text += " (" + GetPath() + ")";
    return text;
}

void SceneReferenceLoader::OnAfterLoad() {
    std::unordered_set<std::string> seen;
    std::unordered_set<std::string> reported;
    std::vector<SceneReference> kept;
    // The first mention keeps its place in the order. For "scenes/a", "scenes/./a", "scenes/a" the
    // list ends as the first entry alone, with one error, because the third mention is already in
    // reported.
    for (SceneReference& reference : sceneReferencesToLoad) {
        const std::string normal = Normal(reference.ScenePath());
        if (seen.insert(normal).second) {
            kept.push_back(std::move(reference));
            continue;
        }
        // Loaded twice it would stand twice on the screen (two quiz screens over each other).
        if (reported.insert(normal).second) {
            engine::Log::Error(Describe() + " lists the scene '" + reference.ScenePath() +
                                   "' more than once; it is loaded once",
                               this);
        }
    }
    sceneReferencesToLoad = std::move(kept);
}

bool SceneReferenceLoader::LeaveOut(std::string_view scenePath) {
    const std::string normal = Normal(std::string(scenePath));
    // The size before and after tells whether anything went, however many mentions were erased.
    const auto before = sceneReferencesToLoad.size();
    std::erase_if(sceneReferencesToLoad,
                  [&](const SceneReference& r) { return Normal(r.ScenePath()) == normal; });
    return sceneReferencesToLoad.size() != before;
}


engine::SceneManager& SceneReferenceLoader::Scenes() {
    // Looked up at each call, since the asset outlives no particular world by itself; with no
    // world running, Load and Unload throw before any scene is touched.
    engine::World* world = engine::World::Current();
    if (!world)
        throw engine::InvalidOperationError("scene lists are loaded while the game runs");
    return world->GetService<engine::SceneManager>();
}

void SceneReferenceLoader::Load() {
    engine::SceneManager& scenes = Scenes();
    // One scene already in is enough to hold the load back, so a scene is not loaded a second
    // time. An empty list passes this test.
    const bool noneLoaded = std::none_of(sceneReferencesToLoad.begin(), sceneReferencesToLoad.end(),
                                         [&](const SceneReference& r) { return scenes.IsSceneLoaded(r.ScenePath()); });
    if (noneLoaded)
        LoadScenesAsync().Forget();
}

void SceneReferenceLoader::Unload() {
    engine::SceneManager& scenes = Scenes();
    // A list that is only partly in, such as one still loading, is left alone. An empty list
    // passes here too.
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
            // Comparing addresses works because the conversion passes the vector's own elements.
            // With loadAdditively false, a list of a, b, c loads a as Single and b and c as
            // Additive; a second Single would replace a.
            const auto mode = (!additive && &r == first) ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive;
            return SceneReferenceLoaderUtils::OperationToTask(scenes.LoadSceneAsync(r.ScenePath(), mode));
        });
    // The asset may be gone by the time the waits end, so the handle is taken before them and
    // checked before the signal is touched.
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
