#include "src/presentation/RotateAndScaleGesture.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/UiEventSystem.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

bool IsFinal(engine::PointerPhase phase) {
    return phase == engine::PointerPhase::Ended || phase == engine::PointerPhase::Canceled;
}

// A vector as the log shows it: "(1.00, 1.00, 1.00)".
std::string VectorText(glm::vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

} // namespace

const char* GestureModeName(GestureMode mode) {
    switch (mode) {
    case GestureMode::None:
        return "None";
    case GestureMode::Rotation:
        return "Rotation";
    case GestureMode::Scaling:
        return "Scaling";
    }
    return "Unknown";
}

void RotateAndScaleGesture::OnCreate() {
    presentationRotation_ = GetTransform().localRotation;
    presentationScale_ = GetTransform().localScale;
}

void RotateAndScaleGesture::ResetPose() {
    GetTransform().localRotation = presentationRotation_;
    GetTransform().localScale = presentationScale_;
    // A drag still under way would go on turning the new pose with the old touch: the finger
    // now down is left alone until it lifts, like one that came down on the UI.
    if (const engine::PointerInput* input = GetWorld().GetService<engine::UiEventSystem>().GetPointerInput();
        input && input->GetPointerCount() > 0 && !IsFinal(input->GetPointer(0).phase))
        ignoredTouchId_ = input->GetPointer(0).id;
    gestureMode = GestureMode::None;
    pinchDistance_ = 0.0f;
    pinched_ = false;
}

void RotateAndScaleGesture::OnUpdate() {
    if (deactivateGestures_)
        return;
    auto& events = GetWorld().GetService<engine::UiEventSystem>();
    const engine::PointerInput* input = events.GetPointerInput();
    if (!input || input->GetPointerCount() == 0)
        return;
    const engine::Pointer& touch = input->GetPointer(0);

    // A touch that came down on a control belongs to the UI for its whole life, also once it
    // slides off: read as a gesture, it would turn or resize at once with the last touch's start
    // and mode, and could end as a tap measured from there.
    if (touch.id == ignoredTouchId_) {
        if (IsFinal(touch.phase))
            ignoredTouchId_ = -1;
        return;
    }
    if (events.IsPointerOverUi(touch.id)) {
        if (touch.phase == engine::PointerPhase::Began)
            ignoredTouchId_ = touch.id;
        return;
    }

    if (input->GetPointerCount() >= 2 && touch.phase != engine::PointerPhase::Began) {
        const engine::Pointer& second = input->GetPointer(1);
        if (!events.IsPointerOverUi(second.id)) {
            HandlePinch(touch, second);
            return;
        }
    }
    pinchDistance_ = 0.0f;
    HandleFirstTouch(touch);
}

void RotateAndScaleGesture::HandleFirstTouch(const engine::Pointer& touch) {
    engine::Transform& transform = GetTransform();
    if (s_LogTouches)
        engine::Log::Info(std::string(engine::PointerPhaseName(touch.phase)) + " " +
                              GestureModeName(gestureMode) + " " + VectorText(transform.localScale),
                          this);
    const float dt = GetWorld().GetTime().deltaTime;
    const glm::vec2 offset = touch.position - startingPosition;
    switch (touch.phase) {
    case engine::PointerPhase::Began:
        gestureMode = GestureMode::None;
        startingPosition = touch.position;
        pinched_ = false;
        break;
    case engine::PointerPhase::Moved:
        if (pinched_)
            break; // this touch resized with a second finger: it turns nothing any more
        if (gestureMode == GestureMode::None) {
            if (glm::dot(offset, offset) >= kDecisionSqrDistance) {
                gestureMode =
                    std::abs(offset.x) >= std::abs(offset.y) ? GestureMode::Rotation : GestureMode::Scaling;
                onDragStart.Invoke();
            }
        } else if (gestureMode == GestureMode::Rotation) {
            const float degrees = dt * (touch.delta.x * -rotateSpeed);
            transform.localRotation =
                transform.localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
        } else {
            SetUniformScaleWithinBounds(transform.localScale + glm::vec3(dt * (touch.delta.y * kScaleSpeed)));
        }
        break;
    case engine::PointerPhase::Ended:
        if (!pinched_ && glm::dot(offset, offset) < kDecisionSqrDistance)
            onTap.Invoke(touch.position);
        break;
    case engine::PointerPhase::Stationary:
    case engine::PointerPhase::Canceled:
        break;
    }
}

void RotateAndScaleGesture::HandlePinch(const engine::Pointer& first, const engine::Pointer& second) {
    if (!pinched_ && gestureMode == GestureMode::None)
        onDragStart.Invoke(); // a drag already decided said so
    pinched_ = true;
    const float distance = glm::length(second.position - first.position);
    const bool ending = IsFinal(first.phase) || IsFinal(second.phase);
    if (pinchDistance_ > 0.0f && distance > 0.0f && !ending)
        SetUniformScaleWithinBounds(GetTransform().localScale * (distance / pinchDistance_));
    pinchDistance_ = ending ? 0.0f : distance;
}

// The bounds hold per component: a step larger than the scale itself (a long frame, a fast drag)
// stops at the lower bound instead of passing through zero and turning the model inside out.
void RotateAndScaleGesture::SetUniformScaleWithinBounds(glm::vec3 scale) {
    GetTransform().localScale =
        glm::clamp(scale, glm::vec3(minScaleMultiplier), glm::vec3(maxScaleMultiplier));
}

void RotateAndScaleGesture::Reflect(engine::TypeBuilder<RotateAndScaleGesture>& t) {
    t.Field("onTap", &RotateAndScaleGesture::onTap);
    t.Field("onDragStart", &RotateAndScaleGesture::onDragStart);
    t.EntryPoint("deactivateGestures", &RotateAndScaleGesture::SetDeactivateGestures);
    t.EntryPoint("ResetPose", &RotateAndScaleGesture::ResetPose);
}
