#pragma once
// Writes a baked atlas as the engine reads it (engine/uirender/FontAtlas.h): the field as an 8-bit
// grey PNG and the metrics as JSON, lengths rounded to 1/10000 em so that the files are the same
// from build to build.
#include "tools/font_atlas/FontBaker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class FontAtlasWriter {
public:
    static std::string Metrics(const BakedAtlas& atlas);
    static std::vector<uint8_t> Image(const BakedAtlas& atlas);
};

} // namespace tools
