#pragma once
// An advisory lock that marks one process as the writer of a file: flock() on a small lock file
// that is never renamed or removed (the data files beside it are replaced by rename, which would
// leave a lock on the old file behind). The operating system drops the lock when its process ends,
// however it ends, so a crash never leaves a file locked.
//
//   engine::FileLock lock;
//   std::string error;
//   switch (lock.TryAcquire(path + ".lock", error)) {   // never waits
//   case engine::FileLock::Result::Held: ...            // ours until Release() or destruction
//   case engine::FileLock::Result::Busy: ...            // another open file (another process) has it
//   case engine::FileLock::Result::Failed: ...          // error says why (no folder, read-only, ...)
//   }
//
// Locks belong to the open file, so two objects of one process on one path exclude each other as
// two processes do. Advisory: only programs that ask for the lock respect it, and NFS may not honour
// it at all.
#include <string>

namespace engine {

class FileLock {
public:
    enum class Result { Held, Busy, Failed };

    FileLock() = default;
    ~FileLock(); // releases
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock file if needed (a regular file only) and takes the lock without waiting.
    // Failed also gives the system's error number (ENOENT: no folder yet, EACCES: read-only, ...).
    Result TryAcquire(const std::string& path, std::string& error, int* systemError = nullptr);
    bool IsHeld() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

} // namespace engine
