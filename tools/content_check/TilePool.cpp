/*
 * Walks a scene's entity tree for the level selection's component and returns the length of its
 * button array. Read loads the scene and hands its root entities to FindPool, which calls itself
 * on each entity's children.
 */
#include "tools/content_check/TilePool.h"

#include "tools/content_check/JsonFile.h"

#include <nlohmann/json.hpp>

namespace tools {
namespace {

constexpr const char* kMenuType = "Melodex.UI.LevelSelectionMenu";

// Depth first, in document order: an entity's own components are looked at before its children,
// and the first match ends the whole search.
std::optional<std::size_t> FindPool(const nlohmann::json& entities) {
    if (!entities.is_array())
        return std::nullopt;
    for (const nlohmann::json& entity : entities) {
        if (!entity.is_object())
            continue;
        if (auto components = entity.find("components"); components != entity.end() && components->is_array())
            for (const nlohmann::json& c : *components)
                if (c.is_object() && c.value("type", "") == kMenuType) {
                    const auto fields = c.find("fields");
                    const nlohmann::json* pool = nullptr;
                    if (fields != c.end() && fields->is_object())
                        if (auto p = fields->find("instrumentInfoButtonPool");
                            p != fields->end() && p->is_array())
                            pool = &*p;
                    // A menu without the array gives 0, not nullopt: nullopt would let the callers
                    // go on searching, while 0 is an answer and stops them.
                    return pool ? pool->size() : 0;
                }
        if (auto children = entity.find("children"); children != entity.end())
            if (auto found = FindPool(*children))
                return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> TilePool::Read(const std::filesystem::path& content, ContentReport& report) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(content / kScene, ec))
        return std::nullopt;
    nlohmann::json doc;
    std::string error;
    if (!JsonFile::Read(content / kScene, doc, error)) {
        report.Add(kScene, "", error);
        return std::nullopt;
    }
    return doc.is_object() && doc.contains("entities") ? FindPool(doc["entities"]) : std::nullopt;
}

} // namespace tools
