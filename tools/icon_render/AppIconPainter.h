#pragma once
// The program's own icon (the desktop's and the web page's): an instrument's rendered picture
// centred on a square of the theme's colour. A launcher's icon has rounded corners and a small
// margin; a maskable one (which the platform crops to its own shape) fills the whole square, its
// picture inside the middle safe zone.
//
//   tools::IconImage art = renderer->Render({{violin}});            // art.width == art.height
//   tools::IconImage icon = tools::AppIconPainter::Paint(art, 512, {91, 72, 200}, 0.22f);
#include "tools/icon_render/IconImage.h"

#include <array>
#include <cstdint>

namespace tools {

class AppIconPainter {
public:
    // A size x size picture: the square (corners rounded by cornerRadius, a share of the size; 0
    // for square ones) filled with `background`, and `art` alpha-blended at its centre.
    static IconImage Paint(const IconImage& art, int size, const std::array<uint8_t, 3>& background, float cornerRadius);
};

} // namespace tools
