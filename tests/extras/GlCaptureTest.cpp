// The transparent capture on a real OpenGL 3.3 device (Mesa under Xvfb in CI): an opaque cube in
// front of the camera's background reads back with alpha 1 and its own colour, and the
// background with alpha 0. Every test skips itself when no window can be opened.
#if MELODEX_TEST_GL
#include "engine/core/Entity.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "engine/render/gl/GlGraphicsDevice.h"
#include "src/extras/zzTransparencyCapture.h"

#define GLFW_INCLUDE_NONE
#include "support/GlTestContext.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// The context belongs to the whole suite: it opens before the first test and closes after the
// last, so a test must drop what it made on the device before it ends.
class GlCapture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GlTestContext::Open(96, 64, "capture test"); }
    static void TearDownTestSuite() { GlTestContext::Close(); }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies use the window without
        // checking it again.
        if (!GlTestContext::Get())
            GTEST_SKIP() << "no display for an OpenGL context";
    }
};

TEST_F(GlCapture, TheCubeIsOpaqueAndTheBackgroundTransparent) {
    engine::HeadlessDriver driver;
    auto& render = driver.GetWorld().GetService<engine::RenderService>();
    render.SetDevice(engine::GlGraphicsDevice::CreateForCurrentContext());
    int width = 0, height = 0;
    // The framebuffer can differ from the 96 by 64 asked for, on a scaled display for instance, so
    // the screen and the expected picture size both follow what is read here.
    glfwGetFramebufferSize(GlTestContext::Get(), &width, &height);
    ASSERT_GT(width, 0);
    render.SetScreenSize({width, height});

    engine::Scene* scene = driver.GetWorld().CreateScene("Stage");
    engine::Entity* eye = scene->CreateEntity("Main Camera");
    eye->GetTransform().localPosition = {0.0f, 0.0f, 4.0f};
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);
    camera->SetFieldOfView(40.0f);
    camera->SetBackgroundColor({0.19f, 0.30f, 0.47f, 1.0f});
    auto cube = engine::Mesh::CreateCube();
    auto material = std::make_shared<engine::Material>("Brass");
    // Unlit, so the pixel read back is the material's own colour: 0.8, 0.6 and 0.2 times 255 give
    // the 204, 153 and 51 expected below.
    material->SetShading(engine::Shading::Unlit);
    material->SetColor({0.8f, 0.6f, 0.2f, 1.0f});
    auto* renderer = scene->CreateEntity("Horn")->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(cube.get());
    renderer->SetMaterial(material.get());
    driver.Step();

    auto shot = zzTransparencyCapture::captureScreenshot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetWidth(), width);
    EXPECT_EQ(shot->GetHeight(), height);
    // Optional output for looking at the result. The folder must already exist, since the stream
    // creates none, and a failed write does not fail the test.
    if (const char* folder = std::getenv("MELODEX_RENDER_SNAPSHOTS")) {
        const auto png = shot->EncodeToPng();
        std::ofstream(std::string(folder) + "/capture.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    const engine::Color32 centre = shot->GetPixel32(width / 2, height / 2);
    EXPECT_EQ(centre.a, 255);
    EXPECT_NEAR(centre.r, 204, 2);
    EXPECT_NEAR(centre.g, 153, 2);
    EXPECT_NEAR(centre.b, 51, 2);
    EXPECT_EQ(shot->GetPixel32(1, 1), (engine::Color32{0, 0, 0, 0}));
    EXPECT_EQ(shot->GetPixel32(width - 2, height - 2), (engine::Color32{0, 0, 0, 0}));
    // The capture renders over backgrounds of its own, so the camera must have its colour back
    // afterwards.
    EXPECT_EQ(camera->GetBackgroundColor(), glm::vec4(0.19f, 0.30f, 0.47f, 1.0f));
    driver.GetWorld().DestroyScene(scene);
    driver.Step();
    render.SetDevice(nullptr); // the GL copies go while the context is current
}

} // namespace
#endif
