/*
 * Turns asset references into shared, counted objects. A load becomes a Request, which joins the
 * Entry held under its resolved key or creates one; a new entry reads and decodes its file, or for
 * a sub-asset first loads the file through a request of the cache's own. When the entry is loaded
 * its waiting requests are delivered, and their counts stay until Release. Failure, cancellation
 * and release meet in Drop, which forgets the entry and ends what still waits on it. Loads asked
 * for while the manifest is being read are deferred until its addresses are known. Asynchronous
 * callbacks hold the Impl weakly, so they may fire after the cache is gone.
 */
#include "engine/assets/AssetCache.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/ContentJson.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Entry;

// One call of LoadAsync (or the cache's own load of a sub-asset's file).
struct Request {
    AssetReference ref;
    std::type_index type = std::type_index(typeid(Object));
    bool (*isA)(const Object*) = nullptr;
    std::shared_ptr<TaskStateBase> state; // the caller's task; empty for the cache's own loads
    std::function<void(Object*, std::exception_ptr)> done;
    bool resolved = false; // the reference is already a key: no address look-up
    bool finished = false;
    std::shared_ptr<Entry> entry; // while it counts on one
};

// One reference being loaded or held, shared by every load of it.
struct Entry {
    std::string key, path, sub;
    std::type_index type = std::type_index(typeid(Object)); // what the kind makes (or the sub-asset asked for)
    AssetDecoder decode;
    // Counts the loads waiting and those finished but not yet released. On a file it also includes
    // the sub-assets that are loading or holding it.
    int count = 0;
    bool loaded = false;
    // Set once by Drop and never cleared. A read that ends later sees it and leaves the entry
    // alone.
    bool dropped = false;
    std::shared_ptr<Object> object;
    std::vector<std::shared_ptr<Request>> waiting;
    std::shared_ptr<Request> fileLoad;   // a sub-asset's load of its file, while it runs
    std::shared_ptr<Entry> fileEntry;    // the file a loaded sub-asset holds one count of
};

// The type test for a sub-asset's file: whatever the file decodes to is accepted here, and
// FileLoaded then decides by looking for a getter for that type.
bool IsAnything(const Object*) { return true; }

template <class E>
std::exception_ptr Err(E error) {
    return std::make_exception_ptr(std::move(error));
}

// The decoder's error as it is when it names the file, prefixed with the file otherwise.
std::exception_ptr NamingTheFile(const std::string& path) {
    // Rethrows the exception being handled, so this may only be called from inside a catch block;
    // elsewhere the bare throw would end the program. With path "a.png", an error saying "bad
    // header" becomes a FormatError "a.png: bad header", while one already containing "a.png"
    // keeps its own type.
    try {
        throw;
    } catch (const std::exception& e) {
        if (std::string_view(e.what()).find(path) != std::string_view::npos)
            return std::current_exception();
        return Err(FormatError(path + ": " + e.what()));
    } catch (...) {
        return Err(FormatError(path + ": cannot be decoded"));
    }
}

} // namespace

struct AssetCache::Impl : std::enable_shared_from_this<Impl> {
    enum class InitState { NotStarted, Running, Finished };

    FileSystem* files = nullptr;
    std::string manifestPath;
    AssetKinds kinds;
    std::unordered_map<std::string, std::shared_ptr<Entry>> entries;
    std::unordered_map<std::string, std::string> addresses;
    std::vector<std::shared_ptr<Request>> deferred; // asked for while the manifest is read
    InitState init = InitState::NotStarted;
    Task<> initTask;
    TaskCompletionSource<> initSource;
    bool closing = false;

    struct Key {
        std::string key, path, sub;
    };

    // Builds the key under which a reference is held, leaving out untouched on failure. With the
    // address "icons" standing for "ui/atlas.json", the reference "icons#Violin" gets the key
    // "ui/atlas.json#Violin", the same as if the path had been written out.
    bool ResolveKey(const AssetReference& ref, bool useAddresses, Key& out, std::string& error) const {
        if (ref.IsEmpty()) {
            error = "an empty asset reference cannot be loaded";
            return false;
        }
        auto normal = AssetPath::Normalise(ref.Path());
        if (!normal) {
            error = "'" + ref.Key() + "' is not a path inside the content folder";
            return false;
        }
        if (ref.HasSubAsset() && ref.SubAsset().empty()) {
            error = "'" + ref.Key() + "' names no sub-asset after '#'";
            return false;
        }
        out.path = *normal;
        // Addresses are looked up once and by normalised name, so an address that leads to another
        // address is not followed further.
        if (useAddresses)
            if (auto it = addresses.find(out.path); it != addresses.end())
                out.path = it->second;
        out.sub = std::string(ref.SubAsset());
        out.key = ref.HasSubAsset() ? out.path + "#" + out.sub : out.path;
        return true;
    }

    void Start(const std::shared_ptr<Request>& request, const CancellationToken& token) {
        // A token cancelled beforehand ends the load before it touches an entry, so there is no
        // count to give back.
        if (token.IsCancellationRequested()) {
            Finish(request, nullptr, Err(OperationCanceledError()));
            return;
        }
        // Registered before the request can be deferred, so that cancelling also reaches loads
        // still waiting for the manifest. The weak pointers keep a long-lived token from holding
        // on to the request or the cache.
        if (token.CanBeCanceled())
            token.Register([weak = weak_from_this(), r = std::weak_ptr<Request>(request)] {
                auto self = weak.lock();
                auto req = r.lock();
                if (self && req)
                    self->Cancel(req);
            });
        // Resolving now would miss the addresses and could hold the load under the wrong key.
        // Loads asked for before initialisation has started are not deferred; they resolve without
        // addresses.
        if (init == InitState::Running && !request->resolved) {
            deferred.push_back(request);
            return;
        }
        Begin(request);
    }

    void Begin(const std::shared_ptr<Request>& request) {
        // ManifestRead takes the deferred list away before starting its loads, so one cancelled by
        // an earlier load's callback can no longer be removed from it; the finished flag stops it
        // here.
        if (request->finished || closing)
            return;
        if (!files) {
            Finish(request, nullptr,
                   Err(InvalidOperationError("the asset loader has no file system: configure it before loading")));
            return;
        }
        Key k;
        std::string error;
        if (!ResolveKey(request->ref, !request->resolved, k, error)) {
            Finish(request, nullptr, Err(ArgumentError(error)));
            return;
        }
        // A second load of the same key starts no read. If the object is already there, the
        // request is delivered, and its callback runs, before this call returns.
        if (auto it = entries.find(k.key); it != entries.end()) {
            std::shared_ptr<Entry> entry = it->second;
            ++entry->count;
            request->entry = entry;
            if (entry->loaded)
                Deliver(request);
            else
                entry->waiting.push_back(request);
            return;
        }
        auto entry = std::make_shared<Entry>();
        entry->key = k.key;
        entry->path = k.path;
        entry->sub = k.sub;
        if (!k.sub.empty()) {
            // The first load of a sub-asset decides the type its getter is looked up for. Later
            // loads of the same key are only tested against the object that getter made.
            entry->type = request->type;
            Hold(entry, request);
            auto file = std::make_shared<Request>();
            file->ref = AssetReference(k.path);
            file->isA = &IsAnything;
            file->resolved = true;
            // The entry owns this request through fileLoad, so a strong pointer back to the entry
            // would keep both alive for good.
            file->done = [weak = weak_from_this(), e = std::weak_ptr<Entry>(entry)](Object* object, std::exception_ptr err) {
                auto self = weak.lock();
                auto sub = e.lock();
                if (self && sub)
                    self->FileLoaded(sub, object, std::move(err));
            };
            // Must be set before Begin: if the file is already loaded, FileLoaded runs inside that
            // call and clears it, and setting it afterwards would leave a finished load behind.
            entry->fileLoad = file;
            Begin(file);
            return;
        }
        const AssetKind* kind = kinds.FindForPath(k.path);
        if (!kind) {
            Finish(request, nullptr,
                   Err(ArgumentError(k.path + ": no asset kind is registered for this kind of file (known: " +
                                     kinds.KnownSuffixes() + ")")));
            return;
        }
        entry->type = kind->type;
        entry->decode = kind->decode;
        // Held before the read starts, so that an exception from ReadAsync can be passed to the
        // waiting request through FailEntry.
        Hold(entry, request);
        Task<Bytes> read;
        try {
            read = files->ReadAsync(k.path);
        } catch (...) {
            FailEntry(entry, NamingTheFile(k.path));
            return;
        }
        // Kept as a raw pointer because the callback is handed to this very state; an owning
        // pointer in it could make the state keep itself alive.
        TaskState<Bytes>* state = read.State().get();
        read.State()->AddCallback([weak = weak_from_this(), entry, state] {
            state->MarkObserved(); // its error goes to the loads
            if (auto self = weak.lock())
                self->Read(entry, *state);
        });
    }

    // Expects that no entry has this key, since it would replace it in the map; Begin has just
    // looked. The count starts at 1 for the request given.
    void Hold(const std::shared_ptr<Entry>& entry, const std::shared_ptr<Request>& request) {
        entry->count = 1;
        entry->waiting.push_back(request);
        request->entry = entry;
        entries[entry->key] = entry;
    }

    void Read(const std::shared_ptr<Entry>& entry, TaskState<Bytes>& read) {
        // Everyone may have let go while the read ran. A newer load of the same key then has its
        // own entry and its own read, so these bytes are discarded.
        if (entry->dropped || closing)
            return;
        if (read.IsFaulted()) {
            FailEntry(entry, read.Error());
            return;
        }
        std::shared_ptr<Object> object;
        try {
            object = entry->decode(read.Value(), entry->path);
            if (!object)
                throw FormatError(entry->path + ": the decoder gave no object");
        } catch (...) {
            FailEntry(entry, NamingTheFile(entry->path));
            return;
        }
        // Only an empty path is filled in, so one set by the decoder stays.
        if (auto* asset = dynamic_cast<DataAsset*>(object.get()); asset && asset->GetPath().empty())
            asset->SetPath(entry->path);
        Loaded(entry, std::move(object));
    }

    // Ends the file load of a sub-asset. A file that loaded brings one count with it, which passes
    // to the sub-asset; Finish has already cut the request's link to the file's entry, so the
    // entry is found again by path.
    void FileLoaded(const std::shared_ptr<Entry>& sub, Object* file, std::exception_ptr error) {
        sub->fileLoad.reset();
        auto fileEntry = file ? entries.find(sub->path) : entries.end();
        // The sub-asset is no longer wanted, so a count that came with a loaded file is returned.
        // With an error there is none to return here.
        if (sub->dropped) {
            if (fileEntry != entries.end())
                Decrement(fileEntry->second);
            return;
        }
        if (error) {
            FailEntry(sub, std::move(error));
            return;
        }
        if (fileEntry == entries.end()) {
            FailEntry(sub, Err(InvalidOperationError(sub->key + ": its file was released while it loaded")));
            return;
        }
        // Stored before the steps below can fail, so that Drop gives the file's count back when
        // there is no getter or no such sub-asset.
        sub->fileEntry = fileEntry->second;
        const SubAssetGetter* get = kinds.FindSubAsset(sub->fileEntry->type, sub->type);
        if (!get) {
            FailEntry(sub, Err(ArgumentError(sub->key + ": a " + AssetTypeName(sub->fileEntry->type) +
                                             " has no sub-assets of type " + AssetTypeName(sub->type))));
            return;
        }
        std::shared_ptr<Object> object;
        try {
            object = (*get)(sub->fileEntry->object, sub->sub);
            if (!object)
                throw ArgumentError(sub->path + ": no sub-asset '" + sub->sub + "'");
        } catch (...) {
            FailEntry(sub, NamingTheFile(sub->path));
            return;
        }
        Loaded(sub, std::move(object));
    }

    void Loaded(const std::shared_ptr<Entry>& entry, std::shared_ptr<Object> object) {
        entry->object = std::move(object);
        // Set before the callbacks run: a load of the same reference started from one of them must
        // find the object, not join a waiting list that has already been taken away.
        entry->loaded = true;
        auto waiting = std::move(entry->waiting);
        entry->waiting.clear();
        for (auto& request : waiting)
            Deliver(request);
    }

    // The entry is loaded: the request gets its object if it is of the type asked for.
    void Deliver(const std::shared_ptr<Request>& request) {
        // Finish clears the request's entry, so a copy is needed for the messages and the
        // Decrement after it.
        std::shared_ptr<Entry> entry = request->entry;
        if (!request->isA(entry->object.get())) {
            // Taken by reference so that typeid gives the object's actual class for the message
            // rather than Object.
            const Object& o = *entry->object;
            Finish(request, nullptr,
                   Err(InvalidCastError(entry->key + " is a " + AssetTypeName(std::type_index(typeid(o))) +
                                        ", not a " + AssetTypeName(request->type))));
            // A load of the wrong type keeps no count. With two loads waiting and one of them
            // mistyped, the count falls from 2 to 1 and the object stays for the other.
            Decrement(entry);
            return;
        }
        // The count is kept on success; it belongs to the caller until Release.
        Finish(request, entry->object.get(), nullptr);
    }

    // Ends a request at most once. Its links are cut and the callback moved out before the
    // callback runs, because that may call back into the cache. Counts are left to the caller.
    void Finish(const std::shared_ptr<Request>& request, Object* object, std::exception_ptr error) {
        if (request->finished)
            return;
        request->finished = true;
        request->entry.reset();
        request->state.reset();
        auto done = std::move(request->done);
        request->done = nullptr;
        if (done)
            done(object, std::move(error));
    }

    void Cancel(const std::shared_ptr<Request>& request) {
        // A load that has finished is past cancelling and keeps its count until Release.
        if (request->finished)
            return;
        std::shared_ptr<Entry> entry = request->entry;
        // The request may be in either list. A deferred one has no entry yet, so it has no count
        // to give back below.
        deferred.erase(std::remove(deferred.begin(), deferred.end(), request), deferred.end());
        if (entry)
            entry->waiting.erase(std::remove(entry->waiting.begin(), entry->waiting.end(), request), entry->waiting.end());
        Finish(request, nullptr, Err(OperationCanceledError()));
        if (entry)
            Decrement(entry);
    }

    void Decrement(const std::shared_ptr<Entry>& entry) {
        if (entry->dropped)
            return;
        // Loads can still be waiting here when Release is called during loading: two waiting loads
        // and two releases bring the count from 2 to 0, and both end as cancelled.
        if (--entry->count <= 0)
            Drop(entry, Err(OperationCanceledError()));
    }

    // Nobody holds the entry any more (or it failed): forget it, end the loads still waiting,
    // free the object and give back the file a sub-asset held.
    void Drop(const std::shared_ptr<Entry>& entry, std::exception_ptr waitingError) {
        if (entry->dropped)
            return;
        // Marked and taken out of the map before any callback runs, so that a nested Decrement
        // does nothing and a new load of the key starts with a fresh entry.
        entry->dropped = true;
        // Compares the entry as well as the key, so that another entry now held under the same key
        // is left in place.
        if (auto it = entries.find(entry->key); it != entries.end() && it->second == entry)
            entries.erase(it);
        auto waiting = std::move(entry->waiting);
        entry->waiting.clear();
        for (auto& request : waiting) {
            request->entry.reset();
            Finish(request, nullptr, waitingError);
        }
        entry->object.reset();
        // Giving the file back may drop it in turn. If two sub-assets hold an atlas and nobody
        // else does, the first drop leaves its count at 1 and the second frees it.
        if (auto file = std::move(entry->fileEntry)) {
            entry->fileEntry.reset();
            Decrement(file);
        }
        // Cancelling calls FileLoaded, which sees that this entry is dropped and stops; Cancel
        // itself then returns the file's count.
        if (auto load = std::move(entry->fileLoad)) {
            entry->fileLoad.reset();
            Cancel(load);
        }
    }

    // Drops the entry whatever its count. Failures are not remembered, so the next load of the key
    // tries again.
    void FailEntry(const std::shared_ptr<Entry>& entry, std::exception_ptr error) { Drop(entry, std::move(error)); }

    void ManifestRead(TaskState<Bytes>& read) {
        std::exception_ptr error;
        if (read.IsFaulted()) {
            error = read.Error();
        } else {
            try {
                ApplyManifest(read.Value());
            } catch (...) {
                error = std::current_exception();
            }
        }
        // Marked finished before the deferred loads start, so that loads asked for by their
        // callbacks begin at once. The deferred loads start even if the manifest failed, with
        // whatever addresses were accepted.
        init = InitState::Finished;
        FinishInit(error);
        auto waiting = std::move(deferred);
        deferred.clear();
        for (auto& request : waiting)
            Begin(request);
    }

    // Accepts the good addresses even when others are bad, then throws once for the bad ones. With
    // three bad entries the message describes the first and adds "(and 2 more)". A manifest
    // without "addresses" is valid.
    void ApplyManifest(const Bytes& bytes) {
        const nlohmann::json doc = ParseJsonFile(bytes, manifestPath);
        if (!doc.is_object())
            throw FormatError(manifestPath + ": the manifest is a JSON object");
        auto list = doc.find("addresses");
        if (list == doc.end())
            return;
        if (!list->is_object())
            throw FormatError(manifestPath + ": \"addresses\" is an object of names and content paths");
        std::string firstError;
        int errors = 0;
        for (auto it = list->begin(); it != list->end(); ++it) {
            auto name = AssetPath::Normalise(it.key());
            auto path = it->is_string() ? AssetPath::Normalise(it->get<std::string>()) : std::nullopt;
            if (name && path) {
                // Names are stored normalised because ResolveKey looks them up that way. If two
                // names normalise to the same one, the later in the iteration wins.
                addresses[*name] = *path;
                continue;
            }
            if (errors++ == 0)
                firstError = "address '" + it.key() + "'" +
                             (!name ? " is not a path-like name" : ": " + it->dump() + " is not a path inside the content folder");
        }
        if (errors > 0)
            throw FormatError(manifestPath + ": " + firstError +
                              (errors > 1 ? " (and " + std::to_string(errors - 1) + " more)" : std::string()));
    }

    void FinishInit(std::exception_ptr error) {
        if (!error) {
            initSource.SetResult();
            return;
        }
        // Reported here, once: the start-up waits for initialisation whatever its outcome and
        // need not look at the error.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Asset loader initialisation failed: ") + e.what());
        } catch (...) {
            Log::Error("Asset loader initialisation failed");
        }
        initSource.SetException(error);
        initTask.State()->MarkObserved();
    }

    void Close() {
        // Makes Begin, Read and Release return at once, so that code run by the teardown below
        // cannot start loads or change counts.
        closing = true;
        std::vector<std::shared_ptr<Request>> abandoned = std::move(deferred);
        deferred.clear();
        for (auto& [key, entry] : entries) {
            for (auto& request : entry->waiting)
                abandoned.push_back(request);
            entry->waiting.clear(); // an entry and its waiting loads refer to each other
            entry->fileLoad.reset();
            entry->fileEntry.reset();
        }
        entries.clear();
        for (auto& request : abandoned) {
            // Callbacks are discarded, not called. Marking the request finished turns a later
            // cancellation into a no-op, and the caller's task is abandoned instead of being given
            // a result.
            request->finished = true;
            request->entry.reset();
            if (request->state)
                request->state->Abandon();
            request->state.reset();
            request->done = nullptr;
        }
        if (initTask.IsValid() && !initTask.IsDone())
            initTask.State()->Abandon();
    }
};

AssetCache::AssetCache() : impl_(std::make_shared<Impl>()) {}

// Closing is explicit because a callback now running may hold the Impl, which would then outlive
// this object with its loads still waiting.
AssetCache::~AssetCache() { impl_->Close(); }

void AssetCache::Configure(FileSystem& files, std::string manifestPath) {
    // Only the address is kept, so the file system must outlive its use by the cache.
    impl_->files = &files;
    impl_->manifestPath = std::move(manifestPath);
}

bool AssetCache::IsConfigured() const { return impl_->files != nullptr; }

AssetKinds& AssetCache::Kinds() { return impl_->kinds; }

Task<> AssetCache::InitializeAsync() {
    Impl& impl = *impl_;
    if (impl.init != Impl::InitState::NotStarted)
        return impl.initTask;
    // Must come before any call of FinishInit, which marks this task's state on failure.
    impl.initTask = impl.initSource.GetTask();
    if (!impl.files) {
        // This outcome is final too: configuring the cache afterwards and calling again returns
        // the same failed task.
        impl.init = Impl::InitState::Finished;
        impl.FinishInit(Err(InvalidOperationError("the asset loader has no file system: configure it before initialising")));
        return impl.initTask;
    }
    if (impl.manifestPath.empty()) {
        impl.init = Impl::InitState::Finished;
        impl.FinishInit(nullptr);
        return impl.initTask;
    }
    impl.init = Impl::InitState::Running;
    Task<Bytes> read;
    try {
        read = impl.files->ReadAsync(impl.manifestPath);
    } catch (...) {
        impl.init = Impl::InitState::Finished;
        impl.FinishInit(NamingTheFile(impl.manifestPath));
        return impl.initTask;
    }
    TaskState<Bytes>* state = read.State().get();
    read.State()->AddCallback([weak = std::weak_ptr<Impl>(impl_), state] {
        state->MarkObserved();
        // Once the cache is closing, the initialisation task has been abandoned and must not be
        // given a result.
        if (auto self = weak.lock(); self && !self->closing)
            self->ManifestRead(*state);
    });
    return impl.initTask;
}

bool AssetCache::IsInitialized() const { return impl_->init == Impl::InitState::Finished; }

void AssetCache::StartLoad(const AssetReference& ref, std::type_index type, bool (*isA)(const Object*),
                           CancellationToken token, std::shared_ptr<TaskStateBase> state, Done done) {
    auto request = std::make_shared<Request>();
    request->ref = ref;
    request->type = type;
    request->isA = isA;
    request->state = std::move(state);
    request->done = std::move(done);
    impl_->Start(request, token);
}

void AssetCache::Release(const AssetReference& ref) {
    Impl& impl = *impl_;
    if (impl.closing)
        return;
    Impl::Key k;
    std::string error;
    // Resolved through addresses as a load is, so something loaded by its address can be released
    // by its path and the other way round.
    if (!impl.ResolveKey(ref, true, k, error)) {
        Log::Warning("Release of '" + ref.Key() + "': " + error);
        return;
    }
    auto it = impl.entries.find(k.key);
    if (it == impl.entries.end()) {
        Log::Warning("Release of '" + k.key + "': it is not loaded");
        return;
    }
    // Passes a copy, since Decrement takes a reference and Drop may erase the map element that the
    // iterator's pointer lives in.
    impl.Decrement(std::shared_ptr<Entry>(it->second));
}

int AssetCache::ReferenceCount(const AssetReference& ref) const {
    std::string error;
    auto it = impl_->entries.find(Resolve(ref, error));
    return it == impl_->entries.end() ? 0 : it->second->count;
}

bool AssetCache::IsLoaded(const AssetReference& ref) const {
    std::string error;
    auto it = impl_->entries.find(Resolve(ref, error));
    return it != impl_->entries.end() && it->second->loaded;
}

// A sub-asset and its file are separate entries: loading only "atlas.json#Violin" gives 2.
int AssetCache::EntryCount() const { return static_cast<int>(impl_->entries.size()); }

// Uses the addresses known at the moment, so the answer for a name can change once the manifest
// has been applied.
std::string AssetCache::Resolve(const AssetReference& ref, std::string& error) const {
    Impl::Key k;
    return impl_->ResolveKey(ref, true, k, error) ? k.key : std::string();
}

} // namespace engine
