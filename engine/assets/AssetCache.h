#pragma once
// Loads content through asset references, asynchronously, and keeps each loaded object while
// anybody holds a load of it. The scene-level AssetLoader service is built on it; capabilities
// that decode files register their kinds in Kinds().
//
//   engine::AssetCache cache;
//   cache.Configure(files, "content.manifest.json");   // manifest optional
//   cache.InitializeAsync();                             // finishes, successfully or not
//   engine::Task<engine::Handle<engine::SpriteRegion>> icon =
//       cache.LoadAsync<engine::SpriteRegion>(info.addressableInstrumentSprite, cts.Token());
//   ...
//   cache.Release(info.addressableInstrumentSprite);     // once per finished load
//
// Counting: each load of a reference counts once from the moment it is asked for; two loads of
// the same reference share one read and one object. A load that fails or is cancelled counts
// no more and holds nothing; a load that finished holds its count until Release. When the count
// falls to 0 the object is freed and handles to it read empty. Releasing a reference whose load
// is still running, down to 0, cancels the loads waiting for it.
//
// Sub-assets ("atlas.json#Violin") are got from their file's object by a getter registered for
// the pair of types; a loaded sub-asset holds one count of its file.
//
// The manifest (optional) is a JSON object {"addresses": {"name": "content/path", ...}}: a
// reference whose path is an address loads the file it names. Loads asked for while the
// manifest is being read start once it has been.
//
// Errors end the load's task: an IoError naming a missing file, a FormatError naming a file that
// cannot be decoded, an ArgumentError for an unknown kind, a bad path or a missing sub-asset, an
// InvalidCastError when the object is not of the type asked for. Main loop only.
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/FileSystem.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine {

class AssetCache {
public:
    AssetCache();
    ~AssetCache(); // loads still running are abandoned: the coroutines waiting for them are destroyed
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    void Configure(FileSystem& files, std::string manifestPath = {});
    bool IsConfigured() const;
    AssetKinds& Kinds();

    // Reads the manifest when one is configured. The task fails (after logging why) when the
    // cache is not configured or the manifest cannot be read or is malformed; its good entries
    // still apply. Calling it again gives the same task.
    Task<> InitializeAsync();
    bool IsInitialized() const; // initialisation has finished, whether it succeeded or not

    // Loads the object of a reference as T. A cancelled token ends the load with
    // OperationCanceledError unless it has already finished.
    template <class T>
    Task<Handle<T>> LoadAsync(const AssetReference& ref, CancellationToken token = {}) {
        static_assert(std::is_base_of_v<Object, T>, "loaded assets are engine objects");
        TaskCompletionSource<Handle<T>> source;
        Task<Handle<T>> task = source.GetTask();
        StartLoad(ref, std::type_index(typeid(T)), &IsA<T>, std::move(token), task.State(),
                  [source](Object* object, std::exception_ptr error) mutable {
                      if (error)
                          source.SetException(std::move(error));
                      else
                          source.SetResult(Handle<T>(dynamic_cast<T*>(object)));
                  });
        return task;
    }
    template <class T>
    Task<Handle<T>> LoadAsync(const AssetReferenceT<T>& ref, CancellationToken token = {}) {
        return LoadAsync<T>(static_cast<const AssetReference&>(ref), std::move(token));
    }
    // Gives back one load of the reference; a warning when it holds none.
    void Release(const AssetReference& ref);

    int ReferenceCount(const AssetReference& ref) const; // loads held or running, 0 when none
    bool IsLoaded(const AssetReference& ref) const;      // its object exists
    int EntryCount() const;                              // references held or loading

    // The key a reference is held under ("path" or "path#name", after addresses), or empty with
    // `error` set when it cannot be loaded at all.
    std::string Resolve(const AssetReference& ref, std::string& error) const;

private:
    using Done = std::function<void(Object*, std::exception_ptr)>;
    template <class T>
    static bool IsA(const Object* object) {
        return dynamic_cast<const T*>(object) != nullptr;
    }
    void StartLoad(const AssetReference& ref, std::type_index type, bool (*isA)(const Object*), CancellationToken token,
                   std::shared_ptr<TaskStateBase> state, Done done);

    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace engine
