/*
 * Ties each scene and mode type to the string by which stored data refers to it. The loader's
 * string carries its namespace, and a rename in C++ must leave these strings alone.
 */
#include "src/app_flow/AppFlow.h"

#include "src/app_flow/ARAvailabilityManager.h"
#include "src/app_flow/GameManager.h"
#include "src/app_flow/SceneReference.h"
#include "src/app_flow/SceneReferenceLoader.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterAppFlowTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<SceneReference>("SceneReference");
    TypeRegistry::Register<SceneReferences::SceneReferenceLoader>("SceneReferences.SceneReferenceLoader");
    TypeRegistry::Register<GameManager>("GameManager");
    TypeRegistry::Register<ARAvailabilityManager>("ARAvailabilityManager");
}
