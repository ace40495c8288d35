/*
 * Prepares a world's services in one pass: stored types and content kinds first, then the content
 * sources, then what the front-end supplies, and last the scene load, which relies on all of
 * these.
 */
#include "src/GameStart.h"

#include "src/GameTypes.h"
#include "engine/ar/ArProvider.h"
#include "engine/ar/ArSession.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/pictures/PictureService.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/scenes/SceneManager.h"
#include "engine/uirender/UiAssetKinds.h"

std::optional<engine::Task<engine::Handle<engine::Scene>>> StartGame(engine::World& world, engine::FileSystem& files,
                                                                     engine::AssetDatabase& assets,
                                                                     GameStartOptions options) {
    RegisterGameTypes();
    // The data assets' kinds (the UI's pictures among them), then the same for the asset loader's
    // cache, which decodes what the game asks for in the background.
    RegisterGameAssetKinds(assets.Kinds());
    engine::RegisterUiAssetKinds(assets);
    world.GetService<engine::SceneManager>().Configure(files, assets);
    auto& loader = world.GetService<engine::AssetLoader>();
    loader.Configure(files);
    // The loader's cache has a registry apart from that of the data assets, so a kind registered
    // with only one is unknown to the other.
    RegisterGameAssetKinds(loader.Cache().Kinds());
    // Ownership of the provider moves to the session here, while the store and saver below remain
    // the caller's.
    if (options.ar)
        world.GetService<engine::ArSession>().UseProvider(std::move(options.ar));
    world.GetService<engine::PreferenceService>().SetStore(options.prefs);
    world.GetService<engine::PictureService>().SetSaver(options.pictures);
    if (!options.loadFirstScene)
        return std::nullopt;
    return world.GetService<engine::SceneManager>().LoadSceneAsync(kFirstScene);
}
