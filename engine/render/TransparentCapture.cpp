#include "engine/render/TransparentCapture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"

#include <string>

namespace engine {
namespace {

// Puts the camera's clear mode and background back however the capture ends.
class CameraSettingsGuard {
public:
    explicit CameraSettingsGuard(Camera& camera)
        : camera_(camera), flags_(camera.GetClearFlags()), background_(camera.GetBackgroundColor()) {}
    ~CameraSettingsGuard() {
        camera_.SetBackgroundColor(background_);
        camera_.SetClearFlags(flags_);
    }
    CameraSettingsGuard(const CameraSettingsGuard&) = delete;
    CameraSettingsGuard& operator=(const CameraSettingsGuard&) = delete;

private:
    Camera& camera_;
    Camera::ClearFlags flags_;
    glm::vec4 background_;
};

} // namespace

std::shared_ptr<Texture2D> TransparentCapture::Capture(World& world, RectInt rect) {
    Camera* camera = Camera::GetMain(world);
    if (!camera) {
        Log::Warning("No main camera to capture: nothing is saved");
        return nullptr;
    }
    const RenderTexture* target = camera->GetTargetTexture();
    std::shared_ptr<Texture2D> white;
    {
        CameraSettingsGuard restore(*camera);
        camera->SetClearFlags(Camera::ClearFlags::SolidColor);
        camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        camera->Render();
        std::shared_ptr<Texture2D> black = ReadView(world, rect, target);
        camera->SetBackgroundColor({1.0f, 1.0f, 1.0f, 1.0f});
        camera->Render();
        white = ReadView(world, rect, target);
        if (!black || !white)
            return nullptr;

        // The camera's view is its viewport: what lies outside it (a screen the camera shares with
        // the interface beside it) is none of the camera's drawing, and comes out transparent.
        const RectInt view = camera->GetPixelRect();
        const int width = white->GetWidth();
        const int height = white->GetHeight();
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const int atX = rect.x + x, atY = rect.y + y;
                if (atX < view.x || atY < view.y || atX >= view.x + view.width || atY >= view.y + view.height) {
                    white->SetPixel(x, y, glm::vec4(0.0f));
                    continue;
                }
                const glm::vec4 b = black->GetPixel(x, y);
                if (b == glm::vec4(0.0f))
                    continue; // nothing was drawn there at all
                white->SetPixel(x, y, Color(b, white->GetPixel(x, y)));
            }
        }
        white->Apply();
    } // the black render goes at once; the camera is as it was
    return white;
}

std::shared_ptr<Texture2D> TransparentCapture::ReadView(World& world, RectInt rect, const RenderTexture* source) {
    if (rect.width < 1 || rect.height < 1 || rect.width > Texture::kMaxSize || rect.height > Texture::kMaxSize) {
        Log::Warning("Nothing to capture in a rectangle of " + std::to_string(rect.width) + " x " +
                     std::to_string(rect.height) + " pixels");
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(rect.width, rect.height, "Capture");
    if (!world.GetService<RenderService>().ReadPixels(source, rect, *texture, 0, 0))
        return nullptr;
    texture->Apply();
    return texture;
}

glm::vec4 TransparentCapture::Color(glm::vec4 overBlack, glm::vec4 overWhite) {
    // Only red tells the alpha: a pixel the background shows through fully (alpha 0) has no
    // colour of its own to recover, and is transparent black.
    const float alpha = Alpha(overBlack.r, overWhite.r);
    if (!(alpha > 0.0f))
        return {0.0f, 0.0f, 0.0f, 0.0f};
    return {overBlack.r / alpha, overBlack.g / alpha, overBlack.b / alpha, alpha};
}

float TransparentCapture::Alpha(float overBlack, float overWhite) {
    return overBlack + 1.0f - overWhite;
}

} // namespace engine
