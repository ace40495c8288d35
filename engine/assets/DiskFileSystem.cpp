/*
 * Reads files on a reader thread and completes their tasks on the main loop. A job moves from
 * pending_ through the reader to finished_, and DeliverFinished, called by the world's Pump in the
 * input phase, sets its result or exception. mutex_ guards the lists and counters, while file
 * reading and task completion happen outside it.
 */
#include "engine/assets/DiskFileSystem.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": cannot open the file (" + std::strerror(errno) + ")";
        return false;
    }
    // Cleared once the file is open: a failed open leaves `out` as it was, a read error leaves the
    // part read so far.
    out.clear();
    uint8_t buffer[1 << 14];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and
    // must be asked before fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = path + ": read error";
        return false;
    }
    return true;
}

struct DiskFileSystem::Job {
    std::string path;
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
        // An index stays valid if `owners` grows during the loop, where an iterator might not. A
        // file system already destroyed fails to lock and is skipped.
        for (std::size_t i = 0; i < owners.size(); ++i)
            if (auto owner = owners[i].lock())
                (*owner)->DeliverFinished();
    }
    std::vector<std::weak_ptr<DiskFileSystem*>> owners;
};

DiskFileSystem::DiskFileSystem(World& world, std::string root)
    : self_(std::make_shared<DiskFileSystem*>(this)), root_(std::move(root)) {
    world.GetService<Pump>().owners.push_back(self_);
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    reader_ = std::thread([this] { ReaderLoop(); });
#endif
}

DiskFileSystem::~DiskFileSystem() {
    {
        // Set under the mutex, so the reader cannot test the old value and then sleep through the
        // notify. join waits for a read in progress; queued ones are not started.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (reader_.joinable())
        reader_.join();
    self_.reset();
}

Task<Bytes> DiskFileSystem::ReadAsync(const std::string& path) {
    auto job = std::make_shared<Job>();
    job->path = Full(path);
    Task<Bytes> task = job->done.GetTask();
    if (!reader_.joinable()) { // no threads here: read now, finish next frame all the same
        job->ok = ReadWholeFile(job->path, job->bytes, job->error);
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

bool DiskFileSystem::ReadNow(const std::string& path, Bytes& out, std::string& error) {
    return ReadWholeFile(Full(path), out, error);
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
            // Counted under the same lock as the pop, so DeliverFinished cannot see an empty queue
            // and a zero count while a job is in hand.
            ++reading_;
        }
        job->ok = ReadWholeFile(job->path, job->bytes, job->error);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.push_back(std::move(job));
            --reading_;
        }
        readDone_.notify_all();
    }
}

void DiskFileSystem::FinishReadsInStep(std::chrono::milliseconds limit) {
    std::lock_guard<std::mutex> lock(mutex_);
    inStepLimit_ = limit;
}

void DiskFileSystem::DeliverFinished() {
    // Every frame calls this, mostly with nothing to deliver: no allocation then (the two vectors
    // swap their storage back and forth).
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The wait releases the mutex so that the reader can go on. Its result is ignored: after a
        // timeout, whatever has finished is delivered.
        if (inStepLimit_.count() > 0 && reader_.joinable())
            readDone_.wait_for(lock, inStepLimit_, [this] { return pending_.empty() && reading_ == 0; });
        if (finished_.empty())
            return;
        // delivering_ was cleared last time, so finished_ receives an empty vector with its
        // storage. Tasks are completed after the lock ends, leaving the mutex free for a ReadAsync
        // made meanwhile.
        delivering_.swap(finished_);
    }
    for (auto& job : delivering_) {
        if (job->ok)
            job->done.SetResult(std::move(job->bytes));
        else
            job->done.SetException(std::make_exception_ptr(IoError(job->error)));
    }
    delivering_.clear();
}

} // namespace engine
