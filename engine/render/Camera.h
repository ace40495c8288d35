#pragma once
// A perspective view of the scene, drawn into the screen or into a render texture. Every enabled
// camera is drawn once a frame by the render service, lower depth first; Render draws one at once
// (for captures). A camera looks down its entity's local -Z with +Y up; screen points are pixels
// of its target from the lower-left corner.
//
//   auto* camera = entity->AddComponent<engine::Camera>();
//   camera->SetFieldOfView(45.0f);
//   camera->SetBackgroundColor({0, 0, 0, 1});
//   camera->SetTargetTexture(preview.get());      // nullptr: the screen
//   engine::Ray ray = camera->ScreenPointToRay({540.0f, 960.0f});
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/GraphicsTypes.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderTexture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>

namespace engine {

template <class T>
class TypeBuilder;

class World;

class Camera final : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& t); // its stored fields and entry points (Camera.cpp)
    enum class ClearFlags { SolidColor, Depth, Nothing };

    float GetFieldOfView() const { return fieldOfView_; } // vertical, degrees
    void SetFieldOfView(float degrees);                   // clamped to 1 ... 179
    float GetNearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance); // at least 0.001
    float GetFarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance); // beyond the near plane
    ClearFlags GetClearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
    glm::vec4 GetBackgroundColor() const { return background_; }
    void SetBackgroundColor(glm::vec4 color) { background_ = color; }
    float GetDepth() const { return depth_; } // drawing order: lower first
    void SetDepth(float depth) { depth_ = depth; }
    RenderTexture* GetTargetTexture() const { return target_.Get(); } // nullptr: the screen
    void SetTargetTexture(Handle<RenderTexture> target) { target_ = target; }
    glm::vec4 GetViewportRect() const { return viewport_; } // x, y, width, height, 0 ... 1 of the target
    void SetViewportRect(glm::vec4 rect) { viewport_ = rect; }
    bool IsMainCamera() const { return main_; }
    void SetMainCamera(bool main) { main_ = main; }

    // The first enabled camera marked main, in enabling order; nullptr without one.
    static Camera* GetMain(World& world);

    // Geometry
    glm::ivec2 GetTargetSize() const; // pixels of the target texture, or of the screen
    RectInt GetPixelRect() const;     // the viewport in pixels of the target
    float GetAspect() const;          // pixel width / height of the viewport
    glm::mat4 GetViewMatrix() const;  // world to camera (scale of the entity ignored)
    glm::mat4 GetProjectionMatrix() const;
    // A projection given from outside (an AR device's view) in place of the field of view's.
    void SetProjectionMatrix(const glm::mat4& projection) { projection_ = projection; }
    void ResetProjectionMatrix() { projection_.reset(); }
    glm::vec3 GetForward() const;                               // world direction it looks in
    Ray ScreenPointToRay(glm::vec2 pixel) const;                // from the near plane through the point
    glm::vec3 WorldToScreenPoint(const glm::vec3& point) const; // pixels, z: distance in front

    void Render(); // draws the scene through this camera now

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderReflection; // declares the stored fields for scene files
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    std::optional<glm::mat4> projection_;
    ClearFlags clearFlags_ = ClearFlags::SolidColor;
    glm::vec4 background_{0.19f, 0.30f, 0.47f, 1.0f};
    float depth_ = 0.0f;
    Handle<RenderTexture> target_;
    glm::vec4 viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    bool main_ = false;
};

} // namespace engine
