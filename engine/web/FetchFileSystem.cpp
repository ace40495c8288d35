/*
 * Reads content files from a local folder first and downloads those that are missing, keeping a
 * local copy for the next read. ReadAsync records a job, and the page's answer comes back through
 * melodex_fetch_done, which only files the job as finished; FetchPump completes the tasks in the
 * next input phase it runs. ReadNow takes the same local-then-download path but blocks, without
 * jobs or the pump. State is shared through weak pointers, so an answer may arrive after its file
 * system has gone.
 */
#include "engine/web/FetchFileSystem.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/core/WorldService.h"

#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace engine {

struct FetchFileSystem::State {
    // One asynchronous read. ok decides whether Deliver hands over bytes or turns error into an
    // IoError, so it must be set before the job goes into finished.
    struct Job {
        std::string path; // the content path
        std::string local;
        ReadLimit limit;
        bool ok = false;
        Bytes bytes;
        std::string error;
        TaskCompletionSource<Bytes> done;
    };
    std::string baseUrl;
    std::string localRoot;
    // Raised once by each ReadAsync and lowered in Deliver, so local hits and refused paths count
    // too until their frame comes.
    int pending = 0;
    std::vector<std::shared_ptr<Job>> finished; // answered, not delivered yet
    bool alive = true;

    void Deliver() {
        if (finished.empty())
            return;
        // Completing a task may run code that starts another read and so appends to finished.
        // Swapping the list out first keeps this loop's iterators valid and leaves such new jobs
        // for a later call.
        std::vector<std::shared_ptr<Job>> jobs;
        jobs.swap(finished);
        for (auto& job : jobs) {
            --pending;
            if (job->ok)
                job->done.SetResult(std::move(job->bytes));
            else
                job->done.SetException(std::make_exception_ptr(IoError(job->error)));
        }
    }
};

namespace {

// What an answer needs to find its way back. The job is held strongly, so it lasts until the page
// answers; the owner only weakly, so a slow download does not keep a file system's state alive.
struct OutstandingFetch {
    std::weak_ptr<FetchFileSystem::State> owner;
    std::shared_ptr<FetchFileSystem::State::Job> job;
};
// The page can carry only a number through fetch(), so the id is the key back to the job. The map
// serves every file system, which is why the ids come from one shared counter.
std::unordered_map<int, OutstandingFetch>& Outstanding() {
    static std::unordered_map<int, OutstandingFetch> fetches;
    return fetches;
}
int g_nextFetch = 1;

// Delivers answered fetches in the input phase of each frame.
class FetchPump final : public WorldService {
public:
    explicit FetchPump(World& world) : WorldService(world) { world.Subscribe(FramePhase::Input, this); }
    void RunPhase(FramePhase) override {
        for (std::size_t i = 0; i < owners.size();) {
            // The locked pointer keeps the state alive during Deliver, even if a completed task
            // destroys the file system. Going by index also stands up to a new file system being
            // added to owners meanwhile.
            if (auto owner = owners[i].lock()) {
                owner->Deliver();
                ++i;
            } else {
                // No step forward here: the next entry has moved into place i.
                owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    std::vector<std::weak_ptr<FetchFileSystem::State>> owners;
};

// False when the file is not there (or is no regular file); true with `error` set when it is there
// but over the limit.
bool ReadLocal(const std::string& file, Bytes& out, std::string& error, const ReadLimit& limit) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return false;
    // Callers take an empty error as success, so text left from an earlier call must not survive.
    error.clear();
    ReadWholeFile(file, out, error, limit);
    return true;
}

// Problems making the folder or opening the file are passed over: the caller already has the bytes
// in memory, and a file that is not there is simply downloaded again.
void KeepLocal(const std::string& file, const Bytes& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace

} // namespace engine

// The page's side: fetch() with the answer handed back to melodex_fetch_done; the page's loading
// indicator counts the fetches out (Module.melodexFetchBegan / melodexFetchEnded, when it has them)
// and Module.melodexFetchFailed(address, reason) tells the player of a download that failed.
// clang-format off
EM_JS(void, melodex_fetch_start, (int id, const char* url, double maxBytes, double exactSize), {
    const address = UTF8ToString(url);
    if (Module.melodexFetchBegan) Module.melodexFetchBegan(address);
    // Held to the limit as the bytes come: a longer answer is dropped before it is all there.
    const tooLong = function(size) {
        if (size > maxBytes)
            return "it has " + size + " bytes or more, more than the " + maxBytes + " allowed for its kind";
        // A negative exactSize means that none is known. Only too long is caught here; the final
        // length goes to the limit's own check in melodex_fetch_done.
        if (exactSize >= 0 && size > exactSize)
            return "it has " + size + " bytes or more, the manifest says " + exactSize;
        return "";
    };
    fetch(address, {credentials : "same-origin"})
        .then(function(response) {
            if (!response.ok)
                throw new Error("HTTP " + response.status + " " + response.statusText);
            // A missing header gives 0 and skips this early refusal; the count of the bytes
            // received still applies.
            const declared = Number(response.headers.get("Content-Length"));
            if (declared > 0 && tooLong(declared))
                throw new Error(tooLong(declared));
            // Without a readable stream the answer arrives whole, so its length is first checked
            // in the next step of the chain.
            if (!response.body)
                return response.arrayBuffer().then(function(buffer) { return new Uint8Array(buffer); });
            const reader = response.body.getReader();
            const parts = [];
            let total = 0;
            const next = function() {
                return reader.read().then(function(step) {
                    if (step.done) {
                        const bytes = new Uint8Array(total);
                        let at = 0;
                        for (const part of parts) { bytes.set(part, at); at += part.length; }
                        return bytes;
                    }
                    // Counted before the part is kept: with 1000 bytes allowed and two parts of
                    // 600, the second makes 1200 and the download is cancelled there.
                    total += step.value.length;
                    if (tooLong(total)) {
                        reader.cancel();
                        throw new Error(tooLong(total));
                    }
                    parts.push(step.value);
                    return next();
                });
            };
            return next();
        })
        .then(function(bytes) {
            if (tooLong(bytes.length))
                throw new Error(tooLong(bytes.length));
            // At least one byte is asked for, as malloc(0) may return null. melodex_fetch_done
            // copies the data, so the buffer can be freed straight after the call.
            const data = _malloc(Math.max(1, bytes.length));
            HEAPU8.set(bytes, data);
            _melodex_fetch_done(id, data, bytes.length, 0);
            _free(data);
        })
        .catch(function(error) {
            const reason = String(error && error.message ? error.message : error);
            if (Module.melodexFetchFailed) Module.melodexFetchFailed(address, reason);
            const text = allocateUTF8(reason);
            _melodex_fetch_done(id, 0, 0, text);
            _free(text);
        })
        .finally(function() {
            // Runs after success and failure alike, so the page's count of fetches comes back
            // down.
            if (Module.melodexFetchEnded) Module.melodexFetchEnded(address);
        });
});
// clang-format on

// A synchronous request (binary through the x-user-defined charset): 0 when it failed, with the
// reason in Module.melodexSyncError; otherwise the length, the bytes in a buffer at *data (the
// caller frees it).
// clang-format off
EM_JS(int, melodex_fetch_now, (const char* url, uint8_t** data, double maxBytes), {
    const address = UTF8ToString(url);
    Module.melodexSyncError = "";
    try {
        const request = new XMLHttpRequest();
        request.open("GET", address, false);
        request.overrideMimeType("text/plain; charset=x-user-defined");
        request.send(null);
        if (request.status !== 200) {
            Module.melodexSyncError = "HTTP " + request.status + " " + request.statusText;
            if (Module.melodexFetchFailed) Module.melodexFetchFailed(address, Module.melodexSyncError);
            return 0;
        }
        const declared = Number(request.getResponseHeader("Content-Length"));
        if (declared > maxBytes) {
            Module.melodexSyncError = "it has " + declared + " bytes, more than the " + maxBytes + " allowed for its kind";
            return 0;
        }
        const text = request.responseText;
        const buffer = _malloc(Math.max(1, text.length));
        // The charset maps bytes from 0x80 up to U+F780 and onwards, so the low eight bits are the
        // original byte: 0x9C arrives as U+F79C and is masked back to 0x9C.
        for (let i = 0; i < text.length; ++i)
            HEAPU8[buffer + i] = text.charCodeAt(i) & 0xff;
        HEAP32[data >> 2] = buffer;
        // An empty file is a success, but 0 already means failure, so it is reported as -1.
        return text.length === 0 ? -1 : text.length;
    } catch (error) {
        Module.melodexSyncError = String(error && error.message ? error.message : error);
        if (Module.melodexFetchFailed) Module.melodexFetchFailed(address, Module.melodexSyncError);
        return 0;
    }
});

EM_JS(char*, melodex_fetch_now_error, (), { return allocateUTF8(Module.melodexSyncError || "no answer"); });
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void melodex_fetch_done(int id, const uint8_t* data, int size,
                                                        const char* error) {
    auto& outstanding = engine::Outstanding();
    auto it = outstanding.find(id);
    if (it == outstanding.end())
        return;
    // Taken out of the map before anything else, so an id is answered at most once and a second
    // call for it finds nothing.
    engine::OutstandingFetch fetch = std::move(it->second);
    outstanding.erase(it);
    auto owner = fetch.owner.lock();
    if (!owner || !owner->alive)
        return; // the file system went; nobody waits
    auto& job = *fetch.job;
    if (error) {
        job.error = job.path + ": cannot fetch it (" + error + ")";
    } else if (std::string problem = job.limit.Problem(job.path, static_cast<std::uint64_t>(size));
               !problem.empty()) {
        job.error = std::move(problem);
    } else {
        job.ok = true;
        job.bytes.assign(data, data + size);
        // Saved only after the limit has accepted it, so a refused answer never becomes the local
        // copy.
        engine::KeepLocal(job.local, job.bytes);
    }
    // The task is not completed here, in the middle of a browser callback, but by the pump in the
    // input phase.
    owner->finished.push_back(fetch.job);
}

namespace engine {

FetchFileSystem::FetchFileSystem(World& world, std::string baseUrl, std::string localRoot)
    : state_(std::make_shared<State>()) {
    state_->baseUrl = std::move(baseUrl);
    state_->localRoot = std::move(localRoot);
    world.GetService<FetchPump>().owners.push_back(state_);
}

FetchFileSystem::~FetchFileSystem() {
    state_->alive = false;
}

int FetchFileSystem::PendingCount() const {
    return state_->pending;
}

// Percent-encodes the normalised path byte by byte, leaving slashes as folder separators: a space
// becomes %20. A path that cannot be normalised gives an empty string. baseUrl is put in front as
// it is, so a separator it needs must be part of it.
std::string FetchFileSystem::UrlOf(const std::string& path) const {
    const auto normal = AssetPath::Normalise(path);
    if (!normal)
        return {};
    static const char* hex = "0123456789ABCDEF";
    std::string url = state_->baseUrl;
    // Unsigned, so that bytes from 0x80 up give c >> 4 between 8 and 15 and not a negative index
    // into hex.
    for (unsigned char c : *normal) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '~' || c == '/' || c == '-';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

// Every outcome, a bad path included, goes through the finished list and so reaches the caller by
// the task, never before the pump runs. Reads of the same path are not joined: each one that finds
// no local file starts its own download.
Task<Bytes> FetchFileSystem::ReadAsync(const std::string& path, const ReadLimit& limit) {
    auto job = std::make_shared<State::Job>();
    job->path = path;
    job->limit = limit;
    Task<Bytes> task = job->done.GetTask();
    ++state_->pending;
    const auto normal = AssetPath::Normalise(path);
    if (!normal) {
        job->error = path + ": not a path inside the content folder";
        state_->finished.push_back(job);
        return task;
    }
    job->local = AssetPath::Join(state_->localRoot, *normal);
    // A local file over the limit also ends here, as a failure; it is not downloaded afresh.
    if (ReadLocal(job->local, job->bytes, job->error, limit)) { // there already: finishes next frame all the same
        job->ok = job->error.empty();
        state_->finished.push_back(job);
        return task;
    }
    const int id = g_nextFetch++;
    // Entered before the request starts, because an answer whose id is not in the map is dropped.
    Outstanding()[id] = OutstandingFetch{state_, job};
    melodex_fetch_start(id, UrlOf(*normal).c_str(), static_cast<double>(limit.maxBytes),
                        limit.exactSize ? static_cast<double>(*limit.exactSize) : -1.0);
    return task;
}

// Blocks the page until the answer is there, and leaves PendingCount alone. On false, error says
// why.
bool FetchFileSystem::ReadNow(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) {
    const auto normal = AssetPath::Normalise(path);
    if (!normal) {
        error = path + ": not a path inside the content folder";
        return false;
    }
    const std::string local = AssetPath::Join(state_->localRoot, *normal);
    if (ReadLocal(local, out, error, limit))
        return error.empty();
    uint8_t* data = nullptr;
    const int size = melodex_fetch_now(UrlOf(*normal).c_str(), &data, static_cast<double>(limit.maxBytes));
    if (size == 0) {
        char* why = melodex_fetch_now_error();
        error = path + ": cannot fetch it (" + why + ")";
        std::free(why);
        return false;
    }
    // A size of -1 stands for an empty file and gives no bytes, but its buffer still has to be
    // freed.
    out.assign(data, data + (size < 0 ? 0 : size));
    std::free(data);
    // The page was told only maxBytes, so the whole limit is applied here to the length that
    // really came.
    if (std::string problem = limit.Problem(path, out.size()); !problem.empty()) {
        error = std::move(problem);
        out.clear();
        return false;
    }
    KeepLocal(local, out);
    return true;
}

} // namespace engine
