/*
 * Wraps a scene path as a reflected record, so that a list of scenes can be stored field by field.
 */
#pragma once
// Names one scene by its content path.
#include "engine/reflection/TypeBuilder.h"

#include <string>

class SceneReference {
public:
    SceneReference() = default;
    explicit SceneReference(std::string path) : scenePath(std::move(path)) {}

    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }
    // The reference returned points into this object and must not outlive it.
    operator const std::string&() const { return scenePath; }

    // Both hooks are empty, so the path stays as written; SceneReferenceLoader normalises it when
    // comparing.
    void OnBeforeStore() {}
    void OnAfterLoad() {}

    static void Reflect(engine::TypeBuilder<SceneReference>& t) { t.Field("scenePath", &SceneReference::scenePath); }

    std::string scenePath;
};
