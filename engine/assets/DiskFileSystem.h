#pragma once
#include "engine/assets/FileSystem.h"
#include "engine/core/WorldService.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Reads files on a reader thread (where the platform has threads; at once otherwise) and
// finishes each read's task on the main loop, in the input phase of a later frame of `world`.
// Paths are taken relative to `root` (the content folder) when one is given.
//
// In real time a read finishes in the first frame after the reader is done with it. Runs on a
// hand-held clock (tests, the headless program) ask for reads in step with the frames instead:
// every read asked for before a frame finishes in that frame, however busy the machine, so that
// such a run does the same thing on every machine. The frame waits for the reader, at most
// `limit` of real time; a read that takes longer finishes in a later frame.
//
//   engine::DiskFileSystem files(world, "content");
//   files.FinishReadsInStep(std::chrono::seconds(30));
class DiskFileSystem final : public FileSystem {
public:
    // How one file is read, on the reader thread: ReadWholeFile unless a test gives a slower disk.
    using Reader = std::function<bool(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit)>;

    explicit DiskFileSystem(World& world, std::string root = {}, Reader read = {});
    ~DiskFileSystem() override;

    void FinishReadsInStep(std::chrono::milliseconds limit); // see above

    using FileSystem::ReadAsync;
    using FileSystem::ReadNow;
    Task<Bytes> ReadAsync(const std::string& path, const ReadLimit& limit) override;
    bool ReadNow(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) override;
    void DeliverFinished(); // main loop: finishes the tasks of reads done so far; allocates nothing

private:
    struct Job;
    void ReaderLoop();

    class Pump;
    std::string Full(const std::string& path) const;

    std::shared_ptr<DiskFileSystem*> self_; // the world's pump holds it weakly: either may go first
    std::string root_;
    Reader read_;
    std::mutex mutex_;
    std::condition_variable wake_;      // the reader: work, or stop
    std::condition_variable readDone_;  // the main loop: the reader has finished a read
    std::deque<std::shared_ptr<Job>> pending_;
    std::vector<std::shared_ptr<Job>> finished_;   // read, not yet delivered (under mutex_)
    std::vector<std::shared_ptr<Job>> delivering_; // main loop only; kept to reuse its storage
    int reading_ = 0;                   // reads the reader has taken and not finished
    bool stopping_ = false;
    std::chrono::milliseconds inStepLimit_{0}; // zero: reads finish when they are done
    std::thread reader_;
};

} // namespace engine
