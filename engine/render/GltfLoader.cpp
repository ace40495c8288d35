/*
 * Turns the bytes of a glTF 2.x file, JSON or binary, into a Model. tinygltf parses the container
 * and calls back into the functions here to decode images and to fetch files beside the model; the
 * result is then converted in a fixed order: textures, materials, meshes, nodes. Later steps look
 * up the earlier ones by index, so each list keeps the file's numbering, except the nodes, which
 * are renumbered as the tree is walked. Ranges and references that cannot be honoured mostly end
 * in Fail, which throws a FormatError beginning with the path, so no half-built model is returned.
 */
#include "engine/render/GltfLoader.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

// Images are decoded here, by the engine's one copy of the decoder; the glTF library's is unused.
#include "engine/stb/StbImage.h"
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <glm/gtc/type_ptr.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine {
namespace {

// What the file callbacks get through tinygltf's untyped user pointer. It owns nothing: the path
// and the reader must outlive the parse, as Load's parameters do.
struct Context {
    const std::string& path;
    const GltfLoader::ReadFile* readFile;
};

// Does not return, so the code after a failed check may rely on what was checked.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw FormatError(path + ": " + what);
}

constexpr std::size_t kMostElements = std::size_t{1}
                                      << 24; // per accessor; keeps every size sum far from overflow

// Called by tinygltf for an image's encoded bytes. Whatever the source holds, four channels of 8
// bits are asked for, and ConvertTexture later accepts nothing else.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    // channels receives the count in the source, not in the result, which is why component is set
    // to 4 below and not to it.
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!data) {
        if (err)
            *err += "image " + std::to_string(index) + " cannot be decoded (" + stbi_failure_reason() + ")\n";
        return false;
    }
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // Copies width * height * 4 bytes, for example 24 for an image of 2 by 3, so the decoder's
    // buffer can be freed straight after.
    image->image.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

// There is no cheaper question to ask of the reader, so the file is read in full and its contents
// thrown away.
bool FileExists(const std::string& file, void* user) {
    const auto* ctx = static_cast<const Context*>(user);
    // The pointer may be set and still lead to an empty function, which would throw when called;
    // both are checked.
    if (!ctx->readFile || !*ctx->readFile)
        return false;
    std::vector<uint8_t> ignored;
    std::string error;
    return (*ctx->readFile)(file, ignored, error);
}

// Paths go to the reader as tinygltf built them, with no expansion of variables or home folders.
std::string ExpandFilePath(const std::string& file, void*) {
    return file;
}

// Messages are appended to err and end in a newline, because tinygltf gathers several in one
// string; Load trims the last newline before it throws.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    const auto* ctx = static_cast<const Context*>(user);
    if (!ctx->readFile || !*ctx->readFile) {
        if (err)
            *err += "the file " + file + " beside the model cannot be read (embedded data only)\n";
        return false;
    }
    std::string error;
    if (!(*ctx->readFile)(file, *out, error)) {
        if (err)
            *err += file + ": " + error + "\n";
        return false;
    }
    return true;
}

// Loading has no need to write, but the callback table has a place for this, filled here with a
// refusal.
bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err)
        *err += "writing is not supported\n";
    return false;
}

// Reads an accessor as `components` floats per element, checking every range against its buffer.
std::vector<float> ReadFloats(const tinygltf::Model& m, int accessorIndex, int components,
                              const std::string& path, const char* what) {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= m.accessors.size())
        Fail(path, std::string(what) + " refers to accessor " + std::to_string(accessorIndex) +
                       ", which does not exist");
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(accessorIndex)];
    // An unknown type gives -1, which equals no expected count and so fails here as well.
    const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (have != components)
        Fail(path, std::string(what) + " (accessor " + std::to_string(accessorIndex) + ") has " +
                       std::to_string(have) + " components, " + std::to_string(components) + " expected");
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const bool floats = a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    // Normalised integers, signed or not, as quantised models (KHR_mesh_quantization) store them.
    const bool normalized = a.normalized && (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                             a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                                             a.componentType == TINYGLTF_COMPONENT_TYPE_BYTE ||
                                             a.componentType == TINYGLTF_COMPONENT_TYPE_SHORT);
    // The size is -1 for an unknown component type. Integers without the normalized flag are
    // refused, since the loop below scales every integer it reads.
    if (componentSize <= 0 || (!floats && !normalized))
        Fail(path, std::string(what) + " (accessor " + std::to_string(accessorIndex) +
                       ") is neither floats nor normalised integers");
    if (a.count > kMostElements)
        Fail(path,
             std::string(what) + " (accessor " + std::to_string(accessorIndex) + ") has too many elements");
    if (a.bufferView < 0) // all zeros, as the format says (sparse data is not read)
        return std::vector<float>(a.count * static_cast<std::size_t>(components), 0.0f);
    if (static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size())
        Fail(path, std::string(what) + " refers to buffer view " + std::to_string(a.bufferView) +
                       ", which does not exist");
    const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m.buffers.size())
        Fail(path, "buffer view " + std::to_string(a.bufferView) + " refers to a buffer that does not exist");
    const tinygltf::Buffer& buffer = m.buffers[static_cast<std::size_t>(view.buffer)];
    // The bytes one element really takes: 12 for three floats, 4 for two normalised shorts.
    const std::size_t element =
        static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
    // A stride of 0 in the view means that the elements are packed one after another.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    // The order of the tests matters: byteLength is known to fit the buffer before it is
    // subtracted from the size, so the unsigned difference cannot wrap. The limit of 256 on the
    // stride, with the limit on the count, bounds the product computed next.
    if (stride > 256 || a.byteOffset > view.byteLength || view.byteLength > buffer.data.size() ||
        view.byteOffset > buffer.data.size() - view.byteLength)
        Fail(path,
             std::string(what) + " (accessor " + std::to_string(accessorIndex) + ") lies outside its buffer");
    if (a.count > 0) {
        // The end of the last element, counted from the start of the view. The last one needs only
        // its own bytes and not a whole stride: offset 12, stride 32, 3 elements of 12 bytes give
        // 12 + 64 + 12 = 88. With a count of 0, count - 1 would wrap, hence the test around this.
        const std::size_t last = a.byteOffset + stride * (a.count - 1) + element;
        if (stride < element || last > view.byteLength ||
            view.byteOffset + view.byteLength > buffer.data.size() ||
            view.byteOffset + view.byteLength < view.byteOffset)
            Fail(path, std::string(what) + " (accessor " + std::to_string(accessorIndex) +
                           ") reaches past the end of its buffer");
    }
    std::vector<float> out(a.count * static_cast<std::size_t>(components), 0.0f);
    const unsigned char* base = buffer.data.data() + view.byteOffset + a.byteOffset;
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* e = base + stride * i;
        for (int c = 0; c < components; ++c) {
            float v;
            if (floats) {
                // Copied bytewise because an element may lie at an address not aligned for a
                // float; the 16-bit cases do the same.
                std::memcpy(&v, e + 4 * c, 4);
            } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                v = static_cast<float>(e[c]) / 255.0f;
            } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_BYTE) {
                // Signed types have one value more below zero than above: -128 / 127 is about
                // -1.008, and is held at -1.
                v = std::max(static_cast<float>(static_cast<int8_t>(e[c])) / 127.0f, -1.0f);
            } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_SHORT) {
                int16_t s;
                std::memcpy(&s, e + 2 * c, 2);
                v = std::max(static_cast<float>(s) / 32767.0f, -1.0f);
            } else {
                // Only unsigned 16-bit values are left here, as the other types were handled or
                // refused above.
                uint16_t s;
                std::memcpy(&s, e + 2 * c, 2);
                v = static_cast<float>(s) / 65535.0f;
            }
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
        }
    }
    return out;
}

// Reads a list of indices widened to 32 bits, whatever their size in the file. The values are not
// compared with a vertex count here; ConvertMesh does that, as it knows the primitive.
std::vector<uint32_t> ReadIndices(const tinygltf::Model& m, int accessorIndex, const std::string& path) {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= m.accessors.size())
        Fail(path, "indices refer to accessor " + std::to_string(accessorIndex) + ", which does not exist");
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(accessorIndex)];
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (a.type != TINYGLTF_TYPE_SCALAR || (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                           a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                           a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
        Fail(path,
             "indices (accessor " + std::to_string(accessorIndex) + ") are not unsigned integer scalars");
    if (a.count > kMostElements)
        Fail(path, "indices (accessor " + std::to_string(accessorIndex) + ") have too many elements");
    // Unlike in ReadFloats, a missing view is an error: all-zero indices would describe no useful
    // triangles.
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size())
        Fail(path, "indices (accessor " + std::to_string(accessorIndex) + ") have no buffer view");
    const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m.buffers.size())
        Fail(path, "buffer view " + std::to_string(a.bufferView) + " refers to a buffer that does not exist");
    const tinygltf::Buffer& buffer = m.buffers[static_cast<std::size_t>(view.buffer)];
    const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size);
    if (stride > 256 || a.byteOffset > view.byteLength || view.byteLength > buffer.data.size() ||
        view.byteOffset > buffer.data.size() - view.byteLength)
        Fail(path, "indices (accessor " + std::to_string(accessorIndex) + ") lie outside their buffer");
    if (a.count > 0) {
        // Same reckoning as in ReadFloats: with offset 0, a stride of 2 and 6 indices of 2 bytes,
        // the last one ends at 0 + 10 + 2 = 12.
        const std::size_t last = a.byteOffset + stride * (a.count - 1) + static_cast<std::size_t>(size);
        if (last > view.byteLength || view.byteOffset + view.byteLength > buffer.data.size())
            Fail(path, "indices (accessor " + std::to_string(accessorIndex) +
                           ") reach past the end of their buffer");
    }
    std::vector<uint32_t> out(a.count);
    const unsigned char* base = buffer.data.data() + view.byteOffset + a.byteOffset;
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* e = base + stride * i;
        if (size == 1) {
            out[i] = e[0];
        } else if (size == 2) {
            uint16_t v;
            std::memcpy(&v, e, 2);
            out[i] = v;
        } else {
            // The type check above leaves 4 bytes as the only other size, so the value fills its
            // slot directly.
            std::memcpy(&out[i], e, 4);
        }
    }
    return out;
}

// Joins the mesh's triangle primitives into one set of vertex and index lists, with one submesh
// range for each. materials gets the file's material index for each range in the same order, -1
// where the primitive names none; AddNode turns these into the node's materials.
std::shared_ptr<Mesh> ConvertMesh(const tinygltf::Model& m, const tinygltf::Mesh& source, int index,
                                  const std::string& path, std::vector<int>& materials) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    std::vector<Mesh::SubMesh> ranges;
    bool allNormals = true;
    bool anyUvs = false;
    const std::string name = source.name.empty() ? "mesh " + std::to_string(index) : source.name;
    for (const tinygltf::Primitive& p : source.primitives) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES) {
            Log::Warning(path + ": " + name + " has a primitive that is not triangles; it is left out");
            // Skipping comes before anything is appended, so ranges and materials stay in step.
            continue;
        }
        auto pos = p.attributes.find("POSITION");
        if (pos == p.attributes.end())
            Fail(path, name + " has a primitive without positions");
        const std::vector<float> pv = ReadFloats(m, pos->second, 3, path, "POSITION");
        const std::size_t count = pv.size() / 3;
        // Where this primitive's vertices begin in the joined lists. Taken before they are
        // appended, as its indices count from its own first vertex.
        const auto base = static_cast<uint32_t>(positions.size());
        // Indices are 32 bits wide, so the joined vertex count has to fit in them too.
        if (positions.size() + count > UINT32_MAX)
            Fail(path, name + " has too many vertices");
        for (std::size_t i = 0; i < count; ++i)
            positions.emplace_back(pv[3 * i], pv[3 * i + 1], pv[3 * i + 2]);
        if (auto n = p.attributes.find("NORMAL"); n != p.attributes.end()) {
            const std::vector<float> nv = ReadFloats(m, n->second, 3, path, "NORMAL");
            // Both lists hold three floats per vertex, so equal sizes mean equal counts.
            if (nv.size() != pv.size())
                Fail(path, name + ": NORMAL and POSITION counts differ");
            for (std::size_t i = 0; i < count; ++i)
                normals.emplace_back(nv[3 * i], nv[3 * i + 1], nv[3 * i + 2]);
        } else {
            // This primitive's vertices get no entry, so normals no longer lines up with
            // positions; the list is dropped as a whole after the loop.
            allNormals = false;
        }
        if (auto t = p.attributes.find("TEXCOORD_0"); t != p.attributes.end()) {
            const std::vector<float> tv = ReadFloats(m, t->second, 2, path, "TEXCOORD_0");
            if (tv.size() / 2 != count)
                Fail(path, name + ": TEXCOORD_0 and POSITION counts differ");
            uvs.resize(base);
            // glTF puts v = 0 at the top of the image; our textures start at the bottom row.
            for (std::size_t i = 0; i < count; ++i)
                uvs.emplace_back(tv[2 * i], 1.0f - tv[2 * i + 1]);
            anyUvs = true;
        } else {
            uvs.resize(positions.size(), glm::vec2(0.0f));
        }
        // Unlike normals, missing coordinates are filled with zeros, one per position, so a mesh
        // may mix primitives with and without them and the next primitive's still start at its
        // base.
        uvs.resize(positions.size(), glm::vec2(0.0f));
        const auto first = static_cast<uint32_t>(indices.size());
        if (p.indices >= 0) {
            // Indices are checked against the primitive's own count before base is added;
            // afterwards one that is too large could land on another primitive's vertex. With 4
            // vertices already stored, 0, 1, 2 become 4, 5, 6.
            for (uint32_t i : ReadIndices(m, p.indices, path)) {
                if (i >= count)
                    Fail(path, name + ": index " + std::to_string(i) + " is past the primitive's " +
                                   std::to_string(count) + " vertices");
                indices.push_back(base + i);
            }
        } else {
            // Without indices the vertices are taken in their order, three to a triangle.
            for (uint32_t i = 0; i < count; ++i)
                indices.push_back(base + i);
        }
        // The length of this primitive's range: if the list grew from 12 to 18 indices, the range
        // is {12, 6}.
        const auto added = static_cast<uint32_t>(indices.size()) - first;
        if (added % 3 != 0)
            Fail(path, name + ": a triangle primitive has " + std::to_string(added) +
                           " indices, not a multiple of 3");
        ranges.push_back({first, added});
        materials.push_back(p.material);
    }
    // One primitive without normals is enough to empty the list for the whole mesh, since a
    // shorter list would give vertices the wrong normals.
    if (!allNormals)
        normals.clear();
    // With no coordinates in the file the list holds nothing but filler zeros, so it is emptied.
    if (!anyUvs)
        uvs.clear();
    auto mesh = std::make_shared<Mesh>(name);
    try {
        mesh->SetData(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
        mesh->SetSubMeshes(std::move(ranges));
    } catch (const ArgumentError& e) {
        // An ArgumentError speaks of the mesh data alone; as a FormatError it also tells which
        // file it came from.
        Fail(path, e.what());
    }
    return mesh;
}

// Makes one engine texture for each glTF texture, so an image used by two textures is converted
// twice, each time with its own sampler settings.
std::shared_ptr<Texture2D> ConvertTexture(const tinygltf::Model& m, const tinygltf::Texture& t, int index,
                                          const std::string& path) {
    if (t.source < 0 || static_cast<std::size_t>(t.source) >= m.images.size())
        Fail(path, "texture " + std::to_string(index) + " has no image");
    const tinygltf::Image& image = m.images[static_cast<std::size_t>(t.source)];
    // Tests for the exact form DecodeImage leaves behind. The size is compared as well, so the
    // pixel list has width * height * 4 bytes before it is handed on.
    if (image.component != 4 || image.bits != 8 || image.width < 1 || image.height < 1 ||
        image.image.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        Fail(path, "image " + std::to_string(t.source) + " was not decoded to 8-bit RGBA");
    auto texture =
        Texture2D::FromTopDownPixels(image.width, image.height, image.image,
                                     image.name.empty() ? "image " + std::to_string(t.source) : image.name);
    if (t.sampler >= 0 && static_cast<std::size_t>(t.sampler) < m.samplers.size()) {
        const tinygltf::Sampler& s = m.samplers[static_cast<std::size_t>(t.sampler)];
        // Only the horizontal mode is consulted, and whatever is not clamp to edge, mirrored
        // repeat included, becomes Repeat.
        texture->SetWrapMode(s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ? TextureWrap::Clamp
                                                                            : TextureWrap::Repeat);
        // Only the magnification filter counts; any other value leaves the texture's filter as it
        // was made.
        if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST)
            texture->SetFilterMode(TextureFilter::Nearest);
    } else {
        // glTF prescribes repeating in both directions for a texture without a sampler.
        texture->SetWrapMode(TextureWrap::Repeat);
    }
    texture->Apply();
    return texture;
}

// Looks its texture up in model.textures by the file's index, so the textures have to be converted
// first and in the file's order.
std::shared_ptr<Material> ConvertMaterial(const tinygltf::Material& source, int index, const Model& model) {
    auto material =
        std::make_shared<Material>(source.name.empty() ? "material " + std::to_string(index) : source.name);
    const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
    if (factor.size() == 4)
        material->SetColor(glm::vec4(static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                                     static_cast<float>(factor[2]), static_cast<float>(factor[3])));
    const int texture = source.pbrMetallicRoughness.baseColorTexture.index;
    // An index of -1 means no texture. The material is handed a plain pointer, while the shared
    // ownership stays in the model's list.
    if (texture >= 0 && static_cast<std::size_t>(texture) < model.textures.size())
        material->SetMainTexture(model.textures[static_cast<std::size_t>(texture)].get());
    // Other alpha modes, MASK among them, leave the material's blend mode at its default.
    if (source.alphaMode == "BLEND")
        material->SetBlendMode(BlendMode::Alpha);
    material->SetDoubleSided(source.doubleSided);
    if (source.extensions.count("KHR_materials_unlit"))
        material->SetShading(Shading::Unlit);
    return material;
}

void ReadNodeTransform(const tinygltf::Node& n, Model::Node& out) {
    // A node with a matrix is split into scale, rotation and position, and separate values are
    // then not looked at. Both glTF and glm store matrices by columns, so the 16 numbers need no
    // reordering. Skew and perspective are computed but have no place in the node.
    if (n.matrix.size() == 16) {
        glm::dmat4 dm = glm::make_mat4(n.matrix.data());
        glm::mat4 matrix(dm);
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(matrix, out.scale, out.rotation, out.position, skew, perspective);
        return;
    }
    // Each part is optional in the file; one that is absent leaves the value the node started
    // with.
    if (n.translation.size() == 3)
        out.position = glm::vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                 static_cast<float>(n.translation[2]));
    if (n.rotation.size() == 4) // x, y, z, w in the file; glm's constructor takes w first
        out.rotation =
            glm::normalize(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                     static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3)
        out.scale = glm::vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                              static_cast<float>(n.scale[2]));
}

// Adds a node and then, depth first, its children, so a parent stands before its children in
// model.nodes. index counts in the file's list, while parent counts in the model's: if the file's
// root is node 2 with child 0, they become nodes 0 and 1, with parents -1 and 0.
void AddNode(const tinygltf::Model& m, int index, int parent, Model& model,
             std::vector<std::vector<int>>& meshMaterials, std::vector<bool>& visited,
             const std::string& path) {
    if (index < 0 || static_cast<std::size_t>(index) >= m.nodes.size())
        Fail(path, "node " + std::to_string(index) + " does not exist");
    // glTF nodes form strict trees. visited is shared by all roots, so a node reached from two of
    // them fails as well, and a cycle ends here instead of recursing without end.
    if (visited[static_cast<std::size_t>(index)])
        Fail(path,
             "node " + std::to_string(index) + " appears twice in the tree (a cycle or a shared child)");
    visited[static_cast<std::size_t>(index)] = true;
    const tinygltf::Node& n = m.nodes[static_cast<std::size_t>(index)];
    Model::Node node;
    node.name = n.name.empty() ? "node " + std::to_string(index) : n.name;
    node.parent = parent;
    ReadNodeTransform(n, node);
    if (n.mesh >= 0) {
        if (static_cast<std::size_t>(n.mesh) >= model.meshes.size())
            Fail(path, "node " + std::to_string(index) + " refers to mesh " + std::to_string(n.mesh) +
                           ", which does not exist");
        node.mesh = n.mesh;
        // One entry per submesh, in the order ConvertMesh stored them. An index the model has no
        // material for becomes -1 instead of failing the load.
        for (int material : meshMaterials[static_cast<std::size_t>(n.mesh)])
            node.materials.push_back(
                material >= 0 && static_cast<std::size_t>(material) < model.materials.size() ? material : -1);
    }
    model.nodes.push_back(std::move(node));
    // Taken after the push, and before the children add theirs behind it.
    const int self = static_cast<int>(model.nodes.size()) - 1;
    for (int child : n.children)
        AddNode(m, child, self, model, meshMaterials, visited, path);
}

// Gives "models" for "models/car.gltf" and an empty string for a bare file name; tinygltf uses it
// as the base for files named in the model. Only '/' counts as a separator.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string StemOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    // Cuts at the last dot only, so "car.v2.glb" gives "car.v2". A dot in first place is kept, as
    // cutting there would leave an empty name.
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

} // namespace

std::shared_ptr<Model> GltfLoader::Load(const std::vector<uint8_t>& bytes, const std::string& path,
                                        const ReadFile& readFile) {
    if (bytes.empty())
        Fail(path, "the file is empty");
    // tinygltf takes the length as an unsigned int, and the casts below would cut off a larger
    // one.
    if (bytes.size() > static_cast<std::size_t>(UINT_MAX))
        Fail(path, "the file is too large");
    // The callbacks get this object's address, so it has to live until the parse has returned.
    Context context{path, &readFile};
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(&DecodeImage, nullptr);
    reader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &context});
    tinygltf::Model source;
    std::string error, warning;
    bool ok = false;
    // The first four bytes decide between the two forms, whatever the file's extension says.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    try {
        if (binary)
            ok = reader.LoadBinaryFromMemory(&source, &error, &warning, bytes.data(),
                                             static_cast<unsigned>(bytes.size()), FolderOf(path));
        else
            ok = reader.LoadASCIIFromString(&source, &error, &warning,
                                            reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<unsigned>(bytes.size()), FolderOf(path));
    } catch (const std::exception& e) {
        Fail(path, std::string("not a glTF file (") + e.what() + ")");
    }
    while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
        error.pop_back();
    // The callbacks' own messages arrive through error, so a missing side file or a bad image is
    // named in the exception.
    if (!ok)
        Fail(path, error.empty() ? std::string("not a glTF 2.0 file") : error);
    if (!warning.empty())
        Log::Warning(path + ": " + warning);
    // Tests for a prefix: "2.0" and "2.1" pass, while "1.0", "20" and an empty version do not.
    if (source.asset.version.rfind("2.", 0) != 0)
        Fail(path, "glTF version " +
                       (source.asset.version.empty() ? std::string("(none)") : source.asset.version) +
                       " is not read; only 2.x is");

    auto model = std::make_shared<Model>(StemOf(path));
    model->SetPath(path);
    // One texture is appended per source texture, or the load fails, so the file's indices hold
    // for model->textures. Materials and meshes follow the same rule.
    for (std::size_t i = 0; i < source.textures.size(); ++i)
        model->textures.push_back(ConvertTexture(source, source.textures[i], static_cast<int>(i), path));
    for (std::size_t i = 0; i < source.materials.size(); ++i)
        model->materials.push_back(ConvertMaterial(source.materials[i], static_cast<int>(i), *model));
    // Parallel to the meshes: entry i lists the material indices of mesh i. They are kept aside
    // because the engine's materials belong to the nodes, not to the mesh.
    std::vector<std::vector<int>> meshMaterials(source.meshes.size());
    for (std::size_t i = 0; i < source.meshes.size(); ++i)
        model->meshes.push_back(
            ConvertMesh(source, source.meshes[i], static_cast<int>(i), path, meshMaterials[i]));

    std::vector<bool> visited(source.nodes.size(), false);
    std::vector<int> roots;
    if (!source.scenes.empty()) {
        // A default scene that is absent (-1) or out of range falls back to the first. Nodes
        // outside the chosen scene do not enter the model.
        const int scene =
            source.defaultScene >= 0 && static_cast<std::size_t>(source.defaultScene) < source.scenes.size()
                ? source.defaultScene
                : 0;
        roots = source.scenes[static_cast<std::size_t>(scene)].nodes;
    } else {
        // No scene: every node that is nobody's child is a root.
        std::vector<bool> isChild(source.nodes.size(), false);
        // Child indices out of range are passed over here; AddNode reports them when it reaches
        // the parent.
        for (const tinygltf::Node& n : source.nodes)
            for (int c : n.children)
                if (c >= 0 && static_cast<std::size_t>(c) < isChild.size())
                    isChild[static_cast<std::size_t>(c)] = true;
        for (std::size_t i = 0; i < source.nodes.size(); ++i)
            if (!isChild[i])
                roots.push_back(static_cast<int>(i));
    }
    for (int root : roots)
        AddNode(source, root, -1, *model, meshMaterials, visited, path);
    return model;
}

} // namespace engine
