/*
 * Reads whole content files from the disk, either at once on the calling thread or through a queue
 * that one reader thread works off. A queued job passes from pending_ to the reader and on to
 * finished_, changing hands under mutex_. A world service then completes its task in the input
 * phase, so awaiting code resumes on the thread that runs the frames. Both routes go through the
 * same read_ function, which can therefore be running on two threads at once.
 */
#include "engine/assets/DiskFileSystem.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// On every failure `out` is left empty and `error` begins with the path. An empty file is a
// success: the read loop is skipped.
bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) {
    out.clear();
    // Without blocking: opening a named pipe would otherwise wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        error = path + ": cannot open the file" + std::string(kNoSuchFile);
        return false;
    }
    if (fd < 0) {
        error = path + ": cannot open the file (" + std::strerror(errno) + ")";
        return false;
    }
    // Declared once fd is known to be valid, so each return below closes it.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks the open descriptor, not the path, so the type and size belong to the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = path + ": cannot read the file (" + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + ": is not a regular file (" +
                (S_ISDIR(info.st_mode)                             ? "a folder"
                 : S_ISFIFO(info.st_mode)                          ? "a named pipe"
                 : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                                   : "a socket or the like") +
                "); nothing of it was read";
        return false;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // Must come before the resize, or an oversized file would have its memory allocated before
    // being refused.
    if (std::string problem = limit.Problem(path, size); !problem.empty()) {
        error = std::move(problem);
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    // One read may return less than asked: a 10-byte file can arrive as 6 bytes, then 4 at offset
    // 6.
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) { // an error, or the file shrank while it was read
            error = path + ": read error" + (n < 0 ? std::string(" (") + std::strerror(errno) + ")" : " (it ended early)");
            out.clear();
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true; // (what a file grown meanwhile has past its size is not read)
}

// Has one user at a time: the reader fills it without a lock, and passing it on under mutex_ makes
// the results visible to the delivering thread.
struct DiskFileSystem::Job {
    std::string path;
    ReadLimit limit;
    Bytes bytes;
    std::string error;
    bool ok = false;
    TaskCompletionSource<Bytes> done;
};

// Finishes reads in the input phase of each frame.
class DiskFileSystem::Pump final : public WorldService {
public:
    explicit Pump(World& world) : WorldService(world) { world.Subscribe(FramePhase::Input, this); }
    void RunPhase(FramePhase) override {
        // Goes by index because a delivery can run callbacks, and one that creates another file
        // system would grow `owners` and invalidate iterators.
        for (std::size_t i = 0; i < owners.size(); ++i)
            if (auto owner = owners[i].lock())
                (*owner)->DeliverFinished();
    }
    std::vector<std::weak_ptr<DiskFileSystem*>> owners;
};

DiskFileSystem::DiskFileSystem(World& world, std::string root, Reader read)
    : self_(std::make_shared<DiskFileSystem*>(this)), root_(std::move(root)), read_(std::move(read)) {
    if (!read_)
        read_ = [](const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) {
            return ReadWholeFile(path, out, error, limit);
        };
    world.GetService<Pump>().owners.push_back(self_);
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // Started last, since the loop uses read_ without a lock.
    reader_ = std::thread([this] { ReaderLoop(); });
#endif
}

DiskFileSystem::~DiskFileSystem() {
    {
        // Set under the lock so that the reader cannot miss the wake-up between testing its
        // condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (reader_.joinable())
        reader_.join();
    self_.reset();
}

Task<Bytes> DiskFileSystem::ReadAsync(const std::string& path, const ReadLimit& limit) {
    auto job = std::make_shared<Job>();
    job->path = Full(path);
    job->limit = limit;
    Task<Bytes> task = job->done.GetTask();
    if (!reader_.joinable()) { // no threads here: read now, finish next frame all the same
        job->ok = read_(job->path, job->bytes, job->error, job->limit);
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(job);
        return task;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(job);
    }
    wake_.notify_one();
    return task;
}

bool DiskFileSystem::ReadNow(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) {
    return read_(Full(path), out, error, limit);
}

std::string DiskFileSystem::Full(const std::string& path) const { return AssetPath::Join(root_, path); }

void DiskFileSystem::ReaderLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_)
                return;
            job = pending_.front();
            pending_.pop_front();
            // Counted under the same lock as the pop, so a waiting DeliverFinished never sees an
            // empty queue and no read running while a job is in hand.
            ++reading_;
        }
        // Read without the lock, so a slow disk does not hold up ReadAsync or a delivery.
        job->ok = read_(job->path, job->bytes, job->error, job->limit);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.push_back(std::move(job));
            --reading_;
        }
        readDone_.notify_all();
    }
}

// Above zero, each delivery first waits up to `limit` for all queued reads; with 50 ms, whatever
// is unfinished by then is left to a later frame. Zero turns the waiting off.
void DiskFileSystem::FinishReadsInStep(std::chrono::milliseconds limit) {
    std::lock_guard<std::mutex> lock(mutex_);
    inStepLimit_ = limit;
}

void DiskFileSystem::DeliverFinished() {
    // Every frame calls this, mostly with nothing to deliver: no allocation then (the two vectors
    // swap their storage back and forth).
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (inStepLimit_.count() > 0 && reader_.joinable())
            readDone_.wait_for(lock, inStepLimit_, [this] { return pending_.empty() && reading_ == 0; });
        if (finished_.empty())
            return;
        delivering_.swap(finished_);
    }
    // Runs with mutex_ released: completing a task can run callbacks that call ReadAsync, which
    // locks it again. Jobs finished meanwhile go to finished_, so this loop's vector does not
    // change.
    for (auto& job : delivering_) {
        if (job->ok)
            job->done.SetResult(std::move(job->bytes));
        else
            job->done.SetException(std::make_exception_ptr(IoError(job->error)));
    }
    delivering_.clear();
}

} // namespace engine
