#pragma once
// Files for tests: held in memory (or read from disk), with reads that finish only when the test
// says so, so that ordering and cancellation can be shown.
//
//   engine::HeadlessFileSystem files;
//   files.Add("scenes/a.json", "{...}");
//   auto read = files.ReadAsync("scenes/a.json");   // pending
//   files.FinishAll();                               // its task finishes (continuations next frame)
#include "engine/assets/FileSystem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HeadlessFileSystem final : public FileSystem {
public:
    void Add(const std::string& path, const std::string& text);
    void Remove(const std::string& path);
    void SetFallbackFolder(std::string folder) { fallback_ = std::move(folder); } // read disk for unknown paths
    void SetAutoFinish(bool on) { autoFinish_ = on; } // finish reads at once

    using FileSystem::ReadAsync;
    using FileSystem::ReadNow;
    Task<Bytes> ReadAsync(const std::string& path, const ReadLimit& limit) override; // held to it as the disk is
    bool ReadNow(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) override;

    int PendingCount() const { return static_cast<int>(pending_.size()); }
    bool Finish(const std::string& path); // finishes the oldest pending read of that path
    void FinishAll();

private:
    struct Pending {
        std::string path;
        ReadLimit limit;
        std::shared_ptr<TaskCompletionSource<Bytes>> done;
    };
    void Deliver(Pending& p);
    std::map<std::string, Bytes> files_;
    std::vector<Pending> pending_;
    std::string fallback_;
    bool autoFinish_ = false;
};

} // namespace engine
