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
    if (!inner_->ReadNow(ContentManifest::kFileName, bytes, error))
        return; // no manifest: the decoders alone guard the folder
    try {
        manifest_ = std::make_shared<const ContentManifest>(
            ContentManifest::Parse(bytes, ContentManifest::kFileName));
    } catch (const std::exception& e) {
        manifestError_ = std::string(e.what()) + "; the content's files are not checked";
        Log::Error(manifestError_);
    }
}

namespace {
// Empty when the bytes may be used.
std::string Check(const ContentManifest* manifest, const std::string& path, const Bytes& bytes) {
    if (!manifest)
        return {};
    const std::optional<std::string> normal = AssetPath::Normalise(path);
    return manifest->Check(normal ? *normal : path, bytes);
}
} // namespace

bool CheckedFileSystem::ReadNow(const std::string& path, Bytes& out, std::string& error) {
    if (!inner_->ReadNow(path, out, error))
        return false;
    error = Check(manifest_.get(), path, out);
    if (error.empty())
        return true;
    out.clear();
    return false;
}

Task<Bytes> CheckedFileSystem::ReadAsync(const std::string& path) {
    Task<Bytes> read = inner_->ReadAsync(path);
    if (!manifest_)
        return read;
    // Finished in the inner read's own callback, so that a checked read takes no more frames than
    // the read itself (a coroutine's continuation would wait for the routine phase).
    TaskCompletionSource<Bytes> checked;
    Task<Bytes> task = checked.GetTask();
    TaskState<Bytes>* state = read.State().get();
    read.State()->AddCallback([manifest = manifest_, checked, path, state]() mutable {
        state->MarkObserved(); // its error goes on to the checked read
        if (state->IsFaulted()) {
            checked.SetException(state->Error());
            return;
        }
        if (std::string problem = Check(manifest.get(), path, state->Value()); !problem.empty())
            checked.SetException(std::make_exception_ptr(IoError(problem)));
        else
            checked.SetResult(state->Value());
    });
    return task;
}

} // namespace engine
