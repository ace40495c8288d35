#pragma once
// Where content bytes come from. Reads may happen off the main loop; their tasks always finish
// on it. Three kinds: DiskFileSystem (a reader thread; the desktop), an immediate one for builds
// without threads (the browser), and HeadlessFileSystem (tests decide when reads finish).
#include "engine/async/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Reads a whole file; the task fails with an IoError naming the file when it cannot.
    virtual Task<Bytes> ReadAsync(const std::string& path) = 0;
    // Reads a whole file at once on the calling thread; false with `error` set when it cannot.
    virtual bool ReadNow(const std::string& path, Bytes& out, std::string& error) = 0;
};

// Reads from disk on the calling thread.
bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error);

} // namespace engine
