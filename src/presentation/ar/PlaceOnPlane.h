#pragma once
// Stands an object on a detected plane in AR mode. While the shared move state is on, each
// frame casts a ray from its screen point (the centre by default) against the planes (within their bounds) and moves the
// placed object to the hit on the plane it already stands on, or else to the nearest hit, which
// makes that plane current. The object is hidden (scale 0) until the first hit, which shows it
// at scale 1, sets isPlaneRaycast and invokes onPlaneDetected. Leaving the move state freezes the
// object, switches the ray-cast and plane-tracking services off and hides the planes; entering it
// switches them on and shows the planes again.
//
// It sits on the session origin, beside the two services (taken from its own object on creation).
// Only the object's world position is set: it keeps its own rotation. `screenPoint` is in
// fractions of the screen from its lower-left corner, so a scene can cast from where the object
// is seen whole (above the quiz's answer row); it is turned into pixels of the screen as it is
// each frame, so the cast follows a resize or a rotation.
#include "engine/ar/ArPlane.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/ar/ArRaycastManager.h"
#include "engine/ar/ArTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/BoolVariable.h"

#include <glm/vec2.hpp>

#include <vector>

class PlaceOnPlane : public engine::Component {
public:
    static std::vector<engine::ArRaycastHit> s_Hits; // reused by every frame's ray cast

    engine::Handle<engine::Entity> m_PlacedObject;
    engine::Handle<BoolVariable> isOnMoveState;
    engine::Handle<BoolVariable> isPlaneRaycast;
    engine::Signal<bool> onMoveStateChanged;
    engine::Signal<> onPlaneDetected;
    engine::Handle<engine::ArRaycastManager> raycastService;
    engine::Handle<engine::ArPlaneManager> planeService;
    engine::Handle<engine::ArPlane> currentPlane;
    glm::vec2 screenPoint{0.5f, 0.5f}; // where the ray is cast from, in screen fractions
    glm::vec2 screenCenter{0.0f};      // screenPoint in pixels of the last frame's screen

    void OnChangePlacementState(bool value); // on isOnMoveState

    static void Reflect(engine::TypeBuilder<PlaceOnPlane>& t);

protected:
    void TakeScreenPoint(); // screenCenter from screenPoint and the screen's size now
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
};
