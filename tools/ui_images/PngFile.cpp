/*
 * Converts the raster to packed bytes and hands them to the PNG writer, turning its zero result
 * into a message that names the path.
 */
#include "tools/ui_images/PngFile.h"

#include "engine/stb/Stb.h"
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace tools {

bool PngFile::Write(const std::string& path, const Raster& image, std::string& error) {
    const std::vector<uint8_t> rgba = image.ToRgba8();
    // The last argument is the row stride in bytes, four per pixel with no gap between rows.
    if (!stbi_write_png(path.c_str(), image.Width(), image.Height(), 4, rgba.data(), image.Width() * 4)) {
        error = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

} // namespace tools
