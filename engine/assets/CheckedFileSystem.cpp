#include "engine/assets/CheckedFileSystem.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <exception>
#include <optional>

namespace engine {

CheckedFileSystem::CheckedFileSystem(FileSystem& inner) : inner_(&inner) {
    Bytes bytes;
    std::string error;
    if (!inner_->ReadNow(ContentManifest::kFileName, bytes, error)) {
        if (IsNoSuchFile(error)) {
            manifestError_ = std::string(ContentManifest::kFileName) +
                             ": the content folder has no manifest; its files are not checked";
            Log::Warning(manifestError_);
        } else {
            manifestError_ = error + "; the content's files are not checked";
            Log::Error(manifestError_);
        }
        return;
    }
    try {
        manifest_ = std::make_shared<const ContentManifest>(
            ContentManifest::Parse(bytes, ContentManifest::kFileName));
    } catch (const std::exception& e) {
        manifestError_ = std::string(e.what()) + "; the content's files are not checked";
        Log::Error(manifestError_);
    }
}

namespace {
std::string Normal(const std::string& path) {
    const std::optional<std::string> normal = AssetPath::Normalise(path);
    return normal ? *normal : path;
}

// The limit a read of `path` is held to: `limit`, and the size the manifest lists. Empty when the
// file may be read; otherwise why not (it is not listed).
std::string Bound(const ContentManifest& manifest, const std::string& path, ReadLimit& limit) {
    const ContentStamp* stamp = manifest.Find(Normal(path));
    if (!stamp)
        return manifest.Check(Normal(path), {}); // "is not in the content manifest"
    limit.exactSize = stamp->size;
    return {};
}
} // namespace

bool CheckedFileSystem::ReadNow(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) {
    if (!manifest_)
        return inner_->ReadNow(path, out, error, limit);
    ReadLimit bounded = limit;
    if (std::string refused = Bound(*manifest_, path, bounded); !refused.empty()) {
        // Not read (an empty file is nothing); a file that is not there says so.
        if (inner_->ReadNow(path, out, error, ReadLimit{0, 0}) || !IsNoSuchFile(error))
            error = std::move(refused);
        out.clear();
        return false;
    }
    if (!inner_->ReadNow(path, out, error, bounded))
        return false;
    error = manifest_->Check(Normal(path), out);
    if (error.empty())
        return true;
    out.clear();
    return false;
}

Task<Bytes> CheckedFileSystem::ReadAsync(const std::string& path, const ReadLimit& limit) {
    if (!manifest_)
        return inner_->ReadAsync(path, limit);
    ReadLimit bounded = limit;
    std::string refused = Bound(*manifest_, path, bounded);
    if (!refused.empty())
        bounded = ReadLimit{0, 0}; // not read (an empty file is nothing); refused when the read ends
    Task<Bytes> read = inner_->ReadAsync(path, bounded);
    // Finished in the inner read's own callback, so that a checked read takes no more frames than
    // the read itself (a coroutine's continuation would wait for the routine phase).
    TaskCompletionSource<Bytes> checked;
    Task<Bytes> task = checked.GetTask();
    TaskState<Bytes>* state = read.State().get();
    read.State()->AddCallback([manifest = manifest_, checked, path, state, refused]() mutable {
        state->MarkObserved(); // its error goes on to the checked read
        if (!refused.empty() && !(state->IsFaulted() && IsNoSuchFile(state->ErrorMessage()))) {
            checked.SetException(std::make_exception_ptr(IoError(refused)));
            return;
        }
        if (state->IsFaulted()) {
            checked.SetException(state->Error());
            return;
        }
        if (std::string problem = manifest->Check(Normal(path), state->Value()); !problem.empty())
            checked.SetException(std::make_exception_ptr(IoError(problem)));
        else
            checked.SetResult(state->Value());
    });
    return task;
}

} // namespace engine
