/*
 * Turns a model's name, path, bounds and pose into the JSON text of its object template.
 * Coordinates and the pose's scale pass through the same rounding, so float noise does not reach
 * the file.
 */
#include "tools/model_build/TemplateWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tools {
namespace {
// Four decimals: a ten-thousandth of the model's size, and text that does not change from run to run.
double Round(float x) {
    const double d = std::round(static_cast<double>(x) * 10000.0) / 10000.0;
    return d == 0.0 ? 0.0 : d; // no "-0.0"
}
nlohmann::json Rounded(glm::vec3 v) {
    return nlohmann::json::array({Round(v.x), Round(v.y), Round(v.z)});
}
} // namespace

glm::quat TemplateWriter::Rotation(const ModelPose& pose) {
    const glm::quat turn = glm::angleAxis(glm::radians(pose.turn), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat tilt = glm::angleAxis(glm::radians(pose.tilt), glm::vec3(1.0f, 0.0f, 0.0f));
    // The right-hand factor acts first, so the model turns about y and then tilts about the fixed
    // x axis. Swapped, the tilt would follow the model's own turned axis.
    return tilt * turn;
}

std::string TemplateWriter::Write(const std::string& name, const std::string& modelPath, glm::vec3 boundsMin,
                                  glm::vec3 boundsMax, const ModelPose& pose) {
    using nlohmann::json;
    const json model = {{"id", 2}, {"type", "ModelInstance"}, {"fields", {{"model", modelPath}}}};
    // Bounds from (-0.18, 0, -0.06) to (0.18, 1, 0.06) give center [0, 0.5, 0] and size [0.36, 1,
    // 0.12]. The pose is not applied to them.
    const json collider = {{"id", 3},
                           {"type", "BoxCollider"},
                           {"fields",
                            {{"center", Rounded((boundsMin + boundsMax) * 0.5f)}, {"size", Rounded(boundsMax - boundsMin)}}}};
    json root = {{"id", 1}, {"name", name}, {"components", json::array({model, collider})}};
    // A rest pose leaves the "transform" key out altogether.
    if (!pose.IsRest()) {
        const glm::quat q = Rotation(pose);
        root["transform"] = {{"rotation", json::array({Round(q.x), Round(q.y), Round(q.z), Round(q.w)})},
                             {"scale", Round(pose.scale)}};
    }
    const json document = {{"type", "ObjectTemplate"}, {"entities", json::array({root})}};
    return document.dump(2) + "\n";
}

} // namespace tools
