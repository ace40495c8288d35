// Frames that would draw the picture already on the screen do not reach the device, once the
// render service is told to leave them out; whatever changes what the screen shows draws again.
#include "RenderTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using rendertest::RenderTestWorld;

namespace {

// A camera looking at a textured cube: the still scene every case starts from.
struct StillScene : RenderTestWorld {
    std::shared_ptr<engine::Mesh> cube = engine::Mesh::CreateCube();
    std::shared_ptr<engine::Texture2D> tile = std::make_shared<engine::Texture2D>(4, 4, "Tile");
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Tiled");
    engine::Camera* camera = AddCamera("Main");
    engine::MeshRenderer* renderer = nullptr;

    StillScene() {
        material->SetMainTexture(tile.get());
        renderer = AddRenderer("Cube", cube.get(), material.get());
        render.SetSkipUnchangedFrames(true);
    }
    // Frames until one is left out: the scene has settled.
    void Settle() {
        for (int i = 0; i < 4 && (i == 0 || render.IsFrameDrawn()); ++i)
            driver.Step();
        ASSERT_FALSE(render.IsFrameDrawn()) << "the still scene kept drawing";
    }
};

} // namespace

TEST(UnchangedFrames, AStillSceneAsksTheDeviceForNoFrameAfterTheFirst) {
    StillScene s;
    s.driver.Step();
    EXPECT_TRUE(s.render.IsFrameDrawn());
    const int begun = s.device.GetFramesBegun();
    ASSERT_EQ(s.device.GetDraws().size(), 1u);

    for (int i = 0; i < 10; ++i)
        s.driver.Step();

    EXPECT_FALSE(s.render.IsFrameDrawn());
    EXPECT_EQ(s.device.GetFramesBegun(), begun); // not a pass, not a draw
    EXPECT_EQ(s.render.GetFramesLeftOut(), 10);
    EXPECT_EQ(s.device.GetDraws().size(), 1u); // the device still holds the frame it drew
}

TEST(UnchangedFrames, EverythingThatChangesThePictureDrawsOneFrame) {
    const std::vector<std::pair<std::string, std::function<void(StillScene&)>>> changes = {
        {"the model moved", [](StillScene& s) { s.renderer->GetTransform().localPosition.x += 0.01f; }},
        {"the camera turned", [](StillScene& s) { s.camera->GetTransform().localPosition.y = 0.5f; }},
        {"a material's colour", [](StillScene& s) { s.material->SetColor({1, 0, 0, 1}); }},
        {"a texture's offset", [](StillScene& s) { s.material->SetTextureOffset("_MainTex", {0.5f, 0}); }},
        {"a texture's pixels",
         [](StillScene& s) {
             s.tile->SetPixel(1, 1, {1, 0, 0, 1});
             s.tile->Apply();
         }},
        {"the screen's size", [](StillScene& s) { s.render.SetScreenSize({65, 48}); }},
        {"the background colour", [](StillScene& s) { s.camera->SetBackgroundColor({0, 1, 0, 1}); }},
        {"a redraw asked for", [](StillScene& s) { s.render.RequestRedraw(); }},
        {"the model hidden", [](StillScene& s) { s.renderer->GetEntity().SetActive(false); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        StillScene s;
        s.Settle();
        const int begun = s.device.GetFramesBegun();

        change(s);
        s.driver.Step();
        EXPECT_TRUE(s.render.IsFrameDrawn());
        EXPECT_EQ(s.device.GetFramesBegun(), begun + 1);
        s.driver.Step(); // and then it is still again
        EXPECT_FALSE(s.render.IsFrameDrawn());
    }
}

TEST(UnchangedFrames, ARenderTextureDrawnOutsideTheFrameDrawsTheNextFrame) {
    StillScene s;
    auto preview = std::make_shared<engine::RenderTexture>(8, 8, "Preview");
    engine::Camera* eye = s.AddCamera("Preview");
    eye->SetTargetTexture(preview.get());
    eye->SetEnabled(false); // drawn on demand only
    s.Settle();

    eye->Render();
    s.driver.Step();

    EXPECT_TRUE(s.render.IsFrameDrawn());
}

TEST(UnchangedFrames, ReadingTheScreenAfterAFrameLeftOutSeesThePicture) {
    StillScene s;
    s.camera->SetBackgroundColor({1, 0, 0, 1});
    s.Settle();
    const int begun = s.device.GetFramesBegun();

    auto shot = std::make_shared<engine::Texture2D>(64, 48, "Shot");
    ASSERT_TRUE(s.render.ReadPixels(nullptr, {0, 0, 64, 48}, *shot, 0, 0));

    EXPECT_EQ(s.device.GetFramesBegun(), begun + 1); // the kept frame, played again
    EXPECT_TRUE(s.render.IsFrameDrawn());            // so the front-end shows it
    EXPECT_EQ(shot->GetPixel(0, 0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(s.device.GetDraws().size(), 1u);
}

TEST(UnchangedFrames, AReadAfterARenderOnTheScreenOutsideTheFrameSeesThatRender) {
    // A capture renders the camera again over a colour of its own and reads it back: the frame
    // left out before must not be played over that render.
    StillScene s;
    s.camera->SetBackgroundColor({1, 0, 0, 1});
    s.Settle();
    s.camera->SetBackgroundColor({0, 0, 1, 1});
    s.camera->Render();
    auto shot = std::make_shared<engine::Texture2D>(64, 48, "Shot");
    ASSERT_TRUE(s.render.ReadPixels(nullptr, {0, 0, 64, 48}, *shot, 0, 0));
    EXPECT_EQ(shot->GetPixel(0, 0), glm::vec4(0, 0, 1, 1));
    s.camera->SetBackgroundColor({1, 0, 0, 1});
    s.driver.Step();
    EXPECT_TRUE(s.render.IsFrameDrawn()) << "the screen shows the game again";
    ASSERT_TRUE(s.render.ReadPixels(nullptr, {0, 0, 64, 48}, *shot, 0, 0));
    EXPECT_EQ(shot->GetPixel(0, 0), glm::vec4(1, 0, 0, 1));
}

TEST(UnchangedFrames, WithoutBeingAskedEveryFrameIsDrawn) {
    RenderTestWorld w;
    w.AddCamera("Main");
    for (int i = 0; i < 5; ++i)
        w.driver.Step();
    EXPECT_EQ(w.device.GetFramesBegun(), 5);
    EXPECT_TRUE(w.render.IsFrameDrawn());
    EXPECT_EQ(w.render.GetFramesLeftOut(), 0);
}

TEST(UnchangedFrames, AScreenNobodySeesDrawsNothingUntilItShowsAgain) {
    StillScene s;
    s.driver.Step();
    const int begun = s.device.GetFramesBegun();
    s.render.SetScreenShown(false); // a minimised window
    s.renderer->GetTransform().localPosition.x = 1.0f; // even while things move
    for (int i = 0; i < 5; ++i)
        s.driver.Step();
    EXPECT_EQ(s.device.GetFramesBegun(), begun);
    EXPECT_FALSE(s.render.IsFrameDrawn());

    s.render.SetScreenShown(true);
    s.renderer->GetTransform().localPosition.x = 0.0f; // back where the last frame drew it
    s.driver.Step();
    EXPECT_EQ(s.device.GetFramesBegun(), begun + 1) << "what was shown is gone: drawn again";
    EXPECT_TRUE(s.render.IsFrameDrawn());
}
