/*
 * Ties the counted asset cache to the scene builder: an instance is a built entity plus one count
 * on its template, recorded together in instances_. Instantiate takes the count by loading the
 * template, reads ahead the files it names, then builds. The count goes back through
 * ReleaseInstance, or through the end-of-frame sweep when the entity was destroyed elsewhere.
 * Because the work suspends between steps, the template and parent pointers are fetched from their
 * handles after the last wait.
 */
#include "engine/scenes/AssetLoader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/StandardAssetKinds.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"

#include <algorithm>

namespace engine {

AssetLoader::AssetLoader(World& world) : WorldService(world) {
    RegisterStandardAssetKinds(cache_.Kinds());
    world.Subscribe(FramePhase::EndOfFrame, this);
}

AssetLoader::~AssetLoader() { GetWorld().Unsubscribe(this); }

void AssetLoader::Configure(FileSystem& files, std::string manifestPath) {
    cache_.Configure(files, std::move(manifestPath));
}

Task<> AssetLoader::InitializeAsync() { return cache_.InitializeAsync(); }

bool AssetLoader::IsInitialized() const { return cache_.IsInitialized(); }

Task<Handle<Entity>> AssetLoader::InstantiateAsync(const AssetReference& templateRef, Entity& parent,
                                                   CancellationToken token) {
    // The parent becomes a handle at the call, since the entity may be destroyed while the
    // template loads and a reference would then dangle.
    return Instantiate(templateRef, Handle<Entity>(&parent), std::move(token));
}

Task<Handle<Entity>> AssetLoader::Instantiate(AssetReference ref, Handle<Entity> parent, CancellationToken token) {
    Handle<ObjectTemplate> loaded = co_await cache_.LoadAsync<ObjectTemplate>(ref, token);
    // The files the template's components name (a model...) are read in the background first, so
    // that building it reads nothing at once (in the browser, a request that holds the page still).
    SceneManager& scenes = GetWorld().GetService<SceneManager>();
    if (const ObjectTemplate* t = loaded.Get(); t && scenes.IsConfigured()) {
        AssetDatabase& assets = scenes.Assets();
        const std::weak_ptr<void> alive = alive_;
        // The list is made once, before the first read, so t is not used after a wait. The token
        // is not checked between reads: a cancelled load finishes them and stops further down.
        for (const std::string& path : assets.UnloadedFilesNamedIn(t->Document())) {
            Bytes bytes;
            bool read = false;
            try {
                bytes = co_await assets.Files().ReadAsync(path);
                read = true;
            } catch (const std::exception&) {
                // not read ahead: building reads it and reports why it cannot be had
            }
            if (alive.expired())
                throw OperationCanceledError(); // the loader is gone, and its count with it
            if (read)
                assets.LoadFromBytes(path, bytes);
        }
    }
    // This load's count is the instance's from here on; every way out but success gives it back.
    ObjectTemplate* made = loaded.Get();
    Entity* host = parent.Get();
    const std::string file = made ? made->GetPath() : ref.Key();
    auto giveBack = [&] { cache_.Release(ref); };
    // Cancellation is tested first, so a cancelled load reports that even when its template or
    // parent has gone too.
    if (token.IsCancellationRequested()) {
        giveBack();
        throw OperationCanceledError();
    }
    if (!made) {
        giveBack();
        throw InvalidOperationError(file + ": the template was released while it was being instantiated");
    }
    if (!host) {
        giveBack();
        throw InvalidOperationError(file + ": cannot instantiate, the parent object no longer exists");
    }
    std::vector<Entity*> roots;
    try {
        roots = GetWorld().GetService<SceneManager>().Instantiate(made->Document(), *host, made->GetPath());
    } catch (...) {
        giveBack();
        throw;
    }
    if (roots.empty()) {
        giveBack();
        throw FormatError(file + ": the template built no object");
    }
    instances_.push_back(Instance{Handle<Entity>(roots.front()), ref});
    co_return Handle<Entity>(roots.front());
}

bool AssetLoader::ReleaseInstance(Handle<Entity> instance) {
    // Matching by id finds the record of an entity that is already destroyed; the release then
    // just gives back the count and returns true. An empty id matches nothing.
    auto it = std::find_if(instances_.begin(), instances_.end(),
                           [&](const Instance& i) { return !instance.Id().IsEmpty() && i.entity.Id() == instance.Id(); });
    if (it == instances_.end()) {
        Entity* e = instance.Get();
        Log::Warning("ReleaseInstance: " + (e ? "'" + e->GetName() + "'" : std::string("the object")) +
                         " was not made by the asset loader (or was released already)",
                     e);
        return false;
    }
    // Both are copied out because erasing ends the record. With the record gone, the end-of-frame
    // sweep cannot give the same count back again.
    AssetReference ref = it->ref;
    Entity* entity = it->entity.Get();
    instances_.erase(it);
    if (entity)
        GetWorld().Destroy(entity);
    cache_.Release(ref);
    return true;
}

void AssetLoader::RunPhase(FramePhase) {
    // The index moves on only past a living entity, because erasing shifts the rest down: with the
    // second of three dead, the third lands at index 1 and is tested next.
    for (std::size_t i = 0; i < instances_.size();) {
        if (instances_[i].entity) {
            ++i;
            continue;
        }
        AssetReference ref = instances_[i].ref;
        instances_.erase(instances_.begin() + static_cast<std::ptrdiff_t>(i));
        cache_.Release(ref);
    }
}

} // namespace engine
