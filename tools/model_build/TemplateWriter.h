#pragma once
// The object template through which the game instantiates an instrument's model: one root entity
// named after the instrument with a ModelInstance of its .glb and a BoxCollider fitted to the
// model's bounds (the spawner's tap box):
//
//   {"type": "ObjectTemplate", "entities": [{"id": 1, "name": "Violin", "components": [
//     {"id": 2, "type": "ModelInstance", "fields": {"model": "models/instruments/Violin.glb"}},
//     {"id": 3, "type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [0.36, 1, 0.12]}}]}]}
#include <glm/vec3.hpp>

#include <string>

namespace tools {

class TemplateWriter {
public:
    static std::string Write(const std::string& name, const std::string& modelPath, glm::vec3 boundsMin,
                             glm::vec3 boundsMax);
};

} // namespace tools
