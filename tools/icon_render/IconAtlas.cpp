/*
 * Checks that the icons share one square size, copies them row by row into a single texture and
 * records each one's rectangle in JSON under its name. Position and rectangle come from the same x
 * and y, so the two outputs agree.
 */
#include "tools/icon_render/IconAtlas.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tools {

IconAtlas::Result IconAtlas::Pack(const std::vector<Entry>& entries, int columns, const std::string& texturePath) {
    if (entries.empty())
        throw std::invalid_argument("an atlas needs at least one icon");
    const int size = entries.front().icon->width;
    for (const Entry& e : entries)
        if (!e.icon || e.icon->width != size || e.icon->height != size)
            throw std::invalid_argument("icon '" + e.name + "' is not " + std::to_string(size) + " pixels square");
    const int count = static_cast<int>(entries.size());
    // Three icons with 8 columns asked for give a 3 x 1 grid, without empty columns; a request of
    // 0 or less gives one column.
    columns = std::max(1, std::min(columns, count));
    const int rows = (count + columns - 1) / columns;
    Result result{IconImage(columns * size, rows * size), {}};
    nlohmann::json sprites = nlohmann::json::object();
    for (int i = 0; i < count; ++i) {
        const int x = (i % columns) * size, y = (i / columns) * size;
        result.texture.Blit(*entries[static_cast<std::size_t>(i)].icon, x, y);
        sprites[entries[static_cast<std::size_t>(i)].name] = {{"x", x}, {"y", y}, {"w", size}, {"h", size}};
    }
    result.json = nlohmann::json{{"texture", texturePath}, {"sprites", sprites}}.dump(2) + "\n";
    return result;
}

} // namespace tools
