#pragma once
// Small conversions used by the scene list loader.
#include "src/app_flow/SceneReference.h"
#include "engine/async/Task.h"

#include <functional>
#include <vector>

namespace SceneReferences {

class SceneReferenceLoaderUtils {
public:
    // Applies `converter` to each reference, first to last; the tasks in the same order.
    // A missing list or converter is an argument error.
    static std::vector<engine::Task<>> SceneReferencesToTasks(const std::vector<SceneReference>* sceneReferences,
                                                             const std::function<engine::Task<>(const SceneReference&)>& converter);
    // Wraps one scene operation (a load or an unload) in a task that finishes with it.
    template <class T>
    static engine::Task<> OperationToTask(engine::Task<T> operation) {
        co_await operation;
    }
};

} // namespace SceneReferences
