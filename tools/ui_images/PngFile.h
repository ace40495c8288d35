#pragma once
// Writes a raster as a PNG file (stb_image_write), 8-bit RGBA.
#include "tools/ui_images/Raster.h"

#include <string>

namespace tools {

class PngFile {
public:
    static bool Write(const std::string& path, const Raster& image, std::string& error);
};

} // namespace tools
