/*
 * Maps between the world, a camera's view and the pixels of its target, and keeps the camera
 * listed with the RenderService while it is enabled. Target size and viewport give the pixel
 * rectangle, which gives the aspect of the projection; both point conversions combine that
 * rectangle with the view and projection matrices. Nothing is cached, so a moved entity or a
 * resized target shows in the next call.
 */
#include "engine/render/Camera.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/RenderEnumNames.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}
void Camera::SetNearClipPlane(float distance) {
    near_ = std::max(distance, 0.001f);
}
void Camera::SetFarClipPlane(float distance) {
    // Measured against near_ as it stands now, so set the near plane first. Raising it later
    // leaves far_ alone, and GetProjectionMatrix then pushes its own far value beyond it.
    far_ = std::max(distance, near_ + 0.001f);
}

Camera* Camera::GetMain(World& world) {
    for (Camera* c : world.GetService<RenderService>().GetCameras())
        if (c->main_)
            return c;
    return nullptr;
}

glm::ivec2 Camera::GetTargetSize() const {
    if (const RenderTexture* t = target_.Get())
        return {t->GetWidth(), t->GetHeight()};
    return GetWorld().GetService<RenderService>().GetScreenSize();
}

RectInt Camera::GetPixelRect() const {
    const glm::vec2 size = GetTargetSize();
    const glm::vec4 v = glm::clamp(viewport_, glm::vec4(0.0f), glm::vec4(1.0f));
    // Both edges are rounded, not the width, so neighbouring viewports meet without gap or
    // overlap. On a target 101 pixels wide, the left half spans 0 to 51 and the right half 51 to
    // 101.
    const int x0 = static_cast<int>(std::lround(v.x * size.x));
    const int y0 = static_cast<int>(std::lround(v.y * size.y));
    const int x1 = static_cast<int>(std::lround(std::min(v.x + v.z, 1.0f) * size.x));
    const int y1 = static_cast<int>(std::lround(std::min(v.y + v.w, 1.0f) * size.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

float Camera::GetAspect() const {
    const RectInt r = GetPixelRect();
    return r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 1.0f;
}

glm::mat4 Camera::GetViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), t.WorldPosition()) * glm::mat4_cast(t.WorldRotation());
    return glm::inverse(world);
}

glm::mat4 Camera::GetProjectionMatrix() const {
    // A projection given from outside is returned as it is: field of view, clip planes and
    // viewport aspect have no effect until it is reset.
    if (projection_)
        return *projection_;
    // Values read from a file have not been through the setters' limits.
    const float fov = std::clamp(fieldOfView_, 1.0f, 179.0f);
    const float nearPlane = std::max(near_, 0.001f);
    const float farPlane = std::max(far_, nearPlane + 0.001f);
    return glm::perspective(glm::radians(fov), GetAspect(), nearPlane, farPlane);
}

glm::vec3 Camera::GetForward() const {
    return GetTransform().WorldRotation() * glm::vec3(0.0f, 0.0f, -1.0f);
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
    const RectInt r = GetPixelRect();
    // Maps the rectangle to -1 ... 1: with x = 0 and width 1080, pixel 540 gives 0 and pixel 1080
    // gives 1. An empty rectangle gives the centre instead of dividing by zero.
    const glm::vec2 ndc{
        r.width > 0 ? (pixel.x - static_cast<float>(r.x)) / static_cast<float>(r.width) * 2.0f - 1.0f : 0.0f,
        r.height > 0 ? (pixel.y - static_cast<float>(r.y)) / static_cast<float>(r.height) * 2.0f - 1.0f
                     : 0.0f};
    const glm::mat4 inverse = glm::inverse(GetProjectionMatrix() * GetViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // The inverse of a perspective matrix leaves w other than 1, so divide before subtracting the
    // points.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& point) const {
    const glm::vec4 eye = GetViewMatrix() * glm::vec4(point, 1.0f);
    const glm::vec4 clip = GetProjectionMatrix() * eye;
    const RectInt r = GetPixelRect();
    // Keeps the division finite for a point in the camera's own plane, where w is 0. Points behind
    // the camera still get x and y, so check for a negative z before using them.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {static_cast<float>(r.x) + (ndc.x + 1.0f) * 0.5f * static_cast<float>(r.width),
            static_cast<float>(r.y) + (ndc.y + 1.0f) * 0.5f * static_cast<float>(r.height), -eye.z};
}

void Camera::Render() {
    GetWorld().GetService<RenderService>().RenderCamera(*this);
}

void Camera::OnEnable() {
    GetWorld().GetService<RenderService>().Register(this);
}
void Camera::OnDisable() {
    GetWorld().GetService<RenderService>().Unregister(this);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView_);
    t.Field("nearClipPlane", &Camera::near_);
    t.Field("farClipPlane", &Camera::far_);
    t.Field("clearFlags", &Camera::clearFlags_);
    t.Field("backgroundColor", &Camera::background_);
    t.Field("depth", &Camera::depth_);
    t.Field("viewportRect", &Camera::viewport_);
    t.Field("mainCamera", &Camera::main_);
    t.EntryPointFn<bool>("SetEnabled", [](Camera& c, bool on) { c.SetEnabled(on); });
}

} // namespace engine
