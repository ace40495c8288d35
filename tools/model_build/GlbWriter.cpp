/*
 * Assembles a glTF model in memory and returns it as binary GLB bytes. Vertex data, indices and
 * PNG textures are all appended to one shared buffer, and the views, accessors, materials and
 * textures refer to each other by index, so each item must be added before its index is used.
 * Every non-empty mesh of the built model becomes one primitive with its own material inside a
 * single glTF mesh. Positions are stored as fractions of the whole model's bounds, and the single
 * node's scale and translation restore them.
 */
#include "tools/model_build/GlbWriter.h"

#include "engine/render/PngEncoder.h"
#include "tools/model_build/TexturePainter.h"

// Images are embedded as PNG bytes this tool made, never decoded or encoded by tinygltf: its stb
// callbacks are left out (the renderer's own copy of tinygltf, in builds that compile it, has none).
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tools {
namespace {

// Appends raw bytes to the model's first buffer and returns the indices of the views and accessors
// describing them. It holds a reference, so the model must outlive it.
class BufferBuilder {
public:
    explicit BufferBuilder(tinygltf::Model& model) : model_(model) {
        if (model_.buffers.empty())
            model_.buffers.emplace_back();
    }

    // Copies the bytes in, so the caller's data may be temporary. A stride of 0 means tightly
    // packed; a target of 0 marks data that is neither vertices nor indices, such as an image.
    int View(const void* data, std::size_t bytes, int target, int stride = 0) {
        std::vector<unsigned char>& buffer = model_.buffers[0].data;
        // glTF needs accessor data aligned to its component size, and 4 covers the largest used
        // here. A buffer of 10 bytes gets two zeros and the view starts at 12; the padding belongs
        // to no view.
        while (buffer.size() % 4 != 0)
            buffer.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        // The offset has to be read before the insert below makes the buffer grow.
        view.byteOffset = buffer.size();
        view.byteLength = bytes;
        view.target = target;
        view.byteStride = static_cast<std::size_t>(stride);
        const auto* begin = static_cast<const unsigned char*>(data);
        buffer.insert(buffer.end(), begin, begin + bytes);
        model_.bufferViews.push_back(view);
        return static_cast<int>(model_.bufferViews.size() - 1);
    }

    // The count is in elements, not bytes or components. Empty min and max lists mean no bounds
    // are given; glTF requires them for positions.
    int Accessor(int view, int componentType, int type, std::size_t count, std::vector<double> min = {},
                 std::vector<double> max = {}, bool normalized = false) {
        tinygltf::Accessor a;
        a.normalized = normalized;
        a.bufferView = view;
        a.componentType = componentType;
        a.type = type;
        a.count = count;
        a.minValues = std::move(min);
        a.maxValues = std::move(max);
        model_.accessors.push_back(a);
        return static_cast<int>(model_.accessors.size() - 1);
    }

private:
    tinygltf::Model& model_;
};

// T must consist of nothing but floats, since its bytes are copied as they are and its component
// count comes from its size.
template <class T>
int FloatAccessor(BufferBuilder& b, const std::vector<T>& values, int type, bool bounds) {
    const int view = b.View(values.data(), values.size() * sizeof(T), TINYGLTF_TARGET_ARRAY_BUFFER);
    std::vector<double> lo, hi;
    if (bounds) {
        constexpr int n = sizeof(T) / sizeof(float);
        // Inverted starting bounds let the first value replace both.
        lo.assign(n, 1e30);
        hi.assign(n, -1e30);
        for (const T& v : values)
            for (int c = 0; c < n; ++c) {
                lo[c] = std::min(lo[c], static_cast<double>(v[c]));
                hi[c] = std::max(hi[c], static_cast<double>(v[c]));
            }
    }
    return b.Accessor(view, TINYGLTF_COMPONENT_TYPE_FLOAT, type, values.size(), lo, hi);
}

// Positions as 16-bit fractions of the model's bounds (the node's scale and translation give the
// size back), each padded to 8 bytes as vertex data must be 4-byte aligned.
int QuantisedPositions(BufferBuilder& b, const std::vector<glm::vec3>& positions, glm::vec3 lo, glm::vec3 extent) {
    std::vector<uint16_t> q;
    q.reserve(positions.size() * 4);
    // Bounds are collected in the stored integers, not in model units, because glTF compares them
    // with the raw accessor values.
    std::vector<double> mn(3, 65535.0), mx(3, 0.0);
    for (const glm::vec3& p : positions) {
        for (int c = 0; c < 3; ++c) {
            // A point outside the bounds is clamped to their edge. With lo = -1 and extent 4, a
            // coordinate of 1 gives f = 0.5, is stored as 32768 and reads back as about 1.00003.
            const float f = extent[c] > 0.0f ? (p[c] - lo[c]) / extent[c] : 0.0f;
            const auto v = static_cast<uint16_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 65535.0f));
            q.push_back(v);
            mn[static_cast<std::size_t>(c)] = std::min(mn[static_cast<std::size_t>(c)], static_cast<double>(v));
            mx[static_cast<std::size_t>(c)] = std::max(mx[static_cast<std::size_t>(c)], static_cast<double>(v));
        }
        q.push_back(0);
    }
    // Three 16-bit values and the pad make 8 bytes, so the stride tells readers to step over the
    // pad that the VEC3 type does not mention.
    const int view = b.View(q.data(), q.size() * 2, TINYGLTF_TARGET_ARRAY_BUFFER, 8);
    return b.Accessor(view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC3, positions.size(), mn, mx, true);
}

// Unit normals as signed bytes, each padded to 4 bytes.
int QuantisedNormals(BufferBuilder& b, const std::vector<glm::vec3>& normals) {
    std::vector<int8_t> q;
    q.reserve(normals.size() * 4);
    for (const glm::vec3& n : normals) {
        // Scaling by 127 keeps the range symmetric: -1 becomes -127, 0.5 becomes 64, and -128 is
        // never produced.
        for (int c = 0; c < 3; ++c)
            q.push_back(static_cast<int8_t>(std::lround(std::clamp(n[c], -1.0f, 1.0f) * 127.0f)));
        q.push_back(0);
    }
    const int view = b.View(q.data(), q.size(), TINYGLTF_TARGET_ARRAY_BUFFER, 4);
    return b.Accessor(view, TINYGLTF_COMPONENT_TYPE_BYTE, TINYGLTF_TYPE_VEC3, normals.size(), {}, {}, true);
}

} // namespace

// Throws when a non-empty mesh names a material the palette lacks or when serialising fails.
std::vector<uint8_t> GlbWriter::Write(const BuiltModel& built, const Palette& palette) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "melodex-model-build";
    BufferBuilder buffers(model);

    tinygltf::Sampler sampler;
    sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.wrapS = TINYGLTF_TEXTURE_WRAP_REPEAT;
    sampler.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
    model.samplers.push_back(sampler);

    std::map<std::string, int> textures; // kind -> texture index
    // Paints and embeds a texture the first time its kind is asked for and returns the stored
    // index afterwards, so materials of the same kind share one PNG.
    auto textureFor = [&](const std::string& kind) {
        if (auto known = textures.find(kind); known != textures.end())
            return known->second;
        const GreyImage image = TexturePainter::Paint(kind);
        const std::vector<uint8_t> png = engine::PngEncoder::Encode(image.width, image.height, 1, image.pixels);
        tinygltf::Image gltfImage;
        gltfImage.name = kind;
        // The image lives in a buffer view and has no file name, so glTF requires its type to be
        // stated.
        gltfImage.mimeType = "image/png";
        gltfImage.bufferView = buffers.View(png.data(), png.size(), 0);
        model.images.push_back(gltfImage);
        tinygltf::Texture texture;
        texture.sampler = 0;
        texture.source = static_cast<int>(model.images.size() - 1);
        model.textures.push_back(texture);
        return textures[kind] = static_cast<int>(model.textures.size() - 1);
    };

    // Quantised vertex data (KHR_mesh_quantization): the node maps the unit cube onto the bounds.
    const glm::vec3 lo = built.boundsMin;
    glm::vec3 extent = built.boundsMax - built.boundsMin;
    // A flat model has no extent on one axis. Using 1 there avoids a zero scale, which would make
    // the node's transform impossible to invert; the stored coordinate is 0, so the translation
    // alone places it.
    for (int c = 0; c < 3; ++c)
        if (extent[c] <= 0.0f)
            extent[c] = 1.0f;
    model.extensionsUsed.push_back("KHR_mesh_quantization");
    // Listed as required as well as used, because a reader without the extension could not
    // interpret these vertex formats.
    model.extensionsRequired.push_back("KHR_mesh_quantization");
    tinygltf::Mesh mesh;
    mesh.name = built.name;
    for (const auto& [materialName, data] : built.meshes) {
        // Skipped before the palette lookup, so an empty mesh with an unknown material does not
        // stop the build.
        if (data.IsEmpty())
            continue;
        const MaterialLook* shape = palette.Find(materialName);
        if (!shape)
            throw std::runtime_error("no material \"" + materialName + "\"");
        tinygltf::Material material;
        material.name = materialName;
        material.pbrMetallicRoughness.baseColorFactor = {shape->color.r, shape->color.g, shape->color.b, shape->color.a};
        material.pbrMetallicRoughness.metallicFactor = shape->texture == "metal" ? 1.0 : 0.0;
        material.pbrMetallicRoughness.roughnessFactor = shape->texture == "metal" || shape->texture == "lacquer" ? 0.3 : 0.7;
        material.doubleSided = shape->doubleSided;
        if (!shape->texture.empty())
            material.pbrMetallicRoughness.baseColorTexture.index = textureFor(shape->texture);
        model.materials.push_back(material);

        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = static_cast<int>(model.materials.size() - 1);
        // All primitives are quantised against the same bounds, since they share one node and its
        // single scale and translation.
        primitive.attributes["POSITION"] = QuantisedPositions(buffers, data.positions, lo, extent);
        primitive.attributes["NORMAL"] = QuantisedNormals(buffers, data.normals);
        primitive.attributes["TEXCOORD_0"] = FloatAccessor(buffers, data.uvs, TINYGLTF_TYPE_VEC2, false);
        // With at most 65535 vertices the highest index is 65534, leaving out 65535, which glTF
        // forbids in 16-bit indices as the primitive restart value. From 65536 vertices on,
        // indices take 32 bits.
        if (data.positions.size() <= 0xffff) {
            std::vector<uint16_t> indices(data.indices.begin(), data.indices.end());
            const int view = buffers.View(indices.data(), indices.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            primitive.indices = buffers.Accessor(view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                                                 indices.size());
        } else {
            const int view = buffers.View(data.indices.data(), data.indices.size() * 4,
                                          TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            primitive.indices = buffers.Accessor(view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                                                 data.indices.size());
        }
        mesh.primitives.push_back(primitive);
    }
    model.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = built.name;
    node.mesh = 0;
    // Scale applies before translation, so a stored 0 lands on lo and a stored 65535, read as 1,
    // on lo + extent.
    node.translation = {lo.x, lo.y, lo.z};
    node.scale = {extent.x, extent.y, extent.z};
    model.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.name = built.name;
    scene.nodes = {0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    model.buffers[0].name = built.name;

    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    // The two flags turn pretty-printing off and binary GLB output on.
    if (!writer.WriteGltfSceneToStream(&model, out, false, true))
        throw std::runtime_error(built.name + ": tinygltf could not write the model");
    // GLB data can contain zero bytes, so the result is copied by the string's full length.
    const std::string bytes = out.str();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

} // namespace tools
