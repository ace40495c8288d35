#pragma once
// The size of the level selection's pool of instrument tiles, read from the screen that holds it
// (scenes/menus.scene.json): the length of the LevelSelectionMenu's "instrumentInfoButtonPool".
// A group can show no more instruments than that.
//
//   if (auto pool = tools::TilePool::Read(content, report)) ... // nothing: no such screen to check against
#include "tools/content_check/ContentReport.h"

#include <filesystem>
#include <optional>

namespace tools {

class TilePool {
public:
    static constexpr const char* kScene = "scenes/menus.scene.json";

    // The pool's size; nothing when the folder has no such scene or the scene no level selection.
    // A scene that cannot be read is a violation (and nothing).
    static std::optional<std::size_t> Read(const std::filesystem::path& content, ContentReport& report);
};

} // namespace tools
