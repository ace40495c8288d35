#pragma once
// A FileSystem that checks every file it hands out against the content folder's manifest
// (ContentManifest, "manifest.json" at the root), before any decoder sees it: a file whose size or
// checksum differs from the manifest's, or that the manifest does not list, is refused with an
// IoError naming the file, and whoever asked reports it once, as for a file that cannot be read.
// The size is compared before a byte is read (the inner read is held to the listed size, see
// ReadLimit), and a file not listed is not read at all. The other files load as ever, so the rest
// of the game goes on where it can.
//
//   engine::DiskFileSystem disk(world, "content");
//   engine::CheckedFileSystem files(disk);       // reads content/manifest.json now
//   engine::AssetDatabase assets(files);         // every read below is checked
//
// A folder without a manifest (while authoring) is not checked: its decoders and the limits of
// each kind alone guard it, and a warning says so, once. A manifest that cannot be read or parsed
// is reported as an error, once, naming it; the files are then not checked either. Reads go through `inner` (its thread, its timing); a read that fails there
// fails here with the same error. Does not: watch files for changes, or cache what it read.
#include "engine/assets/ContentManifest.h"
#include "engine/assets/FileSystem.h"

#include <memory>
#include <string>

namespace engine {

class CheckedFileSystem final : public FileSystem {
public:
    explicit CheckedFileSystem(FileSystem& inner);

    bool HasManifest() const { return manifest_ != nullptr; }
    const ContentManifest* Manifest() const { return manifest_.get(); }
    const std::string& ManifestError() const {
        return manifestError_;
    } // why a manifest there was is not used

    using FileSystem::ReadAsync;
    using FileSystem::ReadNow;
    Task<Bytes> ReadAsync(const std::string& path, const ReadLimit& limit) override;
    bool ReadNow(const std::string& path, Bytes& out, std::string& error, const ReadLimit& limit) override;

private:
    FileSystem* inner_;
    std::shared_ptr<const ContentManifest> manifest_; // shared with the reads still running
    std::string manifestError_;
};

} // namespace engine
