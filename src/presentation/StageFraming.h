#pragma once
// The stage camera framed on a UI rect: every frame the camera draws only into the screen rect of
// `view` (a rect of the stage's canvas that the screens' layout leaves free, between the title bar
// and the answers when tall, beside the answers and the letters when wide), and its field of view
// is chosen so that a subject of `subjectSize` world units around `target` fits that rect both
// ways. The instrument thus stays clear of the controls at every shape of the screen, and taps
// cast through the camera follow its rect.
//
//   framing->camera = camera;          // the stage camera, looking at the target
//   framing->view = viewRect;          // where the stage is on the screen
//   framing->subjectSize = 1.5f;       // a unit-sized model with room above it for the notes
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Melodex {

class StageFraming : public engine::Component {
public:
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::RectTransform> view;
    glm::vec3 target{0.0f, 0.5f, 0.0f}; // world point at the rect's centre (the camera looks at it)
    float subjectSize = 1.5f;            // world units that fit the rect's shorter way; 0.01 ... 1000

    // The viewport (x, y, width, height, 0 ... 1 of the screen) of a screen rect; empty when the
    // screen or the rect has no size.
    static glm::vec4 ViewportOf(const engine::Rect& rect, glm::vec2 screen);
    // The vertical field of view, degrees, that fits `subject` at `distance` into a viewport of
    // `aspect` (width / height) both ways.
    static float FieldOfViewFor(float subject, float distance, float aspect);

    static void Reflect(engine::TypeBuilder<StageFraming>& t) {
        t.Field("camera", &StageFraming::camera);
        t.Field("view", &StageFraming::view);
        t.Field("target", &StageFraming::target);
        t.Field("subjectSize", &StageFraming::subjectSize, 0.01f, 1000.0f);
    }

    void Frame(); // now (every frame does it)

protected:
    void OnEnable() override { Frame(); }
    void OnUpdate() override { Frame(); }
};

} // namespace Melodex
