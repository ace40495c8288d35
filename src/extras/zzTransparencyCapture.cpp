/*
 * Recovers a picture with transparency by rendering the main camera twice, over black and over
 * white, and comparing the two pixel by pixel. What the background changes tells how transparent a
 * pixel is, and the black render then yields its own colour. The file-writing call builds on the
 * full-screen capture, which builds on the rectangle capture; a null texture passed up this chain
 * means failure, and then no file is opened.
 */
#include "extras/zzTransparencyCapture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>

namespace {

// Puts the camera's clear mode and background back however the capture ends.
class CameraSettingsGuard {
public:
    // Reads the settings on construction, so it must be created before the capture changes them.
    explicit CameraSettingsGuard(engine::Camera& camera)
        : camera_(camera), flags_(camera.GetClearFlags()), background_(camera.GetBackgroundColor()) {}
    ~CameraSettingsGuard() {
        camera_.SetBackgroundColor(background_);
        camera_.SetClearFlags(flags_);
    }
    // Not copyable: a second guard would restore the camera a second time.
    CameraSettingsGuard(const CameraSettingsGuard&) = delete;
    CameraSettingsGuard& operator=(const CameraSettingsGuard&) = delete;

private:
    engine::Camera& camera_;
    engine::Camera::ClearFlags flags_;
    glm::vec4 background_;
};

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
    std::ofstream file(pFileName, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closed explicitly so that an error in flushing the last buffered bytes shows in the stream
    // state tested next; the destructor would swallow it.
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

// Returns the white render with its pixels replaced by the recovered ones, or null when there is
// no camera or a read fails.
std::shared_ptr<engine::Texture2D> zzTransparencyCapture::capture(engine::Rect pRect) {
    engine::World* world = engine::World::Current();
    engine::Camera* camera = world ? engine::Camera::GetMain(*world) : nullptr;
    if (!camera) {
        engine::Log::Warning("No main camera to capture: nothing is saved");
        return nullptr;
    }
    const engine::RenderTexture* target = camera->GetTargetTexture();
    std::shared_ptr<engine::Texture2D> white;
    {
        // Lives in its own block so that the early return and exceptions restore the camera too.
        CameraSettingsGuard restore(*camera);
        camera->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
        camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        camera->Render();
        // Must be read before the next Render, which draws over the same target.
        std::shared_ptr<engine::Texture2D> black = captureView(pRect, target);
        camera->SetBackgroundColor({1.0f, 1.0f, 1.0f, 1.0f});
        camera->Render();
        white = captureView(pRect, target);
        if (!black || !white)
            return nullptr;

        // Both textures come from the same rectangle, so one pair of bounds fits both.
        const int width = white->GetWidth();
        const int height = white->GetHeight();
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const glm::vec4 b = black->GetPixel(x, y);
                if (b == glm::vec4(0.0f))
                    continue; // nothing was drawn there at all
                white->SetPixel(x, y, getColor(b, white->GetPixel(x, y)));
            }
        }
        white->Apply();
    } // the black render goes at once; the camera is as it was
    return white;
}

std::shared_ptr<engine::Texture2D> zzTransparencyCapture::captureView(engine::Rect pRect) {
    return captureView(pRect, nullptr);
}

std::shared_ptr<engine::Texture2D> zzTransparencyCapture::captureView(engine::Rect pRect,
                                                                      const engine::RenderTexture* source) {
    engine::World* world = engine::World::Current();
    // The casts drop fractions, so a width of 0.9 becomes 0 and is refused. Sizes are checked
    // before the texture is created.
    const int width = static_cast<int>(pRect.width);
    const int height = static_cast<int>(pRect.height);
    if (!world || width < 1 || height < 1 || width > engine::Texture::kMaxSize ||
        height > engine::Texture::kMaxSize) {
        engine::Log::Warning("Nothing to capture in a rectangle of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(width, height, "Capture");
    const engine::RectInt rect{static_cast<int>(pRect.x), static_cast<int>(pRect.y), width, height};
    if (!world->GetService<engine::RenderService>().ReadPixels(source, rect, *texture, 0, 0))
        return nullptr;
    texture->Apply();
    return texture;
}

// Undoes the blending. A red of 0.8 at alpha 0.5 shows as 0.4 over black and 0.9 over white; alpha
// is 0.4 + 1 - 0.9 = 0.5, and 0.4 / 0.5 gives 0.8 back.
glm::vec4 zzTransparencyCapture::getColor(glm::vec4 pColorWhenBlack, glm::vec4 pColorWhenWhite) {
    // Only red tells the alpha: a pixel the background shows through fully (alpha 0) has no
    // colour of its own to recover, and is transparent black.
    const float alpha = getAlpha(pColorWhenBlack.r, pColorWhenWhite.r);
    // Written as a negation so that NaN is caught along with zero and negative alpha, before the
    // divisions.
    if (!(alpha > 0.0f))
        return {0.0f, 0.0f, 0.0f, 0.0f};
    return {pColorWhenBlack.r / alpha, pColorWhenBlack.g / alpha, pColorWhenBlack.b / alpha, alpha};
}

// Over black a pixel shows c × a, over white c × a + (1 - a), so the difference is 1 - a. Equal
// values mean opaque, 1; black staying 0 and white staying 1 mean 0.
float zzTransparencyCapture::getAlpha(float pColorWhenZero, float pColorWhenOne) {
    return pColorWhenZero + 1.0f - pColorWhenOne;
}
