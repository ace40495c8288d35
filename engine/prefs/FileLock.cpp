#include "engine/prefs/FileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

FileLock::~FileLock() {
    Release();
}

FileLock::Result FileLock::TryAcquire(const std::string& path, std::string& error, int* systemError) {
    if (systemError)
        *systemError = 0;
    if (fd_ >= 0)
        return Result::Held;
    // O_NONBLOCK: a named pipe put at the path must not block the open; O_CLOEXEC: a child the
    // program starts must not inherit the lock and keep it after the program ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (systemError)
            *systemError = errno;
        error = "cannot open \"" + path + "\": " + std::strerror(errno);
        return Result::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "\"" + path + "\" is not a regular file";
        ::close(fd);
        return Result::Failed;
    }
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK)
            return Result::Busy;
        if (systemError)
            *systemError = e;
        error = "cannot lock \"" + path + "\": " + std::strerror(e);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void FileLock::Release() {
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor of the open file drops its lock
    fd_ = -1;
}

} // namespace engine
