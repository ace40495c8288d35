#pragma once
// Builds entities from a scene or object-template document:
//
//   {"entities": [
//     {"id": 1, "name": "Quiz", "active": true, "layer": 0,
//      "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//      "components": [{"id": 2, "type": "QuizManager", "enabled": true,
//                      "fields": {"answerStringVariable": "variables/Answer.asset.json",
//                                 "onAnswerCorrect": [{"target": 7, "method": "Show"}]}}],
//      "children": [ ... ]}]}
//
// `id`s are local to the document; fields refer to entities and components through them, and to
// data assets through their paths. Unknown component types, unknown fields and bad values are
// reported (file, object, field) and skipped; everything else still loads.
#include "engine/reflection/FieldReaders.h"

#include <cstddef>
#include <vector>

namespace engine {

class Entity;
class LoadContext;
class Scene;

class SceneBuilder {
public:
    // Entities nested deeper than this (counted from the document's roots) are reported and skipped:
    // building, like the hierarchy's own walks, recurses once per level.
    static constexpr int kMaxDepth = 128;
    // A document with more entities than this (the game's largest scene has a few hundred) builds
    // none of them, with one error naming the file.
    static constexpr std::size_t kMaxEntities = 20000;

    // Builds the document's entities under `parent` (nullptr: as roots of `scene`) and resolves
    // the references between them. In an awake scene the new entities' hooks run once all are built.
    static std::vector<Entity*> Build(const Json& document, Scene& scene, Entity* parent, LoadContext& context);

private:
    // hold: leave the entity inactive whatever its flag says; `active` receives the flag. depth: 1 for a root.
    static Entity* BuildEntity(const Json& j, Scene& scene, Entity* parent, const std::string& parentPath, bool hold,
                               bool& active, int depth, LoadContext& ctx);
    static void BuildComponent(const Json& j, Entity& entity, const std::string& entityPath, LoadContext& ctx);
    static void ReadTransform(const Json& j, Entity& entity, LoadContext& ctx);
};

} // namespace engine
