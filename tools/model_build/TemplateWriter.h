#pragma once
// The object template through which the game instantiates an instrument's model: one root entity
// named after the instrument with a ModelInstance of its .glb and a BoxCollider fitted to the
// model's bounds (the spawner's tap box), and the recipe's presentation pose, where it has one, as
// the root's transform (rotation as a quaternion [x, y, z, w]: the tilt after the turn; scale: the
// pose's factor, which the stage's spawner reads as such, the model growing in from nothing):
//
//   {"type": "ObjectTemplate", "entities": [{"id": 1, "name": "Violin", "components": [
//     {"id": 2, "type": "ModelInstance", "fields": {"model": "models/instruments/Violin.glb"}},
//     {"id": 3, "type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [0.36, 1, 0.12]}}],
//    "transform": {"rotation": [0.3007, 0, 0, 0.9537], "scale": 1.2}}]}
#include "tools/model_build/ModelRecipe.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace tools {

class TemplateWriter {
public:
    static std::string Write(const std::string& name, const std::string& modelPath, glm::vec3 boundsMin,
                             glm::vec3 boundsMax, const ModelPose& pose = {});
    static glm::quat Rotation(const ModelPose& pose); // the turn about y, then the tilt about x
};

} // namespace tools
