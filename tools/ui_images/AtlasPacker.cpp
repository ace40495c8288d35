/*
 * Pack sorts indexes instead of the sizes themselves, so each position lands at its own input's
 * place while the shelves fill from tallest to lowest.
 */
#include "tools/ui_images/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace tools {

AtlasPacker::Result AtlasPacker::Pack(const std::vector<glm::ivec2>& sizes, int width, int padding) {
    Result result;
    result.positions.assign(sizes.size(), glm::ivec2(0));
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so equal heights keep their input order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].y > sizes[b].y; });
    int x = padding, y = padding, shelf = 0;
    for (std::size_t i : order) {
        const glm::ivec2 s = sizes[i];
        if (s.x + 2 * padding > width)
            return result;
        // With width 64 and padding 2, a second 30-pixel box would need 34 + 30 + 2 = 66, so it
        // starts a new shelf.
        if (x + s.x + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        result.positions[i] = {x, y};
        x += s.x + padding;
        shelf = std::max(shelf, s.y);
    }
    int height = 1;
    while (height < y + shelf + padding)
        height *= 2;
    result.size = {width, height};
    result.ok = true;
    return result;
}

} // namespace tools
