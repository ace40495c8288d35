/*
 * Flips a raster's rows, encodes them as PNG in memory and only then opens the file, so an
 * encoding failure leaves an existing file untouched. Failures return false with the path and
 * reason in `error`, which success leaves unchanged.
 */
#include "tools/ui_images/PngFile.h"

#include "engine/render/PngEncoder.h"

#include <cstring>
#include <exception>
#include <fstream>

namespace tools {

bool PngFile::Write(const std::string& path, const Raster& image, std::string& error) {
    // The engine's encoder takes rows from the bottom, as its textures hold them; a raster's run
    // from the top.
    const std::vector<uint8_t> topFirst = image.ToRgba8();
    // Bytes per row at four per pixel. With a height of 3, output row 0 copies input row 2.
    const std::size_t row = static_cast<std::size_t>(image.Width()) * 4;
    std::vector<uint8_t> bottomFirst(topFirst.size());
    for (int y = 0; y < image.Height(); ++y)
        std::memcpy(bottomFirst.data() + row * static_cast<std::size_t>(y),
                    topFirst.data() + row * static_cast<std::size_t>(image.Height() - 1 - y), row);
    std::vector<uint8_t> png;
    try {
        png = engine::PngEncoder::Encode(image.Width(), image.Height(), bottomFirst);
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes, so the test below also catches a write that fails late.
    file.close();
    if (!file) {
        error = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

} // namespace tools
