#pragma once
// One list of scenes, loaded or unloaded as a whole, asynchronously; fires a signal when done.
// Whether the list counts as loaded is read from the scene manager each time. A scene listed twice
// is one error when the list is loaded from its file, and the list keeps its first mention only.
#include "src/app_flow/SceneReference.h"
#include "engine/async/Task.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneManager;
}

namespace SceneReferences {

class SceneReferenceLoader : public engine::DataAsset {
public:
    std::vector<SceneReference> sceneReferencesToLoad;
    bool loadAdditively = true; // false: the first scene replaces every loaded scene
    engine::Signal<> onLoaded;
    engine::Signal<> onUnloaded;

    void Load();   // when no scene of the list is loaded: starts loading them all
    void Unload(); // when every scene of the list is loaded: starts unloading them all

    void OnAfterLoad() override; // repeats: one error each, naming the list and the scene; dropped
    // Takes a scene out of the list (every mention of it); false when the list does not name it.
    bool LeaveOut(std::string_view scenePath);
    std::string Describe() const; // "Scene list 'NormalMode' (scene_lists/NormalMode.asset.json)"

    static void Reflect(engine::TypeBuilder<SceneReferenceLoader>& t);

private:
    engine::Task<> LoadScenesAsync();
    engine::Task<> UnloadScenesAsync(bool callUnloadCallback);
    static engine::SceneManager& Scenes();
};

} // namespace SceneReferences
