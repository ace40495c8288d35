#pragma once
// Writes a built model as binary glTF 2.0 (.glb) through tinygltf: one node and one mesh with a
// primitive per material (so a model costs one draw call per material), positions, normals and
// uvs as floats, 16-bit indices where they fit, and each texture kind the materials use painted
// once and embedded as a grey PNG. Materials carry their colour as the base colour factor,
// metallic 1 for metal-textured ones, and their double-sidedness. Vertex data is quantised
// (KHR_mesh_quantization): positions as 16-bit fractions of the bounds, which the node's scale and
// translation give back, and normals as signed bytes, so that a model costs 20 bytes a vertex
// instead of 32.
#include "tools/model_build/ModelRecipe.h"
#include "tools/model_build/Palette.h"

#include <cstdint>
#include <vector>

namespace tools {

class GlbWriter {
public:
    // Throws std::runtime_error when tinygltf cannot write the model.
    static std::vector<uint8_t> Write(const BuiltModel& model, const Palette& palette);
};

} // namespace tools
