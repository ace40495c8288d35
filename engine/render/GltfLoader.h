#pragma once
// Reads glTF 2.0 models, text (.gltf) or binary (.glb), into a Model: triangle meshes (one
// sub-mesh per primitive; positions, normals, first uv set), materials (base colour factor and
// texture, alpha blending, double-sidedness, KHR_materials_unlit) and PNG or JPEG textures, and
// the default scene's node tree. Points, lines, skins, morph targets, animations and cameras are
// left out.
//
//   auto model = engine::GltfLoader::Load(bytes, "models/drum.gltf");
//
// Buffers and images may be embedded (data URIs, the binary chunk); files beside the model are
// read through `readFile` and are an error without it. Malformed input throws FormatError naming
// the file and what is wrong.
#include "engine/render/Model.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GltfLoader {
public:
    // Reads the file at `path` (joined to the model's folder); false with `error` set when it cannot.
    using ReadFile =
        std::function<bool(const std::string& path, std::vector<uint8_t>& out, std::string& error)>;

    static std::shared_ptr<Model> Load(const std::vector<uint8_t>& bytes, const std::string& path,
                                       const ReadFile& readFile = {});
};

} // namespace engine
