#pragma once
// The materials models are made of, read from content/models/materials.json:
//
//   {"materials": {"spruce": {"color": [0.86, 0.68, 0.42], "texture": "wood"},
//                  "brass":  {"color": [0.93, 0.72, 0.30], "texture": "metal"},
//                  "string": {"color": [0.85, 0.85, 0.80]}}}
//
// A material's colour multiplies its texture's (grey) pixels; without a texture it is plain.
// Textures are the kinds TexturePainter makes. "doubleSided": true draws both faces (thin shells).
#include <nlohmann/json_fwd.hpp>

#include <glm/vec4.hpp>

#include <map>
#include <string>

namespace tools {

struct MaterialLook {
    std::string name;
    glm::vec4 color{1.0f};
    std::string texture; // empty: plain
    bool doubleSided = false;
};

class Palette {
public:
    // Throws std::runtime_error naming the material at fault.
    static Palette Read(const nlohmann::json& document);

    const MaterialLook* Find(const std::string& name) const; // nullptr for an unknown one
    const std::map<std::string, MaterialLook>& All() const { return materials_; }

private:
    std::map<std::string, MaterialLook> materials_;
};

} // namespace tools
