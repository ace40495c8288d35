// glTF models written here byte by byte: a triangle with an embedded buffer, a node tree, an
// embedded PNG texture, the binary container, files beside the model, and broken files.
#include "RenderTestWorld.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Takes three bytes at a time as one 24-bit number and writes it as four 6-bit table entries.
// Bytes missing at the end count as zero and their characters become '='. The single byte 0x4D
// gives n = 0x4D0000, entries 19 and 16, so "TQ==". Empty input gives an empty string.
std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = (uint32_t{bytes[i]} << 16) |
                           (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        // The 68 bytes of the triangle buffer are 22 full groups and two bytes over, so its text
        // ends in one '='.
        out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[n & 63] : '=';
    }
    return out;
}

// Appends the value's bytes as they lie in memory, so the width of T decides how many are written.
// Callers spell out uint16_t or uint32_t, since a plain int or size_t would shift all that
// follows. glTF and its binary container are little-endian, which these bytes match on a
// little-endian host.
template <class T> void Put(std::vector<uint8_t>& out, const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Three positions (36 bytes), three uvs (24 bytes), three 16-bit indices (6 bytes, 2 of padding).
std::vector<uint8_t> TriangleBuffer() {
    // The positions fill bytes 0 to 35, the uvs 36 to 59, the indices 60 to 65 and the padding 66
    // and 67. The buffer views in TriangleJson and the declared byteLength of 68 repeat these
    // numbers, so a change here has to be made there too.
    std::vector<uint8_t> b;
    for (float f : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f})
        Put(b, f);
    // The last v is 0.25, neither 0 nor 1 nor one half, so a flipped v can be told from an
    // unflipped one.
    for (float f : {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.25f})
        Put(b, f);
    // The fourth index is the padding: the accessor counts three and its view covers only 6 bytes.
    for (uint16_t i : {uint16_t{0}, uint16_t{1}, uint16_t{2}, uint16_t{0}})
        Put(b, i);
    return b;
}

// Takes a std::string and copies its whole length, so the zero bytes inside a binary container are
// kept.
std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// The triangle model's JSON with a buffer entry and extra top-level members given by the test.
std::string TriangleJson(const std::string& buffer, const std::string& positionCount = "3",
                         const std::string& extra = "", const std::string& nodes = "") {
    // The arguments are pasted in as raw text. That lets a test give a count such as -1 or 40
    // while the views stay as they are. A given nodes text replaces the whole array, and extra
    // must begin with a comma, as it follows the closing bracket of the accessors. Other tests
    // search for pieces of this text by exact spelling, so even its spacing matters.
    return R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": )" +
           (nodes.empty() ? std::string(R"([{"name": "Tri", "mesh": 0}])") : nodes) + R"(,
  "meshes": [{"name": "TriMesh", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2, "material": 0}]}],
  "materials": [{"name": "Brass", "pbrMetallicRoughness": {"baseColorFactor": [0.8, 0.6, 0.2, 1.0]}}],
  "buffers": [)" +
           buffer + R"(],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 36},
    {"buffer": 0, "byteOffset": 36, "byteLength": 24},
    {"buffer": 0, "byteOffset": 60, "byteLength": 6}
  ],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": )" +
           positionCount + R"(, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"},
    {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}
  ])" + extra +
           "\n}";
}

std::string EmbeddedBuffer() {
    // The declared length equals the decoded size of the data. The broken-file cases search for
    // this opening text to raise the number.
    return R"({"byteLength": 68, "uri": "data:application/octet-stream;base64,)" + Base64(TriangleBuffer()) +
           R"("})";
}

} // namespace

TEST(GltfLoader, TriangleWithEmbeddedBufferLoadsAsAMeshWithItsMaterial) {
    // The model's name is the path without its folder and extension, while the path itself is kept
    // as given.
    auto model = engine::GltfLoader::Load(Bytes(TriangleJson(EmbeddedBuffer())), "models/tri.gltf");
    EXPECT_EQ(model->GetName(), "tri");
    EXPECT_EQ(model->GetPath(), "models/tri.gltf");
    ASSERT_EQ(model->meshes.size(), 1u);
    const engine::Mesh& mesh = *model->meshes[0];
    EXPECT_EQ(mesh.GetName(), "TriMesh");
    ASSERT_EQ(mesh.GetPositions().size(), 3u);
    EXPECT_EQ(mesh.GetPositions()[1], glm::vec3(1, 0, 0));
    EXPECT_EQ(mesh.GetIndices(), (std::vector<uint32_t>{0, 1, 2}));
    ASSERT_EQ(mesh.GetNormals().size(), 3u);
    // The model has no NORMAL attribute. The edges (1, 0, 0) and (0, 1, 0) have the cross product
    // (0, 0, 1), which faces the viewer.
    EXPECT_EQ(mesh.GetNormals()[0], glm::vec3(0, 0, 1)) << "computed from the counter-clockwise triangle";
    // glTF's v runs down the image; ours runs up.
    EXPECT_EQ(mesh.GetUvs()[0], glm::vec2(0.0f, 1.0f));
    // The file's v of 0.25 comes out as 1 - 0.25 = 0.75.
    EXPECT_EQ(mesh.GetUvs()[2], glm::vec2(0.0f, 0.75f));
    ASSERT_EQ(model->materials.size(), 1u);
    EXPECT_EQ(model->materials[0]->GetName(), "Brass");
    EXPECT_EQ(model->materials[0]->GetColor(), glm::vec4(0.8f, 0.6f, 0.2f, 1.0f));
    EXPECT_EQ(model->materials[0]->GetShading(), engine::Shading::Lit);
    ASSERT_EQ(model->nodes.size(), 1u);
    // A node refers to its materials by their place in the model's material list.
    EXPECT_EQ(model->nodes[0].materials, std::vector<int>{0});
    EXPECT_EQ(model->CountTriangles(), 1);
}

TEST(GltfLoader, InstantiatedModelIsDrawnWithItsMaterial) {
    rendertest::RenderTestWorld w;
    auto model = engine::GltfLoader::Load(Bytes(TriangleJson(EmbeddedBuffer())), "tri.gltf");
    engine::Entity* anchor = w.scene->CreateEntity("Anchor");
    w.AddCamera("Main");
    // Instantiate puts a root of its own under the given parent and the model's nodes below that
    // root, which is why "Tri" is looked for one level down.
    engine::Entity* root = model->Instantiate(*w.scene, anchor);
    EXPECT_EQ(root->GetParent(), anchor);
    ASSERT_EQ(root->GetChildren().size(), 1u);
    EXPECT_EQ(root->GetChildren()[0]->GetName(), "Tri");
    w.Frame();
    ASSERT_EQ(w.device.GetDraws().size(), 1u);
    // The draw carries the name of the entity, which comes from the node, and not the mesh's name
    // "TriMesh".
    EXPECT_EQ(w.device.GetDraws()[0].label, "Tri");
    EXPECT_EQ(w.device.GetDraws()[0].color, glm::vec4(0.8f, 0.6f, 0.2f, 1.0f));
    EXPECT_EQ(w.device.GetDraws()[0].indexCount, 3u);
}

TEST(GltfLoader, NodeTreeKeepsNamesAndLocalPlacements) {
    // Body has no mesh and names Bell as its child by index. The rotation is in glTF's order x, y,
    // z, w: w = 0.7071 is the cosine of half the angle, so the turn is 90 degrees about y.
    const std::string nodes = R"([
      {"name": "Body", "translation": [0, 1, 0], "children": [1]},
      {"name": "Bell", "mesh": 0, "rotation": [0, 0.70710678, 0, 0.70710678], "scale": [2, 2, 2]}
    ])";
    rendertest::RenderTestWorld w;
    auto model = engine::GltfLoader::Load(Bytes(TriangleJson(EmbeddedBuffer(), "3", "", nodes)), "horn.gltf");
    ASSERT_EQ(model->nodes.size(), 2u);
    // The file lists children; the loaded node holds the index of its parent instead, here 0 for
    // Body.
    EXPECT_EQ(model->nodes[1].parent, 0);
    engine::Entity* root = model->Instantiate(*w.scene);
    engine::Entity* body = root->FindChild("Body");
    ASSERT_NE(body, nullptr);
    engine::Entity* bell = body->FindChild("Bell");
    ASSERT_NE(bell, nullptr);
    // Both placements are compared as local values, so Bell's must not include Body's move of 1
    // along y.
    EXPECT_EQ(body->GetTransform().localPosition, glm::vec3(0, 1, 0));
    EXPECT_EQ(bell->GetTransform().localScale, glm::vec3(2, 2, 2));
    // The turn takes +x to -z. Had the four numbers been read with w first, it would be a half
    // turn about the diagonal of x and z, and z would come out as +1.
    const glm::vec3 turned = bell->GetTransform().localRotation * glm::vec3(1, 0, 0);
    EXPECT_NEAR(turned.z, -1.0f, 1e-5f) << "a quarter turn about +y";
    // Only a node with a mesh gets a renderer; Body is an entity for placement alone.
    EXPECT_NE(bell->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(body->GetComponent<engine::MeshRenderer>(), nullptr);
}

TEST(GltfLoader, EmbeddedPngBecomesTheMainTextureUpright) {
    engine::Texture2D image(2, 2);
    // Texture rows count from the bottom, so y = 1 is the top row here. Coloured corners that lie
    // opposite each other reveal a flip along either axis.
    image.SetPixel32(0, 1, {255, 0, 0, 255}); // top left: red
    image.SetPixel32(1, 0, {0, 0, 255, 255}); // bottom right: blue
    const std::string extra = R"(,
  "images": [{"name": "Paint", "uri": "data:image/png;base64,)" +
                              Base64(image.EncodeToPng()) + R"("}],
  "samplers": [{"magFilter": 9728, "wrapS": 33071, "wrapT": 33071}],
  "textures": [{"source": 0, "sampler": 0}])";
    std::string json = TriangleJson(EmbeddedBuffer(), "3", extra);
    const std::string factor = R"("baseColorFactor": [0.8, 0.6, 0.2, 1.0])";
    // The texture reference is added inside pbrMetallicRoughness, right after the colour. The
    // searched text must match TriangleJson letter for letter: if find came back with npos,
    // replace would throw std::out_of_range.
    json.replace(json.find(factor), factor.size(), factor + R"(, "baseColorTexture": {"index": 0})");
    auto model = engine::GltfLoader::Load(Bytes(json), "tex.gltf");
    ASSERT_EQ(model->textures.size(), 1u);
    const engine::Texture2D& t = *model->textures[0];
    EXPECT_EQ(t.GetName(), "Paint");
    EXPECT_EQ(t.GetPixel32(0, 1), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.GetPixel32(1, 0), (engine::Color32{0, 0, 255, 255}));
    // The clamp and nearest settings come from the sampler entry that the texture names by index,
    // not from the image.
    EXPECT_EQ(t.GetWrapMode(), engine::TextureWrap::Clamp);
    EXPECT_EQ(t.GetFilterMode(), engine::TextureFilter::Nearest);
    // Compared by address: the material must use the very texture that the model lists, not
    // another one with equal pixels.
    EXPECT_EQ(model->materials[0]->GetMainTexture(), &t);
}

TEST(GltfLoader, BinaryContainerLoads) {
    // The buffer entry has no uri, which in a binary container means that its data is the BIN
    // chunk.
    std::string json = TriangleJson(R"({"byteLength": 68})");
    // Chunks have to end on a multiple of four bytes. Spaces are used as JSON ignores them after
    // its last bracket; the 68 bytes of binary data need no padding.
    while (json.size() % 4)
        json += ' ';
    const std::vector<uint8_t> bin = TriangleBuffer();
    std::vector<uint8_t> glb;
    Put(glb, uint32_t{0x46546C67}); // "glTF"
    Put(glb, uint32_t{2});
    // The total covers the 12 bytes of file header and, for each of the two chunks, 8 bytes of
    // length and type besides its data.
    Put(glb, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    Put(glb, static_cast<uint32_t>(json.size()));
    Put(glb, uint32_t{0x4E4F534A}); // "JSON"
    glb.insert(glb.end(), json.begin(), json.end());
    Put(glb, static_cast<uint32_t>(bin.size()));
    Put(glb, uint32_t{0x004E4942}); // "BIN"
    glb.insert(glb.end(), bin.begin(), bin.end());
    auto model = engine::GltfLoader::Load(glb, "tri.glb");
    ASSERT_EQ(model->meshes.size(), 1u);
    // The third position is read from bytes 24 to 35 of the binary chunk, so a wrong chunk start
    // would show here.
    EXPECT_EQ(model->meshes[0]->GetPositions()[2], glm::vec3(0, 1, 0));
}

TEST(GltfLoader, BufferBesideTheModelIsReadThroughTheGivenReader) {
    const std::string json = TriangleJson(R"({"byteLength": 68, "uri": "tri.bin"})");
    std::vector<std::string> asked;
    // A reader fills out and returns true, or fills error and returns false. It notes each path it
    // is asked for, so the test can see how the loader joined the uri to the model's folder.
    auto reader = [&](const std::string& path, std::vector<uint8_t>& out, std::string& error) {
        asked.push_back(path);
        if (path != "models/tri.bin") {
            error = "no such file";
            return false;
        }
        out = TriangleBuffer();
        return true;
    };
    auto model = engine::GltfLoader::Load(Bytes(json), "models/tri.gltf", reader);
    EXPECT_EQ(model->meshes.at(0)->GetIndices().size(), 3u);
    ASSERT_FALSE(asked.empty());
    // Only the last request is pinned down; the loader may have tried other paths before it.
    EXPECT_EQ(asked.back(), "models/tri.bin");

    try {
        // The same model without a reader has to be refused with a message that names both the
        // model and the file it wanted.
        engine::GltfLoader::Load(Bytes(json), "models/tri.gltf");
        FAIL() << "a file beside the model needs a reader";
    } catch (const engine::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("models/tri.gltf"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("tri.bin"), std::string::npos) << e.what();
    }
}

TEST(GltfLoader, BrokenFilesAreReportedWithTheFileAndTheFault) {
    // One broken file: name labels the row in test output, text is the whole file, and mentions is
    // a piece that the error message must contain.
    struct Case {
        const char* name;
        std::string text;
        const char* mentions;
    };
    std::string badIndex = TriangleJson(EmbeddedBuffer());
    {
        // Index 0 of the triangle becomes 7, past its three vertices.
        std::vector<uint8_t> b = TriangleBuffer();
        // Byte 60 is the low byte of the first index, after 36 bytes of positions and 24 of uvs.
        b[60] = 7;
        badIndex = TriangleJson(R"({"byteLength": 68, "uri": "data:application/octet-stream;base64,)" +
                                Base64(b) + R"("})");
    }
    // The pixel PNG of the other tests with the length of its image data chunk raised to 3.9 GB.
    std::vector<uint8_t> png;
    {
        engine::Texture2D image(2, 2);
        png = image.EncodeToPng();
        const std::size_t idat = 33; // signature, then the 25 bytes of IHDR
        // Confirms that the encoder writes the image data chunk straight after IHDR. Otherwise the
        // next line would change some other byte, and the case would test something else.
        EXPECT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
        // PNG lengths are big-endian, so this is the top byte: 0xEA000000 is 3,925,868,544.
        png[idat] = 0xea;
    }
    std::string hostileImage = TriangleJson(EmbeddedBuffer(), "3", R"(,
  "images": [{"uri": "data:image/png;base64,)" + Base64(png) + R"("}],
  "textures": [{"source": 0}])");
    // A binary container of the triangle with its buffer entry and its chunk's declared length given.
    auto glb = [](const std::string& buffer, uint32_t chunkLength) {
        // Built like the container in BinaryContainerLoads, with a true total length, so that just
        // the buffer entry or the chunk length can be wrong.
        std::string json = TriangleJson(buffer);
        while (json.size() % 4)
            json += ' ';
        const std::vector<uint8_t> bin = TriangleBuffer();
        std::vector<uint8_t> out;
        Put(out, uint32_t{0x46546C67});
        Put(out, uint32_t{2});
        Put(out, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
        Put(out, static_cast<uint32_t>(json.size()));
        Put(out, uint32_t{0x4E4F534A});
        out.insert(out.end(), json.begin(), json.end());
        Put(out, chunkLength);
        Put(out, uint32_t{0x004E4942});
        out.insert(out.end(), bin.begin(), bin.end());
        // Built from a range, so the zero bytes in the headers do not cut the string short.
        return std::string(out.begin(), out.end());
    };
    // 0xF0000000 is 4,026,531,840, while the chunk really holds 68 bytes.
    const std::string glbBeyond = glb(R"({"byteLength": 68})", 0xF0000000u);
    const std::string glbTooLong = glb(R"({"byteLength": 4000000000})", 68);
    // Two images of 2900 x 2900 texels: each within a texture's limit, the two beyond it.
    std::string twoLargeImages;
    {
        // One image has 8,410,000 texels and two have 16,820,000, just over the 16,777,216
        // allowed. The first therefore passes and the error names image 1.
        const std::string uri = "data:image/png;base64," + Base64(engine::Texture2D(2900, 2900).EncodeToPng());
        twoLargeImages = TriangleJson(EmbeddedBuffer(), "3", R"(,
  "images": [{"uri": ")" + uri + R"("}, {"uri": ")" + uri + R"("}],
  "textures": [{"source": 0}, {"source": 1}])");
    }
    // Changes the first match of from in the sound triangle model, which leaves one fault per
    // case. A from that is not found makes replace throw, so these texts must follow any edit of
    // TriangleJson.
    auto withView = [](const std::string& from, const std::string& to) {
        std::string json = TriangleJson(EmbeddedBuffer());
        json.replace(json.find(from), from.size(), to);
        return json;
    };
    // Some of the numbers: a 24-byte view at 60 ends at 84, past the buffer's 68. With a stride of
    // 16 the third position covers bytes 32 to 43, past its view's 36. Forty positions would need
    // 480 bytes. 16777217 is one more than 2 to the 24th, and 70000 elements without a view exceed
    // the 65536 that may be zeros.
    const Case cases[] = {
        {"an embedded PNG whose image data declares 3.9 GB", hostileImage,
         "image 0: the PNG image cannot be decoded (its IDAT chunk at byte 33 declares"},
        {"a buffer declaring more than its data", withView(R"({"byteLength": 68,)", R"({"byteLength": 4000000000,)"),
         "Failed to decode 'uri' : data:application/octet-stream;base64,AAAAAAAAAAA... in Buffer"},
        {"a buffer declaring 4 GB and holding nothing", TriangleJson(R"({"byteLength": 4000000000})"), "'uri' is missing"},
        {"a binary buffer declaring more than its chunk", glbTooLong, "`byteLength' = 4000000000, binary size = 68"},
        {"a binary chunk declaring more than the file", glbBeyond, "BIN Chunk data length exceeds the GLB size"},
        {"a view past the end of its buffer",
         withView(R"({"buffer": 0, "byteOffset": 36, "byteLength": 24})",
                  R"({"buffer": 0, "byteOffset": 60, "byteLength": 24})"),
         "TEXCOORD_0 (accessor 1) lies outside its buffer"},
        {"a stride that walks past its view",
         withView(R"({"buffer": 0, "byteOffset": 0, "byteLength": 36})",
                  R"({"buffer": 0, "byteOffset": 0, "byteLength": 36, "byteStride": 16})"),
         "POSITION (accessor 0) reaches past the end of its buffer"},
        {"a stride past the largest", withView(R"({"buffer": 0, "byteOffset": 0, "byteLength": 36})",
                                                R"({"buffer": 0, "byteOffset": 0, "byteLength": 36, "byteStride": 400})"),
         "`byteStride' must be the multiple of 4 : 400"},
        {"a count past the limit", TriangleJson(EmbeddedBuffer(), "16777217"), "POSITION (accessor 0) has too many elements"},
        {"zeros past their limit",
         withView(R"({"bufferView": 0, "componentType": 5126, "count": 3,)", R"({"componentType": 5126, "count": 70000,)"),
         "POSITION (accessor 0) has 70000 elements and no buffer view; at most 65536 may be zeros"},
        {"images larger together than a texture may be", twoLargeImages,
         "image 1: the model's images hold more than 16777216 texels together"},
        {"a negative count", TriangleJson(EmbeddedBuffer(), "-1"), "'count' property is not a positive integer"},
        {"not json", "{ this is not json", "broken.gltf"},
        {"empty", "", "empty"},
        {"version 1", R"({"asset": {"version": "1.0"}})", "version 1.0"},
        {"accessor past its buffer", TriangleJson(EmbeddedBuffer(), "40"), "POSITION"},
        {"index past the vertices", badIndex, "index 7"},
        {"missing mesh", TriangleJson(EmbeddedBuffer(), "3", "", R"([{"name": "Tri", "mesh": 4}])"),
         "mesh 4"},
        {"node cycle", TriangleJson(EmbeddedBuffer(), "3", "", R"([{"name": "A", "children": [0]}])"),
         "node 0"},
    };
    // Every row has to end in a FormatError. A model that loads is noted with ADD_FAILURE, which
    // lets the remaining rows run; an exception of another type leaves the loop and fails the
    // test.
    for (const Case& c : cases) {
        try {
            engine::GltfLoader::Load(Bytes(c.text), "models/broken.gltf");
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const engine::FormatError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the path.
            EXPECT_EQ(what.rfind("models/broken.gltf: ", 0), 0u) << c.name << ": " << what;
            // The bound keeps a message from quoting embedded data in full; the case of the
            // overlong buffer expects its uri cut short with dots.
            EXPECT_LT(what.size(), 400u) << c.name << ": " << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << c.name << ": " << what;
        }
    }
}
