#pragma once
// The platform's asynchronous asset loader: resolves asset references to loaded objects (sound
// clips, sprites of atlases, textures, object templates...), instantiates object templates under
// a parent, and takes loads and instances back. A world service:
//
//   auto& loader = world.GetService<engine::AssetLoader>();
//   loader.Configure(files);                                  // once, with the program's file system
//   loader.InitializeAsync();                                 // start-up; finishes even when it fails
//
//   auto icon = co_await loader.LoadAsync(info.addressableInstrumentSprite, cts.Token());
//   loader.Release(info.addressableInstrumentSprite);         // once per finished load
//
//   engine::Handle<engine::Entity> model = co_await loader.InstantiateAsync(info.addressableInstrumentModel, anchor);
//   loader.ReleaseInstance(model);                            // destroys it
//
// Kinds: the loader registers the engine's own (StandardAssetKinds.h: object templates, sprite
// atlases, PNG textures); other capabilities add theirs with RegisterKind / RegisterSubAsset.
// Counting, sub-assets, the manifest and the errors are those of AssetCache. An instance holds
// one count of its template until it is released, or until it is destroyed some other way (the
// count is then given back at the end of that frame). Before building an instance, it reads the
// files that the template's components name (a ModelInstance's model) in the background, so that
// building reads nothing at once.
//
// Tests pair it with HeadlessFileSystem, whose reads finish one by one when the test says.
//
// It lives in engine/scenes because building instances needs the scene builder; the loading
// itself (AssetCache) is in engine/assets, so that decoding capabilities need not see scenes.
// It does not retry failed loads, evict on memory pressure or reload changed files.
#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/FileSystem.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Entity;

class AssetLoader final : public WorldService {
public:
    explicit AssetLoader(World& world);
    ~AssetLoader() override;

    void Configure(FileSystem& files, std::string manifestPath = {}); // manifest: see AssetCache
    Task<> InitializeAsync();          // fails (after logging why) when the manifest cannot be had
    bool IsInitialized() const;        // initialisation finished, successfully or not

    template <class T, class F>
    void RegisterKind(std::string suffix, F decoder) { // decoder(bytes, path) -> std::shared_ptr<T>
        cache_.Kinds().Register<T>(std::move(suffix), std::move(decoder));
    }
    template <class Main, class Sub, class F>
    void RegisterSubAsset(F getter) { // getter(std::shared_ptr<Main>, name) -> std::shared_ptr<Sub>
        cache_.Kinds().RegisterSubAsset<Main, Sub>(std::move(getter));
    }

    template <class T>
    Task<Handle<T>> LoadAsync(const AssetReference& ref, CancellationToken token = {}) {
        return cache_.LoadAsync<T>(ref, std::move(token));
    }
    template <class T>
    Task<Handle<T>> LoadAsync(const AssetReferenceT<T>& ref, CancellationToken token = {}) {
        return cache_.LoadAsync<T>(ref, std::move(token));
    }
    void Release(const AssetReference& ref) { cache_.Release(ref); }
    int ReferenceCount(const AssetReference& ref) const { return cache_.ReferenceCount(ref); }

    // Builds the template's root entity as the last child of `parent`, keeping the template's
    // local placement; its components' hooks run once the whole instance is built (when the
    // parent is active). Fails like a load, and with an InvalidOperationError when the parent is
    // gone by the time the template has loaded.
    Task<Handle<Entity>> InstantiateAsync(const AssetReference& templateRef, Entity& parent, CancellationToken token = {});
    // Destroys an instance made here and gives back its template's count; false (with a warning)
    // for an object the loader did not make or has already released.
    bool ReleaseInstance(Handle<Entity> instance);
    int InstanceCount() const { return static_cast<int>(instances_.size()); }

    AssetCache& Cache() { return cache_; }
    const AssetCache& Cache() const { return cache_; }

    void RunPhase(FramePhase phase) override; // end of frame: instances destroyed elsewhere give back their counts

private:
    struct Instance {
        Handle<Entity> entity;
        AssetReference ref;
    };
    Task<Handle<Entity>> Instantiate(AssetReference ref, Handle<Entity> parent, CancellationToken token);

    std::vector<Instance> instances_;
    std::shared_ptr<void> alive_ = std::make_shared<int>(0); // read-aheads outliving the loader see it gone
    AssetCache cache_; // declared last, so destroyed first: abandoning its loads ends coroutines using the rest
};

} // namespace engine
