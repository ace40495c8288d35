#pragma once
// Paths of content files: relative to the content folder, '/'-separated, never leaving it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetPath {
public:
    // The normalised form of a content path ("./a//b.json" -> "a/b.json"), or nothing when the
    // path is empty, absolute, or climbs out of the content folder with "..".
    static std::optional<std::string> Normalise(std::string_view path);
    static std::string Join(std::string_view root, std::string_view relative); // a file system path
    static std::string Stem(std::string_view path); // "catalogue/Violin.asset.json" -> "Violin"
};

} // namespace engine
