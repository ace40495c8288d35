// What a frame draws: cameras in depth order, each drawing the enabled renderers of active
// entities, with their materials' colours, textures and texture offsets.
#include "RenderTestWorld.h"

#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::HeadlessGraphicsDevice;
using rendertest::RenderTestWorld;

namespace {

// Lists the passes in the order they were recorded, so one comparison checks their number, names
// and order together. A camera's pass carries the name of its entity.
std::vector<std::string> PassLabels(const HeadlessGraphicsDevice& device) {
    std::vector<std::string> labels;
    for (const auto& p : device.GetPasses())
        labels.push_back(p.label);
    return labels;
}

// Does the same for the draws of one pass, given by its index in the frame.
std::vector<std::string> DrawLabels(const HeadlessGraphicsDevice& device, int pass) {
    std::vector<std::string> labels;
    for (const auto& d : device.GetDrawsOfPass(pass))
        labels.push_back(d.label);
    return labels;
}

} // namespace

TEST(RenderScene, CameraDrawsEveryEnabledRendererWithItsMaterial) {
    RenderTestWorld w;
    // Renderers and materials are handed raw pointers, so the test's shared pointers are what
    // keeps the mesh, materials and texture alive while frames are drawn.
    auto cube = engine::Mesh::CreateCube();
    auto red = std::make_shared<engine::Material>("Red");
    red->SetColor({1, 0, 0, 1});
    auto tile = std::make_shared<engine::Texture2D>(4, 4, "Tile");
    auto textured = std::make_shared<engine::Material>("Textured");
    textured->SetMainTexture(tile.get());
    textured->SetTextureOffset("_MainTex", {0.25f, 0.5f});
    engine::Camera* camera = w.AddCamera("Main");
    camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1.0f});
    w.AddRenderer("A", cube.get(), red.get(), {-1, 0, 0});
    w.AddRenderer("B", cube.get(), textured.get(), {1, 0, 0});

    w.Frame();

    ASSERT_EQ(PassLabels(w.device), std::vector<std::string>{"Main"});
    const auto& pass = w.device.GetPasses()[0];
    EXPECT_TRUE(pass.target.IsEmpty()); // the screen
    // The camera has no viewport of its own, so it covers the test world's whole 64 x 48 screen.
    EXPECT_EQ(pass.viewport, (engine::RectInt{0, 0, 64, 48}));
    EXPECT_TRUE(pass.clearColor);
    EXPECT_EQ(pass.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    const auto draws = w.device.GetDrawsOfPass(0);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].label, "A");
    EXPECT_EQ(draws[0].color, glm::vec4(1, 0, 0, 1));
    // A material without a main texture gives an empty texture id, not an error.
    EXPECT_TRUE(draws[0].texture.IsEmpty());
    // Six faces of two triangles with three indices each.
    EXPECT_EQ(draws[0].indexCount, 36u);
    // glm stores matrices by column, and the fourth column holds the translation.
    EXPECT_EQ(draws[0].model[3], glm::vec4(-1, 0, 0, 1));
    EXPECT_EQ(draws[1].label, "B");
    EXPECT_EQ(draws[1].mesh, draws[0].mesh); // one device copy of the shared mesh
    EXPECT_EQ(w.device.GetTextureLabel(draws[1].texture), "Tile");
    // The scale comes first and the offset second; the scale was not set and stays at 1.
    EXPECT_EQ(draws[1].textureScaleOffset, glm::vec4(1.0f, 1.0f, 0.25f, 0.5f));
    EXPECT_EQ(w.device.GetMeshCount(), 1);
}

TEST(RenderScene, InactiveEntitiesAndDisabledRenderersAreNotDrawn) {
    RenderTestWorld w;
    auto cube = engine::Mesh::CreateCube();
    auto material = std::make_shared<engine::Material>();
    w.AddCamera("Main");
    engine::MeshRenderer* a = w.AddRenderer("A", cube.get(), material.get());
    engine::MeshRenderer* b = w.AddRenderer("B", cube.get(), material.get());
    engine::Entity* parent = w.scene->CreateEntity("Parent");
    engine::MeshRenderer* c = w.AddRenderer("C", cube.get(), material.get());
    // C itself stays active and enabled throughout; only its parent is switched off, which must be
    // enough to hide it.
    c->GetEntity().SetParent(parent);

    parent->SetActive(false);
    b->SetEnabled(false);
    w.Frame();
    EXPECT_EQ(DrawLabels(w.device, 0), std::vector<std::string>{"A"});

    // The order of these two calls sets the order expected below: C comes back before B, although
    // B was added first.
    parent->SetActive(true);
    b->SetEnabled(true);
    a->GetEntity().SetActive(false);
    w.Frame();
    EXPECT_EQ(DrawLabels(w.device, 0), (std::vector<std::string>{"C", "B"})); // in enabling order
}

TEST(RenderScene, CamerasDrawLowerDepthFirstAndEqualDepthsInEnablingOrder) {
    // The depths are given to cameras One, Two and Three in the order they are added; order is the
    // sequence of passes expected. In the last row Two leads with -1, while One and Three tie at 1
    // and keep their enabling order.
    struct Case {
        float first, second, third;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, 0, 0, {"One", "Two", "Three"}},
        {2, 1, 0, {"Three", "Two", "One"}},
        {1, -1, 1, {"Two", "One", "Three"}},
    };
    for (const Case& c : cases) {
        // A new world for each row, so no camera of an earlier row takes part.
        RenderTestWorld w;
        w.AddCamera("One")->SetDepth(c.first);
        w.AddCamera("Two")->SetDepth(c.second);
        w.AddCamera("Three")->SetDepth(c.third);
        w.Frame();
        EXPECT_EQ(PassLabels(w.device), c.order) << c.first << " " << c.second << " " << c.third;
    }
}

TEST(RenderScene, DisabledCameraDrawsNothingAndTheScreenIsStillCleared) {
    RenderTestWorld w;
    engine::Camera* camera = w.AddCamera("Main");
    camera->SetEnabled(false);
    w.Frame();
    // With no enabled camera the frame still records one pass, which clears the screen to opaque
    // black.
    ASSERT_EQ(PassLabels(w.device), std::vector<std::string>{"no camera"});
    EXPECT_TRUE(w.device.GetPasses()[0].clearColor);
    EXPECT_EQ(w.device.GetPasses()[0].color, glm::vec4(0, 0, 0, 1));
}

TEST(RenderScene, CameraWithRenderTextureDrawsIntoItsTarget) {
    RenderTestWorld w;
    auto target = std::make_shared<engine::RenderTexture>(32, 16, "Preview");
    engine::Camera* camera = w.AddCamera("Preview");
    camera->SetTargetTexture(target.get());
    // Depth clears the depth buffer alone and leaves the target's colour, as the two clear checks
    // below confirm.
    camera->SetClearFlags(engine::Camera::ClearFlags::Depth);
    w.Frame();
    // The screen has no camera of its own: it is cleared first.
    ASSERT_EQ(PassLabels(w.device), (std::vector<std::string>{"no camera", "Preview"}));
    const auto& pass = w.device.GetPasses()[1];
    EXPECT_FALSE(pass.target.IsEmpty());
    // The id is asked from the render service, which keeps the device's copy for each render
    // texture.
    EXPECT_EQ(pass.target, w.render.GetRenderTargetId(target.get()));
    EXPECT_EQ(pass.viewport, (engine::RectInt{0, 0, 32, 16}));
    EXPECT_FALSE(pass.clearColor);
    EXPECT_TRUE(pass.clearDepth);
    // The aspect follows the target, 32 / 16, and not the 64 x 48 screen.
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);

    target.reset(); // the texture goes: the camera draws to the screen again, and its copy is freed
    w.Frame();
    // The camera now covers the screen itself, so the extra "no camera" pass is gone.
    ASSERT_EQ(PassLabels(w.device), std::vector<std::string>{"Preview"});
    EXPECT_TRUE(w.device.GetPasses()[0].target.IsEmpty());
    EXPECT_EQ(w.device.GetRenderTargetCount(), 0);
}

TEST(RenderScene, TransparentSurfacesFollowOpaqueOnesFarthestFirst) {
    RenderTestWorld w;
    auto quad = engine::Mesh::CreateQuad();
    auto opaque = std::make_shared<engine::Material>();
    auto glass = std::make_shared<engine::Material>();
    glass->SetBlendMode(engine::BlendMode::Alpha);
    // Looking down -z from z = 10, the glass surfaces are 5 and 15 away. The nearer one is added
    // first and the opaque wall last, so the order of adding cannot produce the expected result.
    w.AddCamera("Main", {0, 0, 10});
    w.AddRenderer("NearGlass", quad.get(), glass.get(), {0, 0, 5});
    w.AddRenderer("FarGlass", quad.get(), glass.get(), {0, 0, -5});
    w.AddRenderer("Wall", quad.get(), opaque.get(), {0, 0, -8});
    w.Frame();
    EXPECT_EQ(DrawLabels(w.device, 0), (std::vector<std::string>{"Wall", "FarGlass", "NearGlass"}));
}

// More surfaces than a sort does by insertion alone: equal distances keep their enabling order,
// and one at a place that is not a number is still drawn (as the nearest, last) without upsetting
// the sort.
TEST(RenderScene, TransparentSurfacesAtEqualDistancesKeepTheirEnablingOrder) {
    RenderTestWorld w;
    auto quad = engine::Mesh::CreateQuad();
    auto glass = std::make_shared<engine::Material>();
    glass->SetBlendMode(engine::BlendMode::Alpha);
    w.AddCamera("Main", {0, 0, 10});
    std::vector<std::string> expected;
    // All of these lie 12 in front of the camera, but their x runs through 0, 1 and 2. They are
    // expected in the order of their numbers, so distance has to be measured along the view
    // direction: straight-line distances would differ and regroup them.
    for (int i = 0; i < 24; ++i) {
        const std::string name = "Glass" + std::to_string(i);
        // The surface without a usable position goes in between Glass6 and Glass7, so the sort
        // meets it in the middle of its input.
        if (i == 7)
            w.AddRenderer("Lost", quad.get(), glass.get(), {std::nanf(""), 0, 0});
        w.AddRenderer(name, quad.get(), glass.get(), {static_cast<float>(i % 3), 0, -2});
        expected.push_back(name);
    }
    w.AddRenderer("Far", quad.get(), glass.get(), {0, 0, -6});
    // Far is enabled last but is 16 away against 12 for the others, so it is drawn first.
    expected.insert(expected.begin(), "Far");
    expected.push_back("Lost");
    w.Frame();
    EXPECT_EQ(DrawLabels(w.device, 0), expected);
}

TEST(RenderScene, ChangedMeshIsUploadedAgainAndAGoneMeshIsFreed) {
    RenderTestWorld w;
    auto mesh = std::make_shared<engine::Mesh>("Tri");
    mesh->SetData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2});
    auto material = std::make_shared<engine::Material>();
    w.AddCamera("Main");
    w.AddRenderer("Tri", mesh.get(), material.get());
    w.Frame();
    ASSERT_EQ(w.device.GetDraws().size(), 1u);
    EXPECT_EQ(w.device.GetMeshVertexCount(w.device.GetDraws()[0].mesh), 3);

    // The Mesh object stays the same and only its data changes, so the device copy has to follow
    // the contents and not just the address.
    mesh->SetData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {}, {}, {0, 1, 2, 2, 1, 3});
    w.Frame();
    ASSERT_EQ(w.device.GetDraws().size(), 1u);
    // The mesh id is read again from the new draw, so the test does not depend on whether the
    // upload kept the old id.
    EXPECT_EQ(w.device.GetMeshVertexCount(w.device.GetDraws()[0].mesh), 4);
    EXPECT_EQ(w.device.GetDraws()[0].indexCount, 6u);
    // Still one device mesh: the copy with three vertices must not be left behind.
    EXPECT_EQ(w.device.GetMeshCount(), 1);

    // The renderer stays in the scene, but its mesh is gone. The next frame must skip it and free
    // the device copy.
    mesh.reset();
    w.Frame();
    EXPECT_TRUE(w.device.GetDraws().empty());
    EXPECT_EQ(w.device.GetMeshCount(), 0);
}

TEST(RenderScene, SubMeshesTakeTheirOwnMaterialsAndTheLastOneServesTheRest) {
    RenderTestWorld w;
    auto mesh = std::make_shared<engine::Mesh>("Two");
    mesh->SetData({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2, 0, 2, 1, 0, 1, 2});
    // Each pair is a first index and an index count, which together cover all nine indices.
    mesh->SetSubMeshes({{0, 3}, {3, 3}, {6, 3}});
    auto red = std::make_shared<engine::Material>();
    red->SetColor({1, 0, 0, 1});
    auto blue = std::make_shared<engine::Material>();
    blue->SetColor({0, 0, 1, 1});
    w.AddCamera("Main");
    engine::MeshRenderer* r = w.AddRenderer("Two", mesh.get(), red.get());
    // Two materials for three submeshes: the third has none of its own and takes the last, blue.
    r->SetMaterials({red.get(), blue.get()});
    w.Frame();
    const auto draws = w.device.GetDraws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(draws[1].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(draws[2].color, glm::vec4(0, 0, 1, 1));
    // The submeshes share one index buffer, and a draw picks out its part by the first index.
    EXPECT_EQ(draws[1].firstIndex, 3u);
}

TEST(RenderScene, OverlaysDrawOverTheScreenAfterTheCameras) {
    // Draws one 10 x 10 rectangle in pixel coordinates. It is declared before the world and so
    // outlives it, as the render service is given only its address.
    struct Banner : engine::RenderOverlay {
        void DrawOverlay(engine::RenderService&, engine::GraphicsDevice& device) override {
            engine::SpriteBatch batch;
            batch.transform = engine::SpriteBatch::PixelTransform(device.GetScreenSize());
            batch.AddRect({0, 0}, {10, 10}, {0, 0, 1, 1}, {1, 1, 0, 1});
            device.DrawSprites(batch);
        }
    } banner;
    RenderTestWorld w;
    w.AddCamera("Main");
    w.render.AddOverlay(&banner);
    w.Frame();
    ASSERT_EQ(PassLabels(w.device), (std::vector<std::string>{"Main", "overlays"}));
    // Clearing the colour here would wipe out what the camera has just drawn.
    EXPECT_FALSE(w.device.GetPasses()[1].clearColor);
    ASSERT_EQ(w.device.GetDrawsOfPass(1).size(), 1u);
    EXPECT_EQ(w.device.GetDrawsOfPass(1)[0].kind, HeadlessGraphicsDevice::DrawKind::Sprites);
    // Without an overlay the "overlays" pass itself must go, not just its draws.
    w.render.RemoveOverlay(&banner);
    w.Frame();
    EXPECT_EQ(PassLabels(w.device), std::vector<std::string>{"Main"});
}

// A backdrop (the UI's canvases behind the scene) comes first, on a cleared screen; a camera that
// keeps the colour draws over it; the rest of the overlay last.
TEST(RenderScene, AnOverlaysBackdropIsDrawnBeforeTheCameras) {
    // Counts its calls, so the test can tell a pass that was recorded from a drawing method that
    // was really called. The flag behind is what HasUnderlay answers, and the test changes it
    // between frames.
    struct Backdrop : engine::RenderOverlay {
        bool behind = true;
        int underlays = 0, overlays = 0;
        void DrawOverlay(engine::RenderService&, engine::GraphicsDevice&) override { ++overlays; }
        bool HasUnderlay() const override { return behind; }
        void DrawUnderlay(engine::RenderService&, engine::GraphicsDevice&) override { ++underlays; }
    } backdrop;
    RenderTestWorld w;
    // With Depth the camera keeps the colour already on the screen. A camera clearing the colour
    // would paint over the backdrop.
    w.AddCamera("Stage")->SetClearFlags(engine::Camera::ClearFlags::Depth);
    w.render.AddOverlay(&backdrop);
    w.Frame();
    ASSERT_EQ(PassLabels(w.device), (std::vector<std::string>{"underlays", "Stage", "overlays"}));
    // The screen's first pass does the clearing, and the camera's pass after it must not clear
    // again.
    EXPECT_TRUE(w.device.GetPasses()[0].clearColor);
    EXPECT_FALSE(w.device.GetPasses()[1].clearColor);
    EXPECT_EQ(backdrop.underlays, 1);
    EXPECT_EQ(backdrop.overlays, 1);
    backdrop.behind = false;
    w.Frame();
    EXPECT_EQ(PassLabels(w.device), (std::vector<std::string>{"Stage", "overlays"}));
    // The count stays at 1, since DrawUnderlay must not be called in a frame where HasUnderlay
    // says no.
    EXPECT_EQ(backdrop.underlays, 1);
    w.render.RemoveOverlay(&backdrop);
}

// Multisampling is asked for by the screen's passes up to the overlays, only in a frame that has
// meshes to draw there and clears the whole screen first.
TEST(RenderScene, ScreenPassesAskForMultisamplingWhenMeshesAreDrawnOnAClearedScreen) {
    // Its drawing methods do nothing: only the passes matter here, and behind decides whether
    // there is an underlay pass.
    struct Backdrop : engine::RenderOverlay {
        bool behind = true;
        void DrawOverlay(engine::RenderService&, engine::GraphicsDevice&) override {}
        bool HasUnderlay() const override { return behind; }
        void DrawUnderlay(engine::RenderService&, engine::GraphicsDevice&) override {}
    };
    // One frame setup: whether there is a mesh and an underlay, how the camera clears and whether
    // it covers the screen. The last member holds the flag expected of each pass in turn, the
    // overlays' pass being the last.
    struct Case {
        const char* what;
        bool mesh, underlay;
        engine::Camera::ClearFlags clear;
        bool wholeViewport;
        std::vector<bool> multisampled; // by pass
    };
    using Clear = engine::Camera::ClearFlags;
    // A row with an underlay has three passes, the others two. The first row asks for
    // multisampling because the underlay pass clears the screen; the fourth has neither an
    // underlay nor a colour clear, so the old picture would remain. In the last row the camera
    // clears only half of the screen, which does not count either.
    const Case cases[] = {
        {"meshes over a backdrop", true, true, Clear::Depth, true, {true, true, false}},
        {"sprites alone", false, true, Clear::Depth, true, {false, false, false}},
        {"meshes, the camera clearing", true, false, Clear::SolidColor, true, {true, false}},
        {"meshes on last frame's screen", true, false, Clear::Depth, true, {false, false}},
        {"meshes, the camera clearing part", true, false, Clear::SolidColor, false, {false, false}},
    };
    auto cube = engine::Mesh::CreateCube();
    auto white = std::make_shared<engine::Material>("White");
    for (const Case& c : cases) {
        Backdrop backdrop;
        backdrop.behind = c.underlay;
        RenderTestWorld w;
        engine::Camera* camera = w.AddCamera("Stage");
        camera->SetClearFlags(c.clear);
        // The left half of the screen, 32 of its 64 pixels in width.
        if (!c.wholeViewport)
            camera->SetViewportRect({0.0f, 0.0f, 0.5f, 1.0f});
        if (c.mesh)
            w.AddRenderer("Cube", cube.get(), white.get());
        w.render.AddOverlay(&backdrop);
        w.Frame();
        std::vector<bool> multisampled;
        for (const auto& pass : w.device.GetPasses())
            multisampled.push_back(pass.multisample);
        // Comparing the whole list also checks the number of passes.
        EXPECT_EQ(multisampled, c.multisampled) << c.what;
        w.render.RemoveOverlay(&backdrop);
    }
}

TEST(RenderScene, ACameraDrawingIntoATextureDoesNotAskForMultisampling) {
    RenderTestWorld w;
    auto target = std::make_shared<engine::RenderTexture>(32, 16, "Preview");
    auto cube = engine::Mesh::CreateCube();
    auto white = std::make_shared<engine::Material>("White");
    // Both cameras see the same cube, so the passes differ in where they draw. The preview is
    // added first and, at equal depth, drawn first.
    w.AddCamera("Preview")->SetTargetTexture(target.get());
    w.AddCamera("Main");
    w.AddRenderer("Cube", cube.get(), white.get());
    w.Frame();
    ASSERT_EQ(PassLabels(w.device), (std::vector<std::string>{"Preview", "Main"}));
    EXPECT_FALSE(w.device.GetPasses()[0].multisample);
    EXPECT_TRUE(w.device.GetPasses()[1].multisample);
}

TEST(RenderScene, ScreenPointThroughTheCentreLooksStraightAhead) {
    RenderTestWorld w;
    engine::Camera* camera = w.AddCamera("Main", {1, 2, 3});
    // The centre of the 64 x 48 screen, where the ray must run along the camera's own direction,
    // -z.
    const engine::Ray ray = camera->ScreenPointToRay({32.0f, 24.0f});
    EXPECT_NEAR(ray.direction.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ray.direction.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ray.direction.z, -1.0f, 1e-5f);
    // The ray starts on the near plane and not at the camera, so its origin lies that much further
    // along -z.
    EXPECT_NEAR(ray.origin.z, 3.0f - camera->GetNearClipPlane(), 1e-4f);
    // And back: a point ahead lands where the ray came from.
    const glm::vec3 p = camera->WorldToScreenPoint(ray.GetPoint(10.0f));
    EXPECT_NEAR(p.x, 32.0f, 1e-3f);
    EXPECT_NEAR(p.y, 24.0f, 1e-3f);
    // The centre would look right even with an axis mirrored. A corner taken to a ray and back
    // again shows that both directions use the same layout.
    const glm::vec3 corner =
        camera->WorldToScreenPoint(camera->ScreenPointToRay({0.0f, 48.0f}).GetPoint(4.0f));
    EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 48.0f, 1e-3f);
}

TEST(RenderScene, MainCameraIsTheFirstEnabledOneMarkedMain) {
    RenderTestWorld w;
    // Without any camera the answer is null, not an error.
    EXPECT_EQ(engine::Camera::GetMain(w.world), nullptr);
    engine::Camera* side = w.AddCamera("Side");
    engine::Camera* main = w.AddCamera("Main");
    main->SetMainCamera(true);
    EXPECT_EQ(engine::Camera::GetMain(w.world), main);
    // Side is enabled all along but not marked yet, so it must not step in when the marked camera
    // is switched off.
    main->SetEnabled(false);
    EXPECT_EQ(engine::Camera::GetMain(w.world), nullptr);
    side->SetMainCamera(true);
    EXPECT_EQ(engine::Camera::GetMain(w.world), side);
}

TEST(RenderScene, HeadlessDeviceKeepsOnlyTheLastFramesRecordsHoweverLongItRuns) {
    RenderTestWorld w;
    auto cube = engine::Mesh::CreateCube();
    auto material = std::make_shared<engine::Material>("Plain");
    w.AddCamera("Main");
    w.AddRenderer("A", cube.get(), material.get());
    engine::SpriteBatch batch;
    batch.AddRect({0, 0}, {4, 4}, {0, 0, 1, 1}, {1, 1, 1, 1});

    // Records that added up would leave 200 passes here instead of one.
    w.driver.StepFrames(200); // no ClearRecords between frames
    ASSERT_EQ(PassLabels(w.device), std::vector<std::string>{"Main"});
    ASSERT_EQ(w.device.GetDraws().size(), 1u);
    EXPECT_EQ(w.device.GetDraws()[0].label, "A");
    EXPECT_EQ(w.device.GetDraws()[0].pass, 0);

    // Outside a frame (a capture, a tool) records add up until the next frame begins.
    w.device.BeginPass({.viewport = {0, 0, 8, 8}, .label = "extra"});
    w.device.DrawSprites(batch);
    w.device.EndPass();
    ASSERT_EQ(PassLabels(w.device), (std::vector<std::string>{"Main", "extra"}));
    ASSERT_EQ(w.device.GetDraws().size(), 2u);
    // The pass index counts on from the frame's own pass, which was 0.
    EXPECT_EQ(w.device.GetDraws()[1].pass, 1);
    // One rectangle is stored as four vertices, which the record keeps for tests to read.
    EXPECT_EQ(w.device.GetDraws()[1].vertices.size(), 4u);
    EXPECT_TRUE(w.device.GetDraws()[1].label.empty());

    // Beginning a frame drops both earlier draws, so only the one made below is left.
    w.device.BeginFrame();
    w.device.BeginPass({.viewport = {0, 0, 8, 8}, .label = "sprites"});
    w.device.DrawSprites(batch);
    w.device.EndPass();
    ASSERT_EQ(w.device.GetDraws().size(), 1u);
    EXPECT_EQ(w.device.GetDraws()[0].quadCount, 1);

    // A record reused by a later frame keeps nothing of the draw it held before.
    const glm::vec3 positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const uint32_t indices[] = {0, 1, 2};
    // The mesh is created on the device directly, with no scene or render service in between.
    const engine::MeshId mesh = w.device.CreateMesh({.positions = positions, .indices = indices});
    w.device.BeginFrame();
    w.device.BeginPass({.viewport = {0, 0, 8, 8}, .label = "mesh"});
    w.device.DrawMesh({.mesh = mesh, .indexCount = 3});
    w.device.EndPass();
    ASSERT_EQ(w.device.GetDraws().size(), 1u);
    EXPECT_EQ(w.device.GetDraws()[0].kind, HeadlessGraphicsDevice::DrawKind::Mesh);
    // The first record of the frame before held a sprite draw with one quad and four vertices;
    // none of that may show in this mesh draw.
    EXPECT_EQ(w.device.GetDraws()[0].quadCount, 0);
    EXPECT_TRUE(w.device.GetDraws()[0].vertices.empty());
    EXPECT_TRUE(w.device.GetDraws()[0].label.empty());
}

TEST(RenderScene, HeadlessClearsShowInOrderWhenThePixelsAreRead) {
    // Uses the device alone, without a world, so the only clears are those given here.
    engine::HeadlessGraphicsDevice device;
    const engine::RenderTargetId target = device.CreateRenderTarget(4, 2);
    // Reads a single pixel. The bytes become ints so that a failed comparison prints numbers and
    // not characters.
    auto pixelAt = [&](int x, int y) {
        std::vector<uint8_t> out;
        EXPECT_TRUE(device.ReadPixels(target, {x, y, 1, 1}, out));
        return std::vector<int>(out.begin(), out.end());
    };
    device.BeginPass({.target = target, .viewport = {0, 0, 4, 2}, .clearColor = true, .color = {1, 0, 0, 1}});
    // This viewport starts at x = 2 and is 9 wide, so on a target 4 wide just columns 2 and 3 of
    // row 0 turn blue. The pixel at (3, 1) stays red.
    device.BeginPass({.target = target, .viewport = {2, 0, 9, 1}, .clearColor = true, .color = {0, 0, 1, 1}});
    device.EndPass();
    EXPECT_EQ(pixelAt(0, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(3, 0), (std::vector<int>{0, 0, 255, 255})); // the later clear, clipped to the target
    EXPECT_EQ(pixelAt(3, 1), (std::vector<int>{255, 0, 0, 255}));
    const auto* texture = device.GetTexturePixels(device.GetRenderTargetTexture(target));
    ASSERT_NE(texture, nullptr);
    // The blue byte of pixel (2, 0): two pixels of four bytes, then two more.
    EXPECT_EQ((*texture)[2 * 4 + 2], 255); // the colour texture shows the same

    // Frames of clears that nobody reads; then the last one shows.
    for (int i = 0; i < 100; ++i)
        device.BeginPass(
            {.target = target, .viewport = {0, 0, 4, 2}, .clearColor = true, .color = {0, 1, 0, 1}});
    // Covers only row 1, so row 0 must still show the green of the clears before it.
    device.BeginPass({.target = target, .viewport = {0, 1, 4, 1}, .clearColor = true, .color = {1, 1, 1, 1}});
    EXPECT_EQ(pixelAt(3, 0), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(3, 1), (std::vector<int>{255, 255, 255, 255}));
}
