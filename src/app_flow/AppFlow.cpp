#include "app_flow/AppFlow.h"

#include "app_flow/ARAvailabilityManager.h"
#include "app_flow/GameManager.h"
#include "app_flow/SceneReference.h"
#include "app_flow/SceneReferenceLoader.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterAppFlowTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<SceneReference>("SceneReference");
    TypeRegistry::Register<SceneReferences::SceneReferenceLoader>("SceneReferences.SceneReferenceLoader");
    TypeRegistry::Register<GameManager>("GameManager");
    TypeRegistry::Register<ARAvailabilityManager>("ARAvailabilityManager");
}
