/*
 * Registers the AR components with the type registry under the names scene files use, together
 * with the fields a scene can set and the entry points that can be called by name.
 */
#include "engine/ar/ArReflection.h"

#include "engine/ar/ArCameraPose.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/ar/ArRaycastManager.h"
#include "engine/ar/ArSimulatedCameraControls.h"
#include "engine/ar/ArSimulatedRoom.h"
#include "engine/reflection/TypeRegistry.h"

namespace engine {

void ArReflection::RegisterAll() {
    // The empty builder still matters: it makes the type known by name although it has no fields
    // to set.
    TypeRegistry::Register<ArCameraPose>("ArCameraPose", [](TypeBuilder<ArCameraPose>&) {});
    TypeRegistry::Register<ArRaycastManager>("ArRaycastManager", [](TypeBuilder<ArRaycastManager>& t) {
        // The lambda gives the entry point a plain bool argument and forwards it to the component.
        t.EntryPointFn<bool>("SetEnabled", [](ArRaycastManager& c, bool on) { c.SetEnabled(on); });
    });
    TypeRegistry::Register<ArPlaneManager>("ArPlaneManager", [](TypeBuilder<ArPlaneManager>& t) {
        t.Field("planeColor", &ArPlaneManager::planeColor);
        t.EntryPointFn<bool>("SetEnabled", [](ArPlaneManager& c, bool on) { c.SetEnabled(on); });
        t.EntryPointFn<bool>("SetTrackablesActive",
                             [](ArPlaneManager& c, bool on) { c.SetTrackablesActive(on); });
    });
    TypeRegistry::Register<ArSimulatedCameraControls>(
        "ArSimulatedCameraControls", [](TypeBuilder<ArSimulatedCameraControls>& t) {
            // Field names are matched as text, so renaming one here breaks scenes that already set
            // it.
            t.Field("walkSpeed", &ArSimulatedCameraControls::walkSpeed);
            t.Field("turnSpeed", &ArSimulatedCameraControls::turnSpeed);
        });
    TypeRegistry::Register<ArSimulatedRoom>("ArSimulatedRoom", [](TypeBuilder<ArSimulatedRoom>&) {});
}

void RegisterArTypes() {
    ArReflection::RegisterAll();
}

} // namespace engine
