#pragma once
// Where content bytes come from. Reads may happen off the main loop; their tasks always finish
// on it. Three kinds: DiskFileSystem (a reader thread; the desktop), an immediate one for builds
// without threads (the browser), and HeadlessFileSystem (tests decide when reads finish).
//
// Every read is held to a ReadLimit (by default the one of the file's kind): a file over it, or of
// another size than the limit's exact size, fails with one error naming it, and nothing of it is
// read. The disk reads regular files only (after following links): a device, a pipe or a folder
// is refused at once, without waiting on it.
#include "engine/assets/ReadLimit.h"
#include "engine/async/Task.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Reads a whole file; the task fails with an IoError naming the file when it cannot.
    virtual Task<Bytes> ReadAsync(const std::string& path, const ReadLimit& limit) = 0;
    // Reads a whole file at once on the calling thread; false with `error` set when it cannot.
    virtual bool ReadNow(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) = 0;

    // The same, held to the limit of the file's kind.
    Task<Bytes> ReadAsync(const std::string& path) { return ReadAsync(path, ReadLimit::ForPath(path)); }
    bool ReadNow(const std::string& path, Bytes& out, std::string& error) {
        return ReadNow(path, out, error, ReadLimit::ForPath(path));
    }
};

// The end of the error of a read of a file that is not there ("PATH: no such file").
inline constexpr std::string_view kNoSuchFile = ": no such file";
inline bool IsNoSuchFile(std::string_view error) { return error.ends_with(kNoSuchFile); }

// Reads a regular file from disk on the calling thread, held to `limit`: it is opened without
// blocking and its size taken from the open descriptor before a byte is read.
bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit);
inline bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error) {
    return ReadWholeFile(path, out, error, ReadLimit::ForPath(path));
}

} // namespace engine
