// The OpenGL device drawing into render textures of a real GL 3.3 core context (under Xvfb and
// Mesa in CI): a coloured quad, a scrolled texture, a lit cube and particles, read back pixel by
// pixel. Every test skips itself when no window can be opened. Built with MELODEX_TEST_GLES, the
// same tests run the device's ES flavour in an OpenGL ES 3.0 context.
//
// MELODEX_RENDER_SNAPSHOTS=<folder> writes what the lit-cube test drew there as PNG.
#include "engine/core/Entity.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/particles/Particles.h"
#include "engine/render/Render.h"
#include "engine/render/gl/GlGraphicsDevice.h"

#define GLFW_INCLUDE_NONE
#include "support/GlTestContext.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

class GlDevice : public ::testing::Test {
protected:
    // The context is opened once and shared by the whole suite, while each test makes its own
    // device in it.
    static void SetUpTestSuite() {
#if defined(MELODEX_TEST_GLES)
        GlTestContext::Open(64, 64, "render test", GlTestContext::Api::Es30);
#else
        GlTestContext::Open(64, 64, "render test");
#endif
    }
    static void TearDownTestSuite() {
        GlTestContext::Close();
    }
    // A skip raised in SetUp keeps the test body from running, so the bodies can create devices
    // without checking for a context themselves.
    void SetUp() override {
        if (!GlTestContext::Get())
            GTEST_SKIP() << "no display for an OpenGL context";
    }

    // Draws through the render service of a headless-clocked world on the GL device.
    struct Stage {
        // Has to stay the first member: scene and render are initialised from its world. Members
        // are destroyed in reverse order, so it also outlives target.
        engine::HeadlessDriver driver{0.25f};
        engine::Scene* scene = driver.GetWorld().CreateScene("GL");
        engine::RenderService& render = driver.GetWorld().GetService<engine::RenderService>();
        std::shared_ptr<engine::RenderTexture> target =
            std::make_shared<engine::RenderTexture>(64, 64, "Target");
        engine::Camera* camera = nullptr;

        Stage() {
            render.SetDevice(std::make_unique<engine::GlGraphicsDevice>());
            // The same size as the window opened for the suite, so tests that read the screen can
            // use window pixels as coordinates.
            render.SetScreenSize({64, 64});
            engine::Entity* eye = scene->CreateEntity("Camera");
            eye->GetTransform().localPosition = {0.0f, 0.0f, 4.0f};
            camera = eye->AddComponent<engine::Camera>();
            // The camera is handed a bare pointer; the shared pointer in this Stage keeps the
            // texture alive while frames are drawn.
            camera->SetTargetTexture(target.get());
            camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
            // The target is square, so at distance 4 the view spans 2 * 4 * tan(20°), about 2.91
            // units, both ways. That is roughly 22 pixels a unit for things at the origin.
            camera->SetFieldOfView(40.0f);
        }
        // Returns what the last Step drew, so a test must step again after a change before
        // reading. The check is an EXPECT because ASSERT needs a function returning void; after a
        // failed read the test goes on with the texture as it is.
        std::shared_ptr<engine::Texture2D> Read() {
            auto out = std::make_shared<engine::Texture2D>(64, 64, "Read");
            EXPECT_TRUE(render.ReadPixels(target.get(), {0, 0, 64, 64}, *out, 0, 0));
            return out;
        }
    };
};

engine::Color32 At(const engine::Texture2D& t, int x, int y) {
    return t.GetPixel32(x, y);
}
engine::Color32 At(const std::shared_ptr<engine::Texture2D>& t, int x, int y) {
    return t->GetPixel32(x, y);
}

// Does nothing unless the variable is set. The folder must already exist: a stream that cannot
// open its file drops the write silently, and the test does not fail for it.
void Snapshot(const engine::Texture2D& t, const char* name) {
    const char* folder = std::getenv("MELODEX_RENDER_SNAPSHOTS");
    if (!folder)
        return;
    const std::vector<uint8_t> png = t.EncodeToPng();
    std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

} // namespace

TEST_F(GlDevice, NamesTheContextItDrawsWith) {
    engine::GlGraphicsDevice device;
    std::printf("device: %s\n", std::string(device.GetName()).c_str());
    EXPECT_NE(std::string(device.GetName()).find("OpenGL"), std::string::npos) << device.GetName();
#if defined(MELODEX_TEST_GLES)
    // "OpenGL ES 3" also contains "OpenGL", so the check above passes for both flavours and only
    // this one tells them apart.
    EXPECT_NE(std::string(device.GetName()).find("OpenGL ES 3"), std::string::npos) << device.GetName();
#endif
    EXPECT_FALSE(device.IsHeadless());
}

TEST_F(GlDevice, ColouredQuadLandsWhereItWasDrawn) {
    engine::GlGraphicsDevice device;
    const engine::RenderTargetId target = device.CreateRenderTarget(32, 32, "Quad");
    ASSERT_FALSE(target.IsEmpty());
    device.BeginPass({.target = target,
                      .viewport = {0, 0, 32, 32},
                      .clearColor = true,
                      .color = {0, 0, 1, 1},
                      .clearDepth = true});
    engine::SpriteBatch batch;
    // Lets the rectangles below be given in target pixels, the same coordinates that the checks
    // read back.
    batch.transform = engine::SpriteBatch::PixelTransform({32, 32});
    batch.AddRect({0, 0}, {16, 32}, {0, 0, 1, 1}, {1, 0, 0, 1});
    batch.AddRect({16, 16}, {32, 32}, {0, 0, 1, 1}, {0, 1, 0, 0.5f}); // half-transparent over blue
    device.DrawSprites(batch);
    device.EndPass();
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(device.ReadPixels(target, {0, 0, 32, 32}, pixels));
    // Refers to pixels by reference and finds the address anew at each call, so it also serves the
    // second read below. Each pixel takes four bytes and rows are 32 wide: (20, 4) starts at byte
    // (4 * 32 + 20) * 4 = 592.
    auto at = [&](int x, int y) {
        const uint8_t* p = &pixels[static_cast<std::size_t>((y * 32 + x) * 4)];
        return engine::Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(2, 2), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(at(15, 30), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(at(20, 4), (engine::Color32{0, 0, 255, 255}));
    const engine::Color32 blend = at(28, 28);
    // Half of full green over half of full blue is 127.5 in each channel. The tolerance of 2
    // leaves room for rounding in the blend.
    EXPECT_NEAR(blend.g, 128, 2);
    EXPECT_NEAR(blend.b, 128, 2);
    EXPECT_EQ(blend.r, 0);

    // A clip rectangle keeps the quads inside it.
    device.BeginPass(
        {.target = target, .viewport = {0, 0, 32, 32}, .clearColor = true, .color = {0, 0, 0, 1}});
    batch.Clear();
    batch.AddRect({0, 0}, {32, 32}, {0, 0, 1, 1}, {1, 1, 1, 1});
    // Origin 8 and size 8 cover pixels 8 to 15 both ways. The quad fills the target, so (10, 10)
    // turns white while (20, 10) keeps the black of the clear.
    batch.clip = engine::RectInt{8, 8, 8, 8};
    device.DrawSprites(batch);
    device.EndPass();
    ASSERT_TRUE(device.ReadPixels(target, {0, 0, 32, 32}, pixels));
    EXPECT_EQ(at(10, 10), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(at(20, 10), (engine::Color32{0, 0, 0, 255}));
    device.DestroyRenderTarget(target);
}

TEST_F(GlDevice, MainTextureOffsetScrollsARepeatingTexture) {
    Stage stage;
    // Left half red, right half green, sampled by nearest pixel and tiling.
    auto tile = std::make_shared<engine::Texture2D>(2, 1, "Tile");
    tile->SetPixel(0, 0, {1, 0, 0, 1});
    tile->SetPixel(1, 0, {0, 1, 0, 1});
    tile->SetWrapMode(engine::TextureWrap::Repeat);
    // Linear filtering would mix the two texels between their centres, and the exact red and green
    // expected below would not come out.
    tile->SetFilterMode(engine::TextureFilter::Nearest);
    tile->Apply();
    auto material = std::make_shared<engine::Material>("Scroll");
    material->SetShading(engine::Shading::Unlit);
    material->SetMainTexture(tile.get());
    auto quad = engine::Mesh::CreateQuad(4.0f); // fills the view at this distance
    auto* renderer = stage.scene->CreateEntity("Quad")->AddComponent<engine::MeshRenderer>();
    // The renderer gets bare pointers, so quad and material must stay alive until the last Step of
    // the test.
    renderer->SetMesh(quad.get());
    renderer->SetMaterial(material.get());

    stage.driver.Step();
    auto before = stage.Read();
    EXPECT_EQ(At(before, 16, 32), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(before, 48, 32), (engine::Color32{0, 255, 0, 255}));

    // Repeat drops the two whole tiles and the half that is left swaps the colours: u = 0.3, in
    // the red half, becomes 2.8 and wraps to 0.8, in the green half. With clamping both pixels
    // would be green.
    material->SetTextureOffset(engine::ShaderProperty::MainTex(), {2.5f, 0.0f}); // half a tile, past the edge
    stage.driver.Step();
    auto after = stage.Read();
    EXPECT_EQ(At(after, 16, 32), (engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(after, 48, 32), (engine::Color32{255, 0, 0, 255}));
}

TEST_F(GlDevice, LitCubeIsShadedByTheKeyLightAndStandsOnTheBackground) {
    Stage stage;
    auto cube = engine::Mesh::CreateCube(1.2f);
    // Keeps the material's default shading, and no light is added to the scene, so the shades
    // measured below come from the renderer's own key light and ambient term.
    auto white = std::make_shared<engine::Material>("White");
    engine::Entity* box = stage.scene->CreateEntity("Cube");
    // The right-hand rotation applies first: 25 degrees about x, then 35 about y. This turns
    // several faces towards the camera at different angles to the light. Seen straight on, the
    // cube would show only its front face and there would be no contrast to measure.
    box->GetTransform().localRotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)) *
                                        glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
    auto* renderer = box->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(cube.get());
    renderer->SetMaterial(white.get());
    stage.camera->SetBackgroundColor({0.0f, 0.0f, 0.2f, 1.0f});

    stage.driver.Step();
    auto image = stage.Read();
    Snapshot(*image, "lit-cube");

    // The background's blue of 0.2 is 0.2 * 255 = 51.
    EXPECT_EQ(At(image, 1, 1), (engine::Color32{0, 0, 51, 255})) << "the background around the cube";
    EXPECT_EQ(At(image, 62, 62), (engine::Color32{0, 0, 51, 255}));
    // Every pixel of the cube is lit at least by the ambient term, and the faces differ: the one
    // turned to the key light is brighter than the one turned away.
    int brightest = 0, darkest = 255, covered = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const engine::Color32 c = At(image, x, y);
            // The background has neither red nor green, while a white cube lit at all has both, so
            // this leaves out just the background.
            if (c.r == 0 && c.g == 0)
                continue;
            ++covered;
            brightest = std::max<int>(brightest, c.r);
            darkest = std::min<int>(darkest, c.r);
        }
    // A side of 1.2 units is about 26 pixels, so one face seen straight on covers some 700 of the
    // 4096. The limits of 300 and 2048 catch a cube that is missing or far too large without
    // fixing its exact outline.
    EXPECT_GT(covered, 300);
    EXPECT_LT(covered, 64 * 64 / 2);
    EXPECT_GT(brightest, 170);
    EXPECT_GT(darkest, 60) << "the ambient term";
    EXPECT_GT(brightest - darkest, 50) << "the key light shapes the faces";

    // Unlit, the cube is its plain colour everywhere.
    white->SetShading(engine::Shading::Unlit);
    // The channels round to whole bytes: 0.5 gives 127.5 and reads as 128, 0.25 gives 63.75 and
    // reads as 64.
    white->SetColor({0.5f, 0.25f, 1.0f, 1.0f});
    stage.driver.Step();
    auto flat = stage.Read();
    EXPECT_EQ(At(flat, 32, 32), (engine::Color32{128, 64, 255, 255}));
}

TEST_F(GlDevice, ScreenFramebufferIsClearedAndReadBack) {
    Stage stage;
    stage.camera->SetTargetTexture(nullptr);
    stage.camera->SetBackgroundColor({1.0f, 0.5f, 0.0f, 1.0f});
    // The right half of the screen, columns 32 to 63. A clear that ignored the viewport would
    // paint (10, 10) orange too.
    stage.camera->SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    stage.driver.Step();
    engine::Texture2D screen(64, 64, "Screen");
    ASSERT_TRUE(stage.render.ReadPixels(nullptr, {0, 0, 64, 64}, screen, 0, 0));
    EXPECT_EQ(At(screen, 48, 10), (engine::Color32{255, 128, 0, 255}));
    EXPECT_EQ(At(screen, 10, 10), (engine::Color32{0, 0, 0, 255})) << "outside the camera's viewport";
}

TEST_F(GlDevice, ParticlesAreDrawnAsSpritesInFrontOfTheBackground) {
    Stage stage;
    auto* notes = stage.scene->CreateEntity("Notes")->AddComponent<engine::ParticleSystem>();
    notes->bursts = {{0.0f, 20}};
    notes->startSpeed = {0.0f, 0.0f};
    // 0.8 units is about 18 pixels here, and with no start speed the particles do not fly off, so
    // they cover the centre and stay clear of the corner. Their colour is opaque, so 20
    // overlapping sprites still give plain yellow.
    notes->startSize = {0.8f, 0.8f};
    notes->startLifetime = {5.0f, 5.0f};
    notes->startColor = {1.0f, 1.0f, 0.0f, 1.0f};
    notes->Play();
    stage.driver.Step();
    ASSERT_EQ(notes->GetParticleCount(), 20);
    auto image = stage.Read();
    EXPECT_EQ(At(image, 32, 32), (engine::Color32{255, 255, 0, 255}));
    EXPECT_EQ(At(image, 2, 2), (engine::Color32{0, 0, 0, 255}));
}

// Multisampled, a mesh drawn onto the screen has smooth edges (pixels between its colour and the
// background's), resolved onto the screen by the frame's end; without, every pixel is one or the
// other.
TEST_F(GlDevice, MultisampledScreenSmoothsAMeshesEdges) {
    for (const int samples : {0, 4}) {
        Stage stage;
        // The cast holds because Stage installs a GlGraphicsDevice; with another device there it
        // would be undefined behaviour. The setting comes before Step so that the frame is drawn
        // with it.
        static_cast<engine::GlGraphicsDevice&>(stage.render.GetDevice()).SetScreenMultisampling(samples);
        stage.camera->SetTargetTexture(nullptr);
        stage.camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        auto cube = engine::Mesh::CreateCube(1.2f);
        auto white = std::make_shared<engine::Material>("White");
        white->SetShading(engine::Shading::Unlit);
        engine::Entity* box = stage.scene->CreateEntity("Cube");
        // Turned about the viewing axis, the outline runs slantwise across the pixel grid and cuts
        // through many pixels. Upright edges could fall on pixel borders and leave little to
        // smooth.
        box->GetTransform().localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
        auto* renderer = box->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(cube.get());
        renderer->SetMaterial(white.get());
        stage.driver.Step();
        engine::Texture2D screen(64, 64, "Screen");
        ASSERT_TRUE(stage.render.ReadPixels(nullptr, {0, 0, 64, 64}, screen, 0, 0));
        EXPECT_EQ(At(screen, 32, 32), (engine::Color32{255, 255, 255, 255})) << samples;
        EXPECT_EQ(At(screen, 1, 1), (engine::Color32{0, 0, 0, 255})) << samples;
        // Counts greys. White on black gives one only where a pixel is partly covered: with four
        // samples, one to three of them hit averages to about 64, 128 or 191.
        int between = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (const engine::Color32 c = At(screen, x, y); c.r > 0 && c.r < 255)
                    ++between;
        if (samples == 0)
            EXPECT_EQ(between, 0);
        else
            EXPECT_GT(between, 20) << "the cube's slanted edges";
    }
}
