/*
 * Builds the template as one JSON tree from the inside out: the two components first, then the
 * root entity holding them, then the document around it. The ids are fixed, so they must stay
 * distinct within the tree.
 */
#include "tools/model_build/TemplateWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tools {
namespace {
// Four decimals: a ten-thousandth of the model's size, and text that does not change from run to run.
nlohmann::json Rounded(glm::vec3 v) {
    // Works in double because a widened float shows stray digits: 0.36f is about 0.36000001,
    // scales and rounds to 3600, and comes back as 0.36.
    auto r = [](float x) {
        const double d = std::round(static_cast<double>(x) * 10000.0) / 10000.0;
        return d == 0.0 ? 0.0 : d; // no "-0.0"
    };
    return nlohmann::json::array({r(v.x), r(v.y), r(v.z)});
}
} // namespace

std::string TemplateWriter::Write(const std::string& name, const std::string& modelPath, glm::vec3 boundsMin,
                                  glm::vec3 boundsMax) {
    using nlohmann::json;
    const json model = {{"id", 2}, {"type", "ModelInstance"}, {"fields", {{"model", modelPath}}}};
    const json collider = {{"id", 3},
                           {"type", "BoxCollider"},
                           {"fields",
                            {{"center", Rounded((boundsMin + boundsMax) * 0.5f)}, {"size", Rounded(boundsMax - boundsMin)}}}};
    const json root = {{"id", 1}, {"name", name}, {"components", json::array({model, collider})}};
    const json document = {{"type", "ObjectTemplate"}, {"entities", json::array({root})}};
    return document.dump(2) + "\n";
}

} // namespace tools
