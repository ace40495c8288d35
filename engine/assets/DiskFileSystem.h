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
class DiskFileSystem final : public FileSystem {
public:
    explicit DiskFileSystem(World& world);
    ~DiskFileSystem() override;

    Task<Bytes> ReadAsync(const std::string& path) override;
    bool ReadNow(const std::string& path, Bytes& out, std::string& error) override;
    void DeliverFinished(); // main loop: finishes the tasks of reads done so far

private:
    struct Job;
    void ReaderLoop();

    class Pump;
    World* world_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> pending_, finished_;
    bool stopping_ = false;
    std::thread reader_;
};

} // namespace engine
