/*
 * Puts the AR components into the type registry under the names by which scene files refer to
 * them.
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
    // The empty callback declares no stored fields, so a scene file has nothing to set on it; the
    // same holds for ArSimulatedRoom below.
    TypeRegistry::Register<ArCameraPose>("ArCameraPose", [](TypeBuilder<ArCameraPose>&) {});
    TypeRegistry::Register<ArRaycastManager>("ArRaycastManager");
    TypeRegistry::Register<ArPlaneManager>("ArPlaneManager");
    TypeRegistry::Register<ArSimulatedCameraControls>("ArSimulatedCameraControls");
    TypeRegistry::Register<ArSimulatedRoom>("ArSimulatedRoom", [](TypeBuilder<ArSimulatedRoom>&) {});
}

void RegisterArTypes() {
    ArReflection::RegisterAll();
}

} // namespace engine
