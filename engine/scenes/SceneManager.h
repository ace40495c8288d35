#pragma once
// Loads and unloads scenes by content path, asynchronously, single or additive; a world service
// that the program configures with its file system and asset database:
//
//   auto& scenes = world.GetService<engine::SceneManager>();
//   scenes.Configure(files, assets);
//   engine::Task<engine::Handle<engine::Scene>> load = scenes.LoadSceneAsync("scenes/quiz.scene.json");
//
// A scene counts as loaded once its file was read, its entities built and woken; while it loads,
// IsSceneLoaded(path) is false. A single-mode load replaces every other scene once it is built.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FileSystem.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"
#include "engine/reflection/FieldReaders.h"

#include <string>
#include <vector>

namespace engine {

class Entity;
class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager final : public WorldService {
public:
    explicit SceneManager(World& world) : WorldService(world) {}

    void Configure(FileSystem& files, AssetDatabase& assets);
    bool IsConfigured() const { return files_ != nullptr; }
    AssetDatabase& Assets() const;

    // Fails with an IoError or FormatError naming the file when it cannot be read or parsed.
    Task<Handle<Scene>> LoadSceneAsync(std::string path, LoadSceneMode mode = LoadSceneMode::Additive);
    // Fails with an ArgumentError when no such scene is loaded; finishes in the next frame.
    Task<> UnloadSceneAsync(std::string path);
    // Builds a scene from an already parsed document at once (tests, tools, the first scene).
    Scene* LoadSceneNow(const std::string& path, const Json& document, LoadSceneMode mode = LoadSceneMode::Additive);

    bool IsSceneLoaded(const std::string& path) const;
    Scene* FindScene(const std::string& path) const;

    // Builds an object template's entities as children of `parent`; errors name `file`.
    std::vector<Entity*> Instantiate(const Json& document, Entity& parent, const std::string& file);

private:
    Task<Handle<Scene>> LoadScene(std::string path, LoadSceneMode mode);
    void Finish(Scene& scene, const Json& document, LoadSceneMode mode);

    FileSystem* files_ = nullptr;
    AssetDatabase* assets_ = nullptr;
};

} // namespace engine
