#pragma once
#include "engine/assets/FileSystem.h"
#include "engine/core/WorldService.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

// Reads files on a reader thread (where the platform has threads; at once otherwise) and
// finishes each read's task on the main loop, in the input phase of the next frame of `world`.
// Paths are taken relative to `root` (the content folder) when one is given.
class DiskFileSystem final : public FileSystem {
public:
    explicit DiskFileSystem(World& world, std::string root = {});
    ~DiskFileSystem() override;

    Task<Bytes> ReadAsync(const std::string& path) override;
    bool ReadNow(const std::string& path, Bytes& out, std::string& error) override;
    void DeliverFinished(); // main loop: finishes the tasks of reads done so far

private:
    struct Job;
    void ReaderLoop();

    class Pump;
    std::string Full(const std::string& path) const;

    std::shared_ptr<DiskFileSystem*> self_; // the world's pump holds it weakly: either may go first
    std::string root_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> pending_, finished_;
    bool stopping_ = false;
    std::thread reader_;
};

} // namespace engine
