#pragma once
// clang-format off
// Starts the game on a world, the same way for every front-end, test and tool: registers the
// game's stored types and content kinds, points the data assets, the scenes and the asset loader
// at the content, installs the AR provider, the preference store and the picture saver (where the
// capture goes), and asks for the first scene.
//
//   engine::DiskFileSystem disk(world, "content");
//   engine::CheckedFileSystem files(disk);
//   engine::AssetDatabase assets(files);
//   GameStartOptions options;
//   options.prefs = &store;                                  // none: progress for this run only
//   options.pictures = &saver;                               // none: captures kept in memory
//   options.ar = engine::ArProvider::Create("simulated");    // none: the session's own (unsupported)
//   auto first = StartGame(world, files, assets, std::move(options)); // the first scene's load
//
// The caller owns the files, the data assets and the store, and keeps them until the world is
// gone; it runs frames until the first scene's load is done, and says why when it failed.
//
// Not here: windows, GPU and sound devices, the input devices, fonts, the frame loop.
// clang-format on
#include "engine/ar/ArProvider.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"

#include <memory>
#include <optional>

namespace engine {
class AssetDatabase;
class FileSystem;
class PictureSaver;
class PreferenceStore;
class Scene;
class World;
} // namespace engine

// The scene every front-end starts with: it loads the rest.
inline constexpr const char* kFirstScene = "scenes/main.scene.json";

struct GameStartOptions {
    engine::PreferenceStore* prefs = nullptr;  // not owned; none: the defaults, nothing kept
    engine::PictureSaver* pictures = nullptr;  // not owned; none: pictures are kept in memory
    std::unique_ptr<engine::ArProvider> ar;    // none: the session keeps the provider it has
    bool loadFirstScene = true;                // false: the caller loads the scenes it wants
};

// The first scene's load, or nothing when it was not asked for.
std::optional<engine::Task<engine::Handle<engine::Scene>>> StartGame(engine::World& world, engine::FileSystem& files,
                                                                     engine::AssetDatabase& assets,
                                                                     GameStartOptions options = {});
