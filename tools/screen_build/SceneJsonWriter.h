#pragma once
// Writes a scene document the way the committed scenes are laid out: an entity's keys one a line,
// each component on one line, children nested, two spaces an indent level, so that a change to
// one control is a change to a few lines.
#include <nlohmann/json.hpp>

#include <string>

namespace tools {

class SceneJsonWriter {
public:
    static std::string Write(const nlohmann::ordered_json& scene);
    static std::string Compact(const nlohmann::ordered_json& value); // one line, ", " and ": "
};

} // namespace tools
