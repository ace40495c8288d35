#pragma once
// One finger handles the object this sits on (the instrument's anchor): a short touch is a tap,
// reported through onTap with the touch's screen position; a mainly horizontal drag turns the
// object about its up axis; a mainly vertical drag grows (up) or shrinks (down) it, its uniform
// scale kept within 0.25 ... 2. Which one a drag is, is decided once per touch, when the finger
// is 15 pixels from where it came down; a touch that ends within 15 pixels of its start is a tap
// whatever it did. On a touch screen two fingers pinch to resize within the same bounds; a touch
// that took part in a pinch is no tap and turns nothing afterwards. onTap reports a tap; onDragStart
// the moment a touch is found to be a drag or a pinch.
//
// Only the first touch is read. A frame in which it lies over the UI is skipped, and a touch that
// came down on the UI is ignored until it lifts. While deactivateGestures is true every touch is
// ignored. With SetLogTouches(true) (the program's --log-touches), each frame with a touch that
// is read logs (info) "<phase> <mode> <scale>"; by default a drag logs nothing.
//
// The rotation and scale its object had on creation are the presentation pose: ResetPose puts
// them back and ends the touch being read, so that each new instrument arrives facing the player
// at its presentation size whatever the player did to the last one.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {
struct Pointer;
}

enum class GestureMode : int32_t { None = 0, Rotation = 1, Scaling = 2 };

const char* GestureModeName(GestureMode mode); // "None", "Rotation", "Scaling"

class RotateAndScaleGesture : public engine::Component {
public:
    engine::Signal<glm::vec2> onTap; // the touch's screen position, pixels
    engine::Signal<> onDragStart;    // a touch became a turn or a resize (a drag or a pinch), once a touch

    static constexpr float maxScaleMultiplier = 2.0f;
    static constexpr float minScaleMultiplier = 0.25f;
    static constexpr float rotateSpeed = 10.0f;           // degrees per pixel of horizontal drag, per second
    static constexpr float kDecisionSqrDistance = 225.0f; // 15 pixels, squared
    static constexpr float kScaleSpeed = 0.05f;           // scale per pixel of vertical drag, per second

    GestureMode gestureMode = GestureMode::None;
    glm::vec2 startingPosition{0.0f};
    // Every gesture of the program logs each frame's touch (phase, mode, scale): a tool watching
    // the game reads that; off by default.
    static void SetLogTouches(bool value) { s_LogTouches = value; }
    static bool GetLogTouches() { return s_LogTouches; }

    void ResetPose(); // the rotation and scale from creation; the touch being read is dropped

    bool GetDeactivateGestures() const { return deactivateGestures_; }
    void SetDeactivateGestures(bool value) { deactivateGestures_ = value; }

    static void Reflect(engine::TypeBuilder<RotateAndScaleGesture>& t);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void HandleFirstTouch(const engine::Pointer& touch);
    void HandlePinch(const engine::Pointer& first, const engine::Pointer& second);
    void SetUniformScaleWithinBounds(glm::vec3 scale);

    static inline bool s_LogTouches = false;
    bool deactivateGestures_ = false;
    glm::quat presentationRotation_{1.0f, 0.0f, 0.0f, 0.0f}; // the pose on creation
    glm::vec3 presentationScale_{1.0f};
    int ignoredTouchId_ = -1;    // a touch that came down on the UI, until it lifts
    bool pinched_ = false;       // the first touch took part in a pinch
    float pinchDistance_ = 0.0f; // between the two fingers in the last pinch frame; 0: no pinch yet
};
