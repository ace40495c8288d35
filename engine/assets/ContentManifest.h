#pragma once
// The content folder's list of its files, each with its size and checksum (XXH3-64), made by the
// content build (melodex-content-manifest) and read by the game before any decoder sees a file
// (CheckedFileSystem), so that a damaged or half-copied file is refused with one error naming it:
//
//   {"format": "melodex-content-manifest 1", "hash": "XXH3-64", "files": {
//    "audio/GameMixer.asset.json": {"size": 812, "xxh3": "5c0e1f2a9b3d4e67"},
//    ...}}
//
//   engine::ContentManifest manifest = engine::ContentManifest::Parse(bytes, "manifest.json");
//   std::string problem = manifest.Check("scenes/main.scene.json", fileBytes);  // empty: it matches
//
// Paths are content paths (see AssetPath), sorted in the file, one a line. The manifest does not
// list itself. Does not: read or write files, list folders, or say anything about a file's contents
// beyond its bytes.
#include "engine/assets/FileSystem.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// What the manifest records of one file.
struct ContentStamp {
    std::uint64_t size = 0;
    std::uint64_t xxh3 = 0;
    bool operator==(const ContentStamp&) const = default;
};

class ContentManifest {
public:
    static constexpr const char* kFileName = "manifest.json"; // at the content folder's root

    static ContentStamp Stamp(const Bytes& bytes); // the size and XXH3-64 of these bytes

    // The manifest in `bytes`; throws FormatError naming `file` and the entry at fault.
    static ContentManifest Parse(const Bytes& bytes, const std::string& file);
    std::string ToText() const; // the file's text, as Parse reads it

    void Add(const std::string& path, ContentStamp stamp); // replaces an entry of the same path
    const ContentStamp* Find(std::string_view path) const; // nothing when the path is not listed
    int Count() const { return static_cast<int>(files_.size()); }
    const std::map<std::string, ContentStamp, std::less<>>& Files() const { return files_; }

    // Empty when `bytes` are the file the manifest lists under `path`; otherwise one sentence
    // beginning with the path: "PATH: does not match the content manifest: ..."
    std::string Check(std::string_view path, const Bytes& bytes) const;

private:
    std::map<std::string, ContentStamp, std::less<>> files_;
};

} // namespace engine
