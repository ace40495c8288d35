/*
 * Turns a scene list into one task per scene. The converter gets the vector's own elements, not
 * copies, which lets the loader recognise the first scene by its address. Both arguments are
 * checked before any conversion.
 */
#include "src/app_flow/SceneReferenceLoaderUtils.h"

#include "engine/core/Errors.h"

namespace SceneReferences {

std::vector<engine::Task<>> SceneReferenceLoaderUtils::SceneReferencesToTasks(
    const std::vector<SceneReference>* sceneReferences, const std::function<engine::Task<>(const SceneReference&)>& converter) {
    if (!sceneReferences)
        throw engine::ArgumentMissingError("sceneReferences");
    if (!converter)
        throw engine::ArgumentMissingError("converter");
    std::vector<engine::Task<>> tasks;
    tasks.reserve(sceneReferences->size());
    for (const SceneReference& reference : *sceneReferences)
        tasks.push_back(converter(reference));
    return tasks;
}

} // namespace SceneReferences
