/*
 * Serves reads from files held in memory, or from disk under the fallback folder for paths not
 * held. An asynchronous read waits in a queue until Finish or FinishAll delivers it, unless
 * auto-finish delivers it inside ReadAsync. Delivery goes through ReadNow, so both kinds of read
 * share one lookup, one limit check and the same errors.
 */
#include "engine/assets/HeadlessFileSystem.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Errors.h"

#include <algorithm>

namespace engine {

void HeadlessFileSystem::Add(const std::string& path, const std::string& text) { files_[path] = Bytes(text.begin(), text.end()); }

void HeadlessFileSystem::Remove(const std::string& path) { files_.erase(path); }

bool HeadlessFileSystem::ReadNow(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) {
    auto it = files_.find(path);
    if (it != files_.end()) {
        if (std::string problem = limit.Problem(path, it->second.size()); !problem.empty()) {
            error = std::move(problem);
            return false;
        }
        out = it->second;
        return true;
    }
    if (!fallback_.empty())
        return ReadWholeFile(AssetPath::Join(fallback_, path), out, error, limit);
    error = path + std::string(kNoSuchFile);
    return false;
}

Task<Bytes> HeadlessFileSystem::ReadAsync(const std::string& path, const ReadLimit& limit) {
    Pending p{path, limit, std::make_shared<TaskCompletionSource<Bytes>>()};
    // Taken before the move below, which leaves p.done null.
    Task<Bytes> task = p.done->GetTask();
    if (autoFinish_)
        Deliver(p);
    else
        pending_.push_back(std::move(p));
    return task;
}

void HeadlessFileSystem::Deliver(Pending& p) {
    Bytes bytes;
    std::string error;
    // The file is looked up now, not when the read was asked for, so an Add or Remove in between
    // decides the result.
    if (ReadNow(p.path, bytes, error, p.limit))
        p.done->SetResult(std::move(bytes));
    else
        p.done->SetException(std::make_exception_ptr(IoError(error)));
}

bool HeadlessFileSystem::Finish(const std::string& path) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.path == path; });
    if (it == pending_.end())
        return false;
    // Moved out first: erase invalidates the iterator, and Deliver still needs the entry.
    Pending p = std::move(*it);
    pending_.erase(it);
    Deliver(p);
    return true;
}

void HeadlessFileSystem::FinishAll() {
    while (!pending_.empty()) {
        Pending p = std::move(pending_.front());
        pending_.erase(pending_.begin());
        Deliver(p);
    }
}

} // namespace engine
