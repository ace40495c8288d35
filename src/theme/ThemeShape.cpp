/*
 * Scales a sprite's painted corners to the radius shown.
 */
#include "src/theme/ThemeShape.h"

namespace Melodex::UI {

float ThemeShape::PixelsPerUnitMultiplier() const {
    if (radius <= 0.0f || paintedRadius <= 0.0f)
        return 1.0f;
    // Painted at 24, shown at 40: 24 / 40 = 0.6.
    return paintedRadius / radius;
}

} // namespace Melodex::UI
