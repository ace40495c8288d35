/*
 * Draws models into small transparent pictures without a window. Open builds one off-screen
 * context and a world with a single camera, which later calls to Render share. Render puts the
 * models into that scene, fits the camera to their vertices, captures the view and then takes the
 * models out again. The picture is drawn supersample times too large and averaged down at the end.
 */
#include "tools/icon_render/IconRenderer.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/EglOffscreenContext.h"
#include "engine/render/gl/GlGraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderService.h"
#include "engine/render/TransparentCapture.h"
#include "engine/render/RenderTexture.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools {

std::unique_ptr<IconRenderer> IconRenderer::Open(const Settings& settings, std::string& error) {
    std::unique_ptr<IconRenderer> self(new IconRenderer());
    self->settings_ = settings;
    const int pixels = settings.size * settings.supersample;
    self->context_ = engine::EglOffscreenContext::Open({pixels, pixels}, error);
    if (!self->context_)
        return nullptr;
    auto device = engine::GlGraphicsDevice::CreateForCurrentContext(&error);
    if (!device)
        return nullptr;
    // Set while device is still held here: it is moved into the render service below.
    device->SetScreenFramebuffer(self->context_->GetFramebuffer());
    self->deviceName_ = std::string(device->GetName());
    self->world_ = std::make_unique<engine::World>();
    auto& render = self->world_->GetService<engine::RenderService>();
    render.SetDevice(std::move(device));
    render.SetScreenSize({pixels, pixels});
    self->scene_ = self->world_->CreateScene("Icons");
    engine::Entity* eye = self->scene_->CreateEntity("IconCamera");
    self->camera_ = eye->AddComponent<engine::Camera>();
    self->camera_->SetMainCamera(true);
    self->camera_->SetFieldOfView(settings.fieldOfView);
    self->camera_->SetNearClipPlane(0.05f);
    self->camera_->SetFarClipPlane(100.0f);
    self->target_ = std::make_shared<engine::RenderTexture>(pixels, pixels, "IconTarget");
    self->camera_->SetTargetTexture(self->target_.get());
    return self;
}

IconRenderer::~IconRenderer() {
    // The world's device copies go while the context is still current.
    world_.reset();
    // After the world, whose camera was given only a bare pointer to this texture.
    target_.reset();
    context_.reset();
}

IconImage IconRenderer::Render(const std::vector<Placement>& models) {
    std::vector<engine::Entity*> roots;
    std::vector<glm::vec3> points;
    for (const Placement& p : models) {
        if (!p.model)
            continue;
        engine::Entity* root = p.model->Instantiate(*scene_);
        engine::Transform& t = root->GetTransform();
        t.localPosition = p.position;
        t.localRotation = glm::angleAxis(glm::radians(p.yaw), glm::vec3(0, 1, 0));
        t.localScale = glm::vec3(p.scale);
        roots.push_back(root);
        std::vector<engine::MeshRenderer*> renderers;
        root->GetComponentsInChildren(renderers);
        for (engine::MeshRenderer* r : renderers) {
            if (!r->GetMesh())
                continue;
            // Read after the root has been placed, so the points carry its position, yaw and
            // scale.
            const glm::mat4 m = r->GetEntity().GetTransform().WorldMatrix();
            for (const glm::vec3& v : r->GetMesh()->GetPositions())
                points.push_back(glm::vec3(m * glm::vec4(v, 1.0f)));
        }
    }
    if (points.empty())
        throw std::runtime_error("nothing to draw: the models have no triangles");

    // A fixed direction; the distance and aim are fitted to the outline as the camera sees it.
    const float yaw = glm::radians(settings_.yaw), pitch = glm::radians(settings_.pitch);
    // Unit vector from the aim to the eye: yaw 0 and pitch 0 give (0, 0, 1), pitch 30 gives (0,
    // 0.5, 0.87). Pitch must stay short of 90, where the view is parallel to the up vector and the
    // rotation is undefined.
    const glm::vec3 back(std::sin(-yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::vec3 aim = (lo + hi) * 0.5f;
    // The start lies well outside the bounding box; the 0.1 keeps it above zero when all points
    // coincide.
    float distance = glm::length(hi - lo) * 2.5f + 0.1f;
    engine::Transform& eye = camera_->GetEntity().GetTransform();
    const float tanHalf = std::tan(glm::radians(settings_.fieldOfView) * 0.5f);
    // Perspective changes the outline as the camera moves, so one correction is not exact; each
    // pass measures again from the new place.
    for (int pass = 0; pass < 6; ++pass) {
        eye.localPosition = aim + back * distance;
        eye.localRotation = glm::quatLookAt(-back, glm::vec3(0, 1, 0));
        const glm::mat4 view = camera_->GetViewMatrix();
        glm::vec2 nlo(1e30f), nhi(-1e30f);
        for (const glm::vec3& p : points) {
            const glm::vec3 c = glm::vec3(view * glm::vec4(p, 1.0f));
            // Keeps points at or behind the eye from dividing by zero or changing sign.
            const float depth = std::max(-c.z, 1e-4f);
            const glm::vec2 ndc(c.x / (depth * tanHalf), c.y / (depth * tanHalf));
            nlo = glm::min(nlo, ndc);
            nhi = glm::max(nhi, ndc);
        }
        const glm::vec2 centre = (nlo + nhi) * 0.5f;
        const float extent = std::max(nhi.x - nlo.x, nhi.y - nlo.y) * 0.5f;
        // Move the aim so that the outline's centre comes to the middle, then the camera to fit.
        const glm::vec3 right = eye.localRotation * glm::vec3(1, 0, 0), up = eye.localRotation * glm::vec3(0, 1, 0);
        // Turns an offset in half-image units into world units at the aim's depth: 0.1 at distance
        // 4 with tanHalf 0.25 is 0.1 units. It needs the distance the outline was measured at, so
        // it comes before the next line.
        aim += (right * centre.x + up * centre.y) * distance * tanHalf;
        // An extent of 0.4 with a fill of 0.8 halves the distance; the clamp limits one pass to a
        // factor of 5 either way.
        distance *= std::clamp(extent / settings_.fill, 0.2f, 5.0f);
    }
    // The loop moves the eye only at the start of a pass, so the last correction is applied here.
    eye.localPosition = aim + back * distance;

    const int pixels = settings_.size * settings_.supersample;
    std::shared_ptr<engine::Texture2D> capture =
        engine::TransparentCapture::Capture(*world_, {0, 0, pixels, pixels});
    // Done before the null check below, so that a failed capture leaves no models behind in the
    // scene.
    for (engine::Entity* root : roots)
        world_->Destroy(root);
    world_->GetService<engine::RenderService>().RenderFrame(); // frees the device copies of what went
    if (!capture)
        throw std::runtime_error("the transparent capture gave no picture");
    // The capture's rows run from the bottom; an icon's from the top.
    IconImage big(pixels, pixels);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const engine::Color32 c = capture->GetPixel32(x, pixels - 1 - y);
            uint8_t* q = big.At(x, y);
            q[0] = c.r;
            q[1] = c.g;
            q[2] = c.b;
            q[3] = c.a;
        }
    return big.Downsample(settings_.supersample);
}

} // namespace tools
