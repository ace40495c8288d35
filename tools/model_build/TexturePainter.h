#pragma once
// The main textures the model tool paints, grey (one channel) so that they tint with their
// material's colour and stay small as PNG:
//   "wood"     grain running along v, with soft rings and figure
//   "metal"    bright and dark bands across u, the sheen of a polished turned surface
//   "lacquer"  a soft highlight band across u on an otherwise even gloss
//   "skin"     a drum head's faint mottling, lighter towards the middle
// Deterministic: the same kind always gives the same pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct GreyImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; // width * height, bottom row first
};

class TexturePainter {
public:
    static bool IsKnown(const std::string& kind);
    static GreyImage Paint(const std::string& kind); // throws std::invalid_argument for an unknown kind
};

} // namespace tools
