#pragma once
// One list of scenes, loaded or unloaded as a whole, asynchronously; fires a signal when done.
// Whether the list counts as loaded is read from the scene manager each time.
#include "app_flow/SceneReference.h"
#include "engine/async/Task.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"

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

    static void Reflect(engine::TypeBuilder<SceneReferenceLoader>& t);

private:
    engine::Task<> LoadScenesAsync();
    engine::Task<> UnloadScenesAsync(bool callUnloadCallback);
    static engine::SceneManager& Scenes();
};

} // namespace SceneReferences
