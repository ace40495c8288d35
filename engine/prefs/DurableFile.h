#pragma once
// The few file operations a crash-safe store needs, with the operating system's durability calls
// (fdatasync, fsync of file and directory, rename) kept in this one class. A platform that keeps
// preferences elsewhere (the browser's storage) brings its own PreferenceStore instead
// (engine/web's BrowserPreferenceStore).
//
//   std::string bytes, error;
//   if (engine::DurableFile::ReadAll(path, bytes, error) == engine::DurableFile::ReadStatus::Failed) ...
//   engine::DurableFile::ReplaceAtomically(path, newBytes, error);   // old or new content, never a mix
//
//   engine::DurableFile journal;
//   journal.Open(journalPath, error);
//   journal.WriteAtAndSync(end, record, error);   // on disk when it returns true
//
// Errors come back as text naming the file and the system's reason; nothing here logs or throws.
// Only regular files are read or written: every open is non-blocking and checked, so a named
// pipe or a device at a path is refused at once instead of hanging the caller.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class DurableFile {
public:
    enum class ReadStatus { Ok, Missing, NotAFile, Failed };

    // Reads the whole file. Missing when it does not exist; NotAFile (with error saying what stands
    // there) for anything but a regular file, found without blocking (a named pipe, a folder, a
    // device); Failed (with error) when it cannot be read or is larger than a preference file can be.
    static ReadStatus ReadAll(const std::string& path, std::string& bytes, std::string& error);
    // Writes a new temporary file beside path ("<path>.tmp-" and six characters of its own), syncs
    // it, renames it over path and syncs the directory: once this returns true the new content
    // survives a power loss; if it fails or the system dies, path holds the old content or the new
    // one (and a crash may leave the temporary file behind).
    static bool ReplaceAtomically(const std::string& path, std::string_view bytes, std::string& error);
    // Removes the temporary files that interrupted ReplaceAtomically(path) calls left behind. Only
    // for the one writer of path (the holder of its FileLock): another writer's file would vanish.
    static void RemoveTemporaries(const std::string& path);
    // Creates the folder and its missing parents, syncing each parent that gained an entry.
    static bool CreateDirectories(const std::string& path, std::string& error);

    DurableFile() = default;
    ~DurableFile();
    DurableFile(DurableFile&& other) noexcept;
    DurableFile& operator=(DurableFile&& other) noexcept;
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    // An existing regular file, for writing in place; anything else is refused without blocking.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();
    // Writes bytes at offset and syncs the data (fdatasync): true once they are on disk. Writing over
    // bytes the file already has avoids the metadata update that growing it would add to the sync.
    bool WriteAtAndSync(uint64_t offset, std::string_view bytes, std::string& error);

private:
    int fd_ = -1;
    std::string path_;
};

} // namespace engine
