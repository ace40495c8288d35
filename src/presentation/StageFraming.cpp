#include "src/presentation/StageFraming.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Melodex {

glm::vec4 StageFraming::ViewportOf(const engine::Rect& rect, glm::vec2 screen) {
    if (!(screen.x > 0.0f && screen.y > 0.0f && rect.width > 0.0f && rect.height > 0.0f))
        return glm::vec4(0.0f);
    const float x0 = std::clamp(rect.x / screen.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y / screen.y, 0.0f, 1.0f);
    const float x1 = std::clamp((rect.x + rect.width) / screen.x, 0.0f, 1.0f);
    const float y1 = std::clamp((rect.y + rect.height) / screen.y, 0.0f, 1.0f);
    return {x0, y0, x1 - x0, y1 - y0};
}

float StageFraming::FieldOfViewFor(float subject, float distance, float aspect) {
    subject = std::clamp(subject, 0.01f, 1000.0f);
    distance = std::max(distance, 0.01f);
    // A viewport narrower than it is tall fits the subject across: its height shows more.
    const float visibleHeight = aspect > 0.0f && aspect < 1.0f ? subject / aspect : subject;
    const float degrees = glm::degrees(2.0f * std::atan(visibleHeight * 0.5f / distance));
    return std::clamp(degrees, 1.0f, 179.0f);
}

void StageFraming::Frame() {
    engine::Camera* cam = camera.Get();
    const engine::RectTransform* rect = view.Get();
    if (!cam || !rect)
        return;
    // The rect's share of the screen the canvases lay out on, which holds whatever size the
    // camera's target has (a capture may draw larger than the window).
    const glm::vec2 screen = GetWorld().GetService<engine::CanvasSystem>().GetScreenSize();
    const glm::vec4 viewport = ViewportOf(rect->GetScreenRect(), screen);
    if (viewport.z <= 0.0f || viewport.w <= 0.0f)
        return; // no screen yet: keep the last framing
    cam->SetViewportRect(viewport);
    const float distance = glm::length(cam->GetTransform().WorldPosition() - target);
    cam->SetFieldOfView(FieldOfViewFor(subjectSize, distance, cam->GetAspect()));
}

} // namespace Melodex
