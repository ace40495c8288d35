/*
 * Reads the screen back into a texture, encodes it as PNG in memory and only then opens the file,
 * so a failed read or encode leaves an existing file untouched.
 */
#include "Screenshot.h"

#include "engine/render/RenderService.h"
#include "engine/render/Texture2D.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>

bool Screenshot::Save(engine::RenderService& render, const std::string& path, std::string& error) {
    const glm::ivec2 size = render.GetScreenSize();
    if (size.x < 1 || size.y < 1) {
        error = path + ": the screen has no pixels to save";
        return false;
    }
    std::vector<uint8_t> png;
    try {
        engine::Texture2D pixels(size.x, size.y, "Screenshot");
        if (!render.ReadPixels(nullptr, {0, 0, size.x, size.y}, pixels, 0, 0)) {
            error = path + ": the screen could not be read";
            return false;
        }
        png = pixels.EncodeToPng();
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a write that fails only now, as on a full disk,
    // still shows in the check of the stream below.
    if (out)
        out.close();
    if (!out) {
        error = path + ": cannot write the screenshot: " + std::strerror(errno);
        return false;
    }
    return true;
}
