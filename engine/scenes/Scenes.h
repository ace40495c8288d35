#pragma once
// clang-format off
// engine/scenes: scene files made into scenes, and object templates made into instances:
//
//   SceneBuilder   entities, transforms and components from a scene or template document; the
//                  document's local ids connect them, data assets are found by path
//   SceneManager   a world service: loads scenes by content path, single (replacing every other
//                  scene once the new one is built) or additive, and unloads them
//   AssetLoader    a world service: the AssetCache's counted loads, plus InstantiateAsync /
//                  ReleaseInstance for object templates under a parent
//
//   auto& scenes = world.GetService<engine::SceneManager>();
//   scenes.Configure(files, assets);                            // engine/assets' FileSystem, AssetDatabase
//   engine::Handle<engine::Scene> menu =
//       co_await scenes.LoadSceneAsync("scenes/menu.scene.json", engine::LoadSceneMode::Single);
//   co_await scenes.UnloadSceneAsync("scenes/menu.scene.json");
//
//   auto& loader = world.GetService<engine::AssetLoader>();
//   loader.Configure(files);                                    // the standard kinds come built in
//   loader.InitializeAsync();
//   engine::AssetReference horn{"models/horn.template.json"};
//   engine::Handle<engine::Entity> model = co_await loader.InstantiateAsync(horn, *anchor, cts.Token());
//   loader.ReleaseInstance(model);                              // destroys it, gives back its count
//
// A scene counts as loaded once its file was read and its entities built and woken: their hooks
// run in the order the objects were made, after every reference between them is resolved.
// Unknown types, unknown fields and bad values are logged (file, object, field) and skipped; the
// rest of the file still loads. Entities nested past SceneBuilder::kMaxDepth are skipped, and a
// document of more than SceneBuilder::kMaxEntities builds none (one error each). A file that
// cannot be read or parsed fails the load's task with an IoError or FormatError naming it. Main loop only (the reads may run on engine/assets' reader).
//
// Depends on engine/assets (files, data assets, the cache), engine/reflection (types and field
// readers), engine/async (tasks) and engine/core. Does not: save scenes, fade or transition
// between them, load part of a scene, nest templates inside templates or override their fields,
// retry failed loads, or reload changed files.
// clang-format on
#include "engine/scenes/AssetLoader.h"
#include "engine/scenes/SceneBuilder.h"
#include "engine/scenes/SceneManager.h"
