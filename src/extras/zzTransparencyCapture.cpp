/*
 * Turns the current world's view into textures with rebuilt alpha and, if asked, a PNG on disk.
 * The whole-screen call takes its rectangle from the render service and passes it to the rectangle
 * capture, which cuts it to whole pixels for the engine; the file version encodes the texture that
 * comes back. Nothing is kept between calls, and a null texture tells the caller that there was
 * nothing to capture.
 */
#include "src/extras/zzTransparencyCapture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/render/TransparentCapture.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>

namespace {

// The casts drop the fraction toward zero: (10.7, 5.2, 100.9, 50.5) becomes (10, 5, 100, 50).
engine::RectInt Pixels(engine::Rect r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}

} // namespace

void zzTransparencyCapture::captureScreenshot(const std::string& pFileName) {
    std::shared_ptr<engine::Texture2D> texture = captureScreenshot();
    if (!texture)
        return;
    // The texture goes when this function ends, whether the file was written or not.
    std::vector<uint8_t> png;
    try {
        png = texture->EncodeToPng();
    } catch (const std::exception& e) {
        engine::Log::Error("The capture could not be encoded for " + pFileName + ": " + e.what());
        return;
    }
    // Opened only once the encoding has succeeded: trunc empties an existing picture at once, so a
    // failed encode leaves the old file as it was.
    std::ofstream file(pFileName, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so a disk error that appears only then still reaches the
    // check below.
    if (file)
        file.close();
    if (!file)
        engine::Log::Error("The capture could not be written to " + pFileName + ": " + std::strerror(errno));
}

std::shared_ptr<engine::Texture2D> zzTransparencyCapture::captureScreenshot() {
    engine::World* world = engine::World::Current();
    if (!world)
        return nullptr;
    const glm::ivec2 screen = world->GetService<engine::RenderService>().GetScreenSize();
    return capture({0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)});
}

std::shared_ptr<engine::Texture2D> zzTransparencyCapture::capture(engine::Rect pRect) {
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Warning("No main camera to capture: nothing is saved");
        return nullptr;
    }
    return engine::TransparentCapture::Capture(*world, Pixels(pRect));
}

std::shared_ptr<engine::Texture2D> zzTransparencyCapture::captureView(engine::Rect pRect) {
    engine::World* world = engine::World::Current();
    return world ? engine::TransparentCapture::ReadView(*world, Pixels(pRect)) : nullptr;
}

glm::vec4 zzTransparencyCapture::getColor(glm::vec4 pColorWhenBlack, glm::vec4 pColorWhenWhite) {
    return engine::TransparentCapture::Color(pColorWhenBlack, pColorWhenWhite);
}

// Equal readings give 1 (opaque); 0.25 and 0.75 give 0.25 + 1 - 0.75 = 0.5.
float zzTransparencyCapture::getAlpha(float pColorWhenZero, float pColorWhenOne) {
    return engine::TransparentCapture::Alpha(pColorWhenZero, pColorWhenOne);
}
