/*
 * Clips one pixel rectangle by another: {0, 0, 10, 10} with {6, 8, 10, 10} gives {6, 8, 4, 2},
 * while merely touching edges give size 0.
 */
#include "engine/render/GraphicsTypes.h"

#include <algorithm>

namespace engine {

RectInt RectInt::Intersect(const RectInt& other) const {
    const int x0 = std::max(x, other.x);
    const int y0 = std::max(y, other.y);
    const int x1 = std::min(x + width, other.x + other.width);
    const int y1 = std::min(y + height, other.y + other.height);
    if (x1 <= x0 || y1 <= y0)
        return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
