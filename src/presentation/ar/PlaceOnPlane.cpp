/*
 * Casts a ray from a screen point each frame while the move state is on, and sets an object down
 * where it meets a detected plane. The callback on the move state switches the two AR services,
 * while OnUpdate reads the same variable itself before casting. currentPlane carries the choice of
 * plane from one frame to the next, so the object does not jump between overlapping planes.
 */
#include "src/presentation/ar/PlaceOnPlane.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

// Static, so shared by all instances: the hits are good only between a successful Raycast and the
// end of that OnUpdate.
std::vector<engine::ArRaycastHit> PlaceOnPlane::s_Hits;

void PlaceOnPlane::TakeScreenPoint() {
    const glm::ivec2 screen = GetWorld().GetService<engine::RenderService>().GetScreenSize();
    // On a 1080 by 1920 screen the default point (0.5, 0.5) gives (540, 960).
    screenCenter = {static_cast<float>(screen.x) * screenPoint.x, static_cast<float>(screen.y) * screenPoint.y};
}

void PlaceOnPlane::OnCreate() {
    TakeScreenPoint();
    raycastService = GetEntity().GetComponent<engine::ArRaycastManager>();
    planeService = GetEntity().GetComponent<engine::ArPlaneManager>();
    if (engine::Entity* placed = m_PlacedObject.Get())
        placed->GetTransform().localScale = glm::vec3(0.0f);
    // Clears what an earlier run may have left in the shared variable; while it is true, OnUpdate
    // does not announce a plane.
    if (BoolVariable* found = isPlaneRaycast.Get())
        found->SetValue(false);
}

void PlaceOnPlane::OnEnable() {
    if (BoolVariable* move = isOnMoveState.Get())
        move->Register(engine::Callback<bool>::Bind<&PlaceOnPlane::OnChangePlacementState>(this),
                       VariableBase::kDeriveKey);
}

void PlaceOnPlane::OnDisable() {
    if (BoolVariable* move = isOnMoveState.Get())
        move->Deregister(engine::Callback<bool>::Bind<&PlaceOnPlane::OnChangePlacementState>(this));
}

void PlaceOnPlane::OnChangePlacementState(bool value) {
    onMoveStateChanged.Invoke(value);
    if (engine::ArRaycastManager* raycast = raycastService.Get())
        raycast->SetEnabled(value);
    if (engine::ArPlaneManager* planes = planeService.Get()) {
        planes->SetEnabled(value);
        planes->SetTrackablesActive(value);
    }
}

void PlaceOnPlane::OnUpdate() {
    const BoolVariable* move = isOnMoveState.Get();
    if (!move || !move->Value())
        return;
    // From the screen as it is now: a window resized or a phone turned during the search would
    // otherwise cast from a point off the screen, or behind the answer row.
    TakeScreenPoint();
    engine::ArRaycastManager* raycast = raycastService.Get();
    if (!raycast || !raycast->Raycast(screenCenter, s_Hits, engine::ArTrackableType::PlaneWithinBounds))
        return;
    engine::Entity* placed = m_PlacedObject.Get();
    if (!placed)
        return;
    engine::Transform& transform = placed->GetTransform();
    // The exact comparison holds because OnCreate writes exactly zero; a scale set by other code
    // is left alone.
    if (transform.localScale == glm::vec3(0.0f))
        transform.localScale = glm::vec3(1.0f);
    // The variable doubles as a latch: onPlaneDetected fires once until something sets it back to
    // false. It is set before the signal, so listeners already read true.
    if (BoolVariable* found = isPlaneRaycast.Get(); found && !found->Value()) {
        found->SetValue(true);
        onPlaneDetected.Invoke();
    }
    engine::ArPlaneManager* planes = planeService.Get();
    if (currentPlane) {
        // The plane the object stands on wins even when another hit comes first in the list.
        for (const engine::ArRaycastHit& hit : s_Hits)
            if (planes && planes->GetPlane(hit.trackableId) == currentPlane.Get()) {
                transform.SetWorldPosition(hit.pose.position);
                return;
            }
    }
    // front() needs a filled list, so this rests on Raycast returning true only with at least one
    // hit, the nearest first.
    const engine::ArRaycastHit& nearest = s_Hits.front();
    transform.SetWorldPosition(nearest.pose.position);
    currentPlane = planes ? planes->GetPlane(nearest.trackableId) : nullptr;
}

void PlaceOnPlane::Reflect(engine::TypeBuilder<PlaceOnPlane>& t) {
    t.Field("m_PlacedObject", &PlaceOnPlane::m_PlacedObject);
    t.Field("screenPoint", &PlaceOnPlane::screenPoint);
    t.Field("isOnMoveState", &PlaceOnPlane::isOnMoveState);
    t.Field("isPlaneRaycast", &PlaceOnPlane::isPlaneRaycast);
    t.Field("onMoveStateChanged", &PlaceOnPlane::onMoveStateChanged);
    t.Field("onPlaneDetected", &PlaceOnPlane::onPlaneDetected);
    t.EntryPoint("OnChangePlacementState", &PlaceOnPlane::OnChangePlacementState);
}
