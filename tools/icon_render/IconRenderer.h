#pragma once
// Renders icons of models with the engine's own renderer: an OpenGL device on an offscreen EGL
// context (no window, no X server), a main camera at a fixed three-quarter view drawing into a
// render texture, and the game's transparent capture (two renders, over black and over white)
// for the alpha. Each icon is drawn `supersample` times larger and averaged down, which smooths
// its edges, and framed so that the models' outline fills `fill` of the square.
//
//   std::string error;
//   auto renderer = tools::IconRenderer::Open({.size = 160}, error);   // nullptr: see error
//   tools::IconImage icon = renderer->Render({{violin}});
//
// Main thread only; one renderer at a time.
#include "tools/icon_render/IconImage.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class EglOffscreenContext;
class Model;
class RenderTexture;
class Scene;
class World;
} // namespace engine

namespace tools {

class IconRenderer {
public:
    struct Settings {
        int size = 160;            // pixels of the icon's square
        int supersample = 3;       // drawn this many times larger, then averaged down
        float yaw = -32.0f;        // degrees the view turns from the front towards the model's right
        float pitch = 16.0f;       // degrees the view looks down
        float fieldOfView = 24.0f; // vertical, degrees
        float fill = 0.90f;        // share of the square the outline spans
    };
    struct Placement {
        std::shared_ptr<engine::Model> model;
        glm::vec3 position{0.0f};
        float yaw = 0.0f; // degrees about +y
        float scale = 1.0f;
    };

    static std::unique_ptr<IconRenderer> Open(const Settings& settings, std::string& error);
    ~IconRenderer();

    IconImage Render(const std::vector<Placement>& models);
    const std::string& GetDeviceName() const { return deviceName_; }

private:
    IconRenderer() = default;

    Settings settings_;
    std::unique_ptr<engine::EglOffscreenContext> context_;
    std::unique_ptr<engine::World> world_;
    engine::Scene* scene_ = nullptr;
    engine::Camera* camera_ = nullptr;
    std::shared_ptr<engine::RenderTexture> target_;
    std::string deviceName_;
};

} // namespace tools
