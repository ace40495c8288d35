#pragma once
// Writes a raster as a PNG file, 8-bit RGBA, through the engine's PNG encoder.
#include "tools/ui_images/Raster.h"

#include <string>

namespace tools {

class PngFile {
public:
    static bool Write(const std::string& path, const Raster& image, std::string& error);
};

} // namespace tools
