// Device ids, meshes and materials: stale ids find nothing, a second destroy is harmless, bad
// mesh data is refused whole, and material properties by id and by name are the same.
#include "engine/core/Errors.h"
#include "engine/render/HeadlessGraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ResourceSlots.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture2D.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

// A value carries a slot index and a generation. Reusing a slot keeps the index and changes the
// generation, so an old value can be told from the new one.
TEST(ResourceSlots, ReleasedValueIsStaleAndItsSlotComesBackWithANewGeneration) {
    engine::ResourceSlots slots;
    const uint32_t a = slots.Allocate();
    EXPECT_NE(a, 0u);
    EXPECT_TRUE(slots.IsLive(a));
    EXPECT_TRUE(slots.Release(a));
    EXPECT_FALSE(slots.IsLive(a));
    EXPECT_FALSE(slots.Release(a)) << "a second release does nothing";
    const uint32_t b = slots.Allocate();
    EXPECT_EQ(engine::ResourceSlots::IndexOf(b), engine::ResourceSlots::IndexOf(a));
    EXPECT_NE(b, a);
    EXPECT_FALSE(slots.IsLive(a));
    // Zero is never live, which lets it stand for "no resource".
    EXPECT_FALSE(slots.IsLive(0));
    // Only b counts: the refused second release must not lower the count again.
    EXPECT_EQ(slots.LiveCount(), 1);
}

TEST(HeadlessGraphicsDevice, StaleIdsAreIgnoredAndDestroyingTwiceIsHarmless) {
    engine::HeadlessGraphicsDevice device;
    const uint8_t red[4] = {255, 0, 0, 255};
    const engine::TextureId t = device.CreateTexture({.width = 1, .height = 1, .pixels = red});
    device.DestroyTexture(t);
    // Were the second destroy to free the slot again, the slot could later be handed out twice.
    device.DestroyTexture(t);
    // Created without pixels, so it starts as zeros. Had the stale update below got through, its
    // first byte would be 255.
    const engine::TextureId reused = device.CreateTexture({.width = 1, .height = 1});
    device.UpdateTexture(t, red); // stale: must not reach the new texture in the same slot
    EXPECT_EQ((*device.GetTexturePixels(reused))[0], 0);
    EXPECT_EQ(device.GetTextureSize(t), glm::ivec2(0));
    EXPECT_EQ(device.GetTextureCount(), 1);
    // A size of zero makes no texture; the caller gets an empty id back.
    EXPECT_TRUE(device.CreateTexture({.width = 0, .height = 4}).IsEmpty());

    const engine::RenderTargetId rt = device.CreateRenderTarget(4, 4);
    // The colour texture belongs to the render target and is not destroyed by the test itself.
    const engine::TextureId color = device.GetRenderTargetTexture(rt);
    device.DestroyRenderTarget(rt);
    device.DestroyRenderTarget(rt);
    EXPECT_EQ(device.GetTexturePixels(color), nullptr) << "the colour texture goes with its target";
    device.BeginPass({.target = rt, .viewport = {0, 0, 4, 4}, .clearColor = true});
    EXPECT_FALSE(device.IsInPass()) << "a pass on a stale target is dropped";
    // The vector starts with contents so that the test can see a failed read empty it, leaving no
    // old pixels to be mistaken for a result.
    std::vector<uint8_t> out{1, 2, 3};
    EXPECT_FALSE(device.ReadPixels(rt, {0, 0, 4, 4}, out));
    EXPECT_TRUE(out.empty());
}

TEST(Mesh, BadDataIsRefusedAndTheMeshKeepsWhatItHad) {
    // The fields are the arguments of SetData in order, and `mentions` is the part of the message
    // that names the fault.
    struct Case {
        const char* name;
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec2> uvs;
        std::vector<uint32_t> indices;
        const char* mentions;
    };
    const std::vector<glm::vec3> tri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const Case cases[] = {
        {"index past the end", tri, {}, {}, {0, 1, 3}, "index 3"},
        {"not whole triangles", tri, {}, {}, {0, 1}, "not whole triangles"},
        {"normals short", tri, {{0, 0, 1}}, {}, {0, 1, 2}, "1 normals"},
        {"uvs long", tri, {}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {0, 1, 2}, "4 uvs"},
        {"not finite", {{0, 0, 0}, {1, 0, 0}, {0, std::nanf(""), 0}}, {}, {}, {0, 1, 2}, "finite"},
    };
    for (const Case& c : cases) {
        // Every case starts from a new mesh that already holds a good triangle, so there is
        // something to lose when the bad data is refused.
        engine::Mesh mesh("Horn");
        mesh.SetData(tri, {}, {}, {0, 1, 2});
        const uint64_t version = mesh.GetVersion();
        try {
            mesh.SetData(c.positions, c.normals, c.uvs, c.indices);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const engine::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find("Horn"), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.name << ": " << e.what();
        }
        // Most of the bad lists also have three indices, so the size alone would not reveal a
        // replaced mesh. The unchanged version does.
        EXPECT_EQ(mesh.GetIndices().size(), 3u) << c.name;
        EXPECT_EQ(mesh.GetVersion(), version) << c.name;
    }
    engine::Mesh mesh("Horn");
    mesh.SetData(tri, {}, {}, {0, 1, 2});
    // Submesh ranges are held against the mesh's three indices: 6 runs past them, and {1, 2} does
    // not cover a whole triangle.
    EXPECT_THROW(mesh.SetSubMeshes({{0, 6}}), engine::ArgumentError);
    EXPECT_THROW(mesh.SetSubMeshes({{1, 2}}), engine::ArgumentError);
}

TEST(Mesh, CubeHasOutwardFacesAndBounds) {
    auto cube = engine::Mesh::CreateCube(2.0f);
    // Six faces of four corners make 24. Corners are not shared between faces because each face
    // needs its own normal.
    EXPECT_EQ(cube->GetPositions().size(), 24u);
    EXPECT_EQ(cube->GetBoundsMin(), glm::vec3(-1.0f));
    EXPECT_EQ(cube->GetBoundsMax(), glm::vec3(1.0f));
    const auto& p = cube->GetPositions();
    const auto& n = cube->GetNormals();
    const auto& i = cube->GetIndices();
    for (std::size_t t = 0; t < i.size(); t += 3) {
        // Counter-clockwise seen from outside: the winding's normal agrees with the stored one.
        const glm::vec3 winding = glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]);
        EXPECT_GT(glm::dot(winding, n[i[t]]), 0.0f) << "triangle " << t / 3;
        // This works because the cube is centred on the origin, so a corner's position also points
        // outward.
        EXPECT_GT(glm::dot(p[i[t]], n[i[t]]), 0.0f) << "faces away from the centre";
    }
}

TEST(Material, TextureSettingsByIdAndByNameAreTheSame) {
    engine::Material m("Background");
    // The same name has to give the same id each time, which is what lets callers keep the id and
    // skip the name.
    const int mainTex = engine::ShaderProperty::ToId("_MainTex");
    EXPECT_EQ(mainTex, engine::ShaderProperty::MainTex());
    EXPECT_EQ(engine::ShaderProperty::ToId("_MainTex"), mainTex);
    EXPECT_NE(engine::ShaderProperty::ToId("_DetailTex"), mainTex);
    EXPECT_EQ(engine::ShaderProperty::NameOf(mainTex), "_MainTex");
    EXPECT_EQ(engine::ShaderProperty::NameOf(0), "");

    // A property that was never set reads as offset 0 and scale 1, which leaves the uvs unchanged.
    EXPECT_EQ(m.GetTextureOffset(mainTex), glm::vec2(0.0f)) << "unknown: no offset";
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f));
    m.SetTextureOffset(mainTex, {2.5f, 0.0f});
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(2.5f, 0.0f));
    m.SetTextureScale("_MainTex", {3.0f, 2.0f});
    // The four numbers are packed with the scale in x and y and the offset in z and w.
    EXPECT_EQ(m.GetMainTextureScaleOffset(), glm::vec4(3.0f, 2.0f, 2.5f, 0.0f));
    EXPECT_EQ(m.GetTextureOffset("_DetailTex"), glm::vec2(0.0f)) << "properties are separate";

    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    m.SetMainTexture(texture.get());
    EXPECT_EQ(m.GetTexture("_MainTex"), texture.get());
    // The material does not keep the texture alive. Dropping the last shared_ptr destroys it, and
    // the material has to notice that instead of returning a dangling pointer.
    texture.reset();
    EXPECT_EQ(m.GetMainTexture(), nullptr) << "a texture that is gone reads as none";
    EXPECT_EQ(m.GetTextureOffset(mainTex), glm::vec2(2.5f, 0.0f)) << "its offset stays";
}
