/*
 * Reads, replaces and overwrites regular files through POSIX descriptors, syncing what it writes
 * before reporting success. ReadAll and Open both go through OpenRegular, which refuses whatever
 * is not a regular file, while ReplaceAtomically and WriteAtAndSync share WriteAll and then sync.
 * Failures come back as a status or false with text that Describe builds from errno, so errno has
 * to be read before another system call can change it. The static functions share no state. An
 * object owns one descriptor in fd_, where -1 means closed, and WriteAtAndSync needs a successful
 * Open first.
 */
#include "engine/prefs/DurableFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

constexpr uint64_t kMaxFileSize = 256u << 20;   // far beyond any preference file; guards against stray files
constexpr const char* kTemporaryMark = ".tmp-"; // "<file>.tmp-XXXXXX", made unique by mkostemp
constexpr int kMaxFolderEntries = 100000;       // a folder scanned for leftovers, read no further

std::string Describe(const std::string& what, const std::string& path, int error) {
    return what + " \"" + path + "\": " + std::strerror(error);
}

// "a/b" gives "a", "b" gives "." and "/b" gives "/". Both "/" and "." are their own parent, which
// is what ends the recursion in CreateDirectories.
std::string ParentOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// pwrite may take fewer bytes than asked, so the loop goes on with the rest: 10 bytes at offset
// 100 with 4 written leaves 6 for offset 104. On false, errno is still pwrite's, and part of the
// bytes may already be in the file.
bool WriteAll(int fd, std::string_view bytes, uint64_t offset) {
    while (!bytes.empty()) {
        ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

// fdatasync leaves out metadata that reading the data back does not need, such as timestamps,
// which makes it the cheaper sync for writing in place.
int SyncData(int fd) {
    int rc;
#if defined(__APPLE__)
    do
        rc = ::fcntl(fd, F_FULLFSYNC); // fsync on macOS does not reach the platter
    while (rc < 0 && errno == EINTR);
#else
    do
        rc = ::fdatasync(fd);
    while (rc < 0 && errno == EINTR);
#endif
    return rc;
}

// The full sync, used for newly created files and for folders, where the metadata matters as well.
int SyncAll(int fd) {
    int rc;
#if defined(__APPLE__)
    do
        rc = ::fcntl(fd, F_FULLFSYNC);
    while (rc < 0 && errno == EINTR);
#else
    do
        rc = ::fsync(fd);
    while (rc < 0 && errno == EINTR);
#endif
    return rc;
}

// What stands at a path that is not a regular file, for the error that refuses it.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

std::string NotAFile(const std::string& path, mode_t mode) {
    return "\"" + path + "\" is " + KindOf(mode) + ", not a regular file";
}

// Opens without blocking (a named pipe with no writer would block open() for ever) and makes sure
// a regular file was opened; the descriptor is then switched back to blocking reads and writes.
// -1 with error set otherwise; notAFile tells the two failures apart.
int OpenRegular(const std::string& path, int flags, mode_t create, std::string& error, bool& notAFile) {
    notAFile = false;
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, create);
    if (fd < 0) {
        const int e = errno;
        struct stat info {};
        // Opening a pipe for writing without blocking fails with ENXIO when nobody reads it. There
        // is no descriptor to inspect then, so the kind comes from the path.
        if (e == ENXIO && ::stat(path.c_str(), &info) == 0) { // a pipe without a reader
            notAFile = true;
            error = NotAFile(path, info.st_mode);
        } else {
            error = Describe("cannot open", path, e);
        }
        // stat and the string building may have changed errno, and ReadAll tests it after this
        // returns to tell a missing file from a failure.
        errno = e;
        return -1;
    }
    struct stat info {};
    // Inspecting the descriptor rather than the path checks the very file that was opened, even if
    // the path has been given to another file since.
    if (::fstat(fd, &info) != 0) {
        error = Describe("cannot inspect", path, errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        notAFile = true;
        error = NotAFile(path, info.st_mode);
        ::close(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

// A rename or a new entry is durable only once its directory is synced.
bool SyncDirectory(const std::string& dir, std::string& error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot open folder", dir, errno);
        return false;
    }
    bool ok = SyncAll(fd) == 0;
    if (!ok)
        error = Describe("cannot sync folder", dir, errno);
    ::close(fd);
    return ok;
}

} // namespace

DurableFile::ReadStatus DurableFile::ReadAll(const std::string& path, std::string& bytes,
                                             std::string& error) {
    bytes.clear();
    error.clear();
    bool notAFile = false;
    int fd = OpenRegular(path, O_RDONLY, 0, error, notAFile);
    if (fd < 0) {
        if (notAFile)
            return ReadStatus::NotAFile;
        // errno is the one OpenRegular restored. A missing file is an ordinary result, so the text
        // it set is dropped.
        if (errno == ENOENT || errno == ENOTDIR) { // ENOTDIR: a file stands where a parent folder should be
            error.clear();
            return ReadStatus::Missing;
        }
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        error = Describe("cannot inspect", path, errno);
    else if (uint64_t(info.st_size) > kMaxFileSize)
        error = "\"" + path + "\" is too large to be a preference file";
    // error was cleared on entry, so text in it here means that one of the two checks above
    // failed. The size is checked before the buffer is allocated.
    if (!error.empty()) {
        ::close(fd);
        return ReadStatus::Failed;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // A read may return less than asked. If a file of 100 bytes shrinks to 60 meanwhile, done
    // stops at 60 and the buffer is cut to that; bytes appended after the size was taken are not
    // read.
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = Describe("cannot read", path, errno);
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (n == 0)
            break; // shrank while we read: keep what is there
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    return ReadStatus::Ok;
}

bool DurableFile::ReplaceAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    // A name of its own for every write (mkostemp creates it, O_EXCL): two writers, or a file left by
    // a crash, never share or reuse a temporary file.
    std::string temporary = path + kTemporaryMark + "XXXXXX";
    // mkostemp writes the chosen characters over the six X's, so temporary holds the real name
    // from here on. Being in the same folder as path keeps the later rename within one file
    // system.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot create", temporary, errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes, 0);
    if (!ok)
        error = Describe("cannot write", temporary, errno);
    else if (SyncAll(fd) != 0) {
        ok = false;
        error = Describe("cannot sync", temporary, errno);
    }
    // close runs whatever happened before, but its error counts only if nothing failed earlier, so
    // the first reason is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Describe("cannot close", temporary, errno);
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Describe("cannot rename " + temporary + " to", path, errno);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename has already happened, so a false from here means that path shows the new content
    // but its durability is not confirmed.
    return SyncDirectory(ParentOf(path), error);
}

void DurableFile::RemoveTemporaries(const std::string& path) {
    const std::string folder = ParentOf(path);
    const std::size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + kTemporaryMark;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    int seen = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (++seen > kMaxFolderEntries)
            break;
        const std::string name = entry->d_name;
        // For "prefs" the prefix is "prefs.tmp-", 10 characters, so only names of exactly 16
        // characters that start with it match.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(dir);
}

// With only "/a" present, "/a/b/c" recurses up to "/a", then makes "/a/b" and syncs "/a", then
// makes "/a/b/c" and syncs "/a/b". An empty path, as from a file name without a folder, counts as
// done.
bool DurableFile::CreateDirectories(const std::string& path, std::string& error) {
    if (path.empty())
        return true;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        error = "\"" + path + "\" is not a folder";
        return false;
    }
    std::string parent = ParentOf(path);
    if (parent != path && !CreateDirectories(parent, error))
        return false;
    // EEXIST is accepted because another process may have made the folder since the stat above.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        error = Describe("cannot create folder", path, errno);
        return false;
    }
    return SyncDirectory(parent, error);
}

DurableFile::~DurableFile() {
    Close();
}

DurableFile::DurableFile(DurableFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    // The source gives up the descriptor; otherwise both destructors would close the same number.
    other.fd_ = -1;
}

DurableFile& DurableFile::operator=(DurableFile&& other) noexcept {
    // Without this test, assigning an object to itself would close its own file.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

bool DurableFile::Open(const std::string& path, std::string& error) {
    Close();
    bool notAFile = false;
    // Neither O_CREAT nor O_TRUNC is given: a missing file is an error, and existing content stays
    // until it is overwritten.
    fd_ = OpenRegular(path, O_WRONLY, 0, error, notAFile);
    if (fd_ < 0)
        return false;
    path_ = path;
    return true;
}

void DurableFile::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// On false the bytes may be written in part, or written but not synced, so the range has to be
// treated as unknown. FilePreferenceStore closes its journal then and writes a new snapshot.
bool DurableFile::WriteAtAndSync(uint64_t offset, std::string_view bytes, std::string& error) {
    if (fd_ < 0) {
        error = "\"" + path_ + "\" is not open";
        return false;
    }
    if (!WriteAll(fd_, bytes, offset)) {
        error = Describe("cannot write", path_, errno);
        return false;
    }
    if (SyncData(fd_) != 0) {
        error = Describe("cannot sync", path_, errno);
        return false;
    }
    return true;
}

} // namespace engine
