// The drifting background: the offset of its material's main texture follows game time, and goes
// back to zero while the background is disabled.
#include "src/extras/LoopingTiledBackground.h"
#include "src/GameTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DiskFileSystem.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Ui.h"
#include "engine/uirender/UiAssetKinds.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Melodex::UI::LoopingTiledBackground;

// One canvas with one image whose material the background component scrolls. Frames last 0.25 s,
// so four of them make a second, and the times in the tests are frame counts divided by four.
struct Background : ::testing::Test {
    engine::HeadlessDriver driver{0.25f};
    engine::Scene* scene = driver.GetWorld().CreateScene("Menu");
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Tiles");
    engine::Image* image = nullptr;
    LoopingTiledBackground* background = nullptr;

    Background() {
        engine::Entity* canvas = scene->CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Entity* e = scene->CreateEntity("Background", canvas);
        e->AddComponent<engine::RectTransform>();
        image = e->AddComponent<engine::Image>();
        // The image goes on before the background component, which looks for it while it is being
        // created.
        image->SetMaterial(material.get());
        background = e->AddComponent<LoopingTiledBackground>();
    }
    // Read from the material and not from the image, because the material is where the component
    // writes.
    glm::vec2 Offset() const { return material->GetTextureOffset("_MainTex"); }
};

TEST_F(Background, FindsItsImageOnCreation) {
    EXPECT_EQ(background->image.Get(), image);
    EXPECT_EQ(LoopingTiledBackground::MainTex, engine::ShaderProperty::ToId("_MainTex"));
}

TEST_F(Background, TheOffsetIsTheSpeedTimesGameTimeAndIsNotWrapped) {
    // 100 frames of 0.25 s are 25 s, and 0.1 times 25 is 2.5. An offset wrapped to one tile would
    // read 0.5 here.
    background->offsetSpeed = {0.1f, 0.0f};
    driver.StepFrames(100); // 25 s
    EXPECT_NEAR(Offset().x, 2.5f, 1e-5f);
    EXPECT_EQ(Offset().y, 0.0f);
    // The new speed applies to all 50 s: -0.2 times 50 is -10. Adding up a step per frame would
    // give 2.5 - 5 = -2.5 instead.
    background->offsetSpeed = {-0.2f, 0.04f};
    driver.StepFrames(100); // 50 s: the whole time counts, not the time since the change
    EXPECT_NEAR(Offset().x, -10.0f, 1e-4f);
    EXPECT_NEAR(Offset().y, 2.0f, 1e-5f);
}

TEST_F(Background, FollowsScaledGameTime) {
    background->offsetSpeed = {1.0f, 1.0f};
    driver.GetWorld().GetTime().timeScale = 0.5f;
    driver.StepFrames(8); // 2 s of real time, 1 s of game time
    EXPECT_NEAR(Offset().x, 1.0f, 1e-5f);
    EXPECT_NEAR(Offset().y, 1.0f, 1e-5f);
}

// Stretched over the whole screen, the pattern keeps the size of its tiles at every shape: no
// screen is wider than the background.
TEST_F(Background, WithATileSizeTheTexturesScaleFollowsTheRectsSize) {
    // Anchors in opposite corners and no extra size make the rect as large as its canvas, so
    // setting the screen size below sets the rect's size.
    engine::RectTransform* rect = image->GetEntity().GetComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    material->SetTextureScale("_MainTex", {14.0f, 14.0f});
    driver.GetWorld().GetService<engine::CanvasSystem>().SetScreenSize({6400.0f, 640.0f});
    driver.Step();
    EXPECT_EQ(material->GetTextureScale("_MainTex"), glm::vec2(14.0f, 14.0f)); // no tile size: the material's
    // The scale is now the rect's size over the tile size, each axis on its own: 6400 / 320 is 20
    // and 640 / 320 is 2. The scale of 14 set on the material is overwritten.
    background->tileSize = {320.0f, 320.0f};
    driver.Step();
    EXPECT_EQ(material->GetTextureScale("_MainTex"), glm::vec2(20.0f, 2.0f));
    // A tall screen turns the ratio round, 640 / 320 = 2 and 3200 / 320 = 10, so the scale is
    // worked out again after a resize and not just once.
    driver.GetWorld().GetService<engine::CanvasSystem>().SetScreenSize({640.0f, 3200.0f});
    driver.Step();
    EXPECT_EQ(material->GetTextureScale("_MainTex"), glm::vec2(2.0f, 10.0f));
}

// No speed is set here, so this also holds the default of offsetSpeed to zero.
TEST_F(Background, AZeroSpeedLeavesTheOffsetAtZero) {
    driver.StepFrames(40);
    EXPECT_EQ(Offset(), glm::vec2(0.0f));
}

TEST_F(Background, DisablingResetsTheOffsetAndEnablingJumpsToTheCurrentTime) {
    background->offsetSpeed = {0.1f, 0.2f};
    driver.StepFrames(20); // 5 s
    // The reset is checked before another frame runs, so disabling itself must write the zero.
    background->SetEnabled(false);
    EXPECT_EQ(Offset(), glm::vec2(0.0f));
    driver.StepFrames(20);
    EXPECT_EQ(Offset(), glm::vec2(0.0f)); // still while disabled
    // Game time ran on while the component was off: 20 + 20 + 1 frames are 10.25 s, which gives
    // 1.025 and 2.05. Resuming from where it stopped would give 5.25 s worth.
    background->SetEnabled(true);
    driver.Step(); // 10.25 s
    EXPECT_NEAR(Offset().x, 1.025f, 1e-5f);
    EXPECT_NEAR(Offset().y, 2.05f, 1e-5f);
}

TEST_F(Background, StandsStillWhileReduceMotionIsOn) {
    BoolVariable reduce{"ReduceMotion"};
    background->stillWhen = &reduce;
    background->offsetSpeed = {0.1f, 0.2f};
    driver.StepFrames(4); // 1 s
    EXPECT_NEAR(Offset().x, 0.1f, 1e-6f);
    reduce.SetValue(true);
    driver.StepFrames(20);
    EXPECT_EQ(Offset(), glm::vec2(0.0f));
    // As with disabling, the clock does not wait: 4 + 20 + 1 frames are 6.25 s, and 0.2 times 6.25
    // is 1.25.
    reduce.SetValue(false);
    driver.Step(); // 6.25 s
    EXPECT_NEAR(Offset().y, 1.25f, 1e-5f);
}

// The second image has no background component, yet it moves along because both hold the same
// material. Anything else drawn with that material drifts too.
TEST_F(Background, TheOffsetIsOnTheSharedMaterialNotOnTheImage) {
    engine::Entity* other = scene->CreateEntity("Other", image->GetEntity().GetParent());
    other->AddComponent<engine::RectTransform>();
    other->AddComponent<engine::Image>()->SetMaterial(material.get());
    background->offsetSpeed = {0.5f, 0.0f};
    driver.StepFrames(4);
    EXPECT_NEAR(other->GetComponent<engine::Image>()->GetMaterial()->GetTextureOffset("_MainTex").x, 0.5f,
                1e-6f);
    EXPECT_EQ(material->GetTextureScale("_MainTex"), glm::vec2(1.0f)); // the scale is left alone
}

TEST_F(Background, AnImageWithoutAMaterialIsLeftAlone) {
    // The fixture still owns the material, so Offset() can show that nothing was written to it
    // once the image let go of it. The frames must also get by without a material.
    image->SetMaterial({});
    background->offsetSpeed = {1.0f, 0.0f};
    driver.StepFrames(4);
    EXPECT_EQ(Offset(), glm::vec2(0.0f));
}

TEST(BackgroundInAScene, ReadsItsSpeedFromTheSceneFile) {
    // The scene names the component by its type string, so the game's types are registered before
    // the scene is loaded.
    RegisterGameTypes();
    engine::HeadlessDriver driver{0.5f};
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets(files);
    auto& scenes = driver.GetWorld().GetService<engine::SceneManager>();
    scenes.Configure(files, assets);
    engine::Scene* scene = scenes.LoadSceneNow("scenes/menu.scene.json", engine::Json::parse(R"({"entities": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Background", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Melodex.UI.LoopingTiledBackground", "fields": {"offsetSpeed": [0.05, -0.1]}}]}]}]})"));
    ASSERT_NE(scene, nullptr);
    auto* background = scene->FindByPath("Canvas/Background")->GetComponent<LoopingTiledBackground>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->offsetSpeed, glm::vec2(0.05f, -0.1f));
    // The scene's fields do not mention the image; the component finds the one beside it on the
    // same entity when loaded from data as well.
    EXPECT_EQ(background->image.Get(), scene->FindByPath("Canvas/Background")->GetComponent<engine::Image>());
}

TEST(BackgroundInAScene, ScrollsTheAuthoredBackgroundMaterialAndKeepsItsTiling) {
    RegisterGameTypes();
    engine::HeadlessDriver driver{0.25f};
    // The environment variable overrides the source folder built into the test, so the real
    // content can be read from another checkout.
    const char* source = std::getenv("MELODEX_SOURCE_DIR");
    engine::DiskFileSystem files(driver.GetWorld(),
                                 std::string(source ? source : MELODEX_SOURCE_DIR_FALLBACK) + "/content");
    engine::AssetDatabase assets(files);
    // The image refers to its material by asset path, so the asset kinds are registered before the
    // scene that needs them is loaded.
    RegisterGameAssetKinds(assets.Kinds());
    engine::RegisterUiAssetKinds(assets);
    auto& scenes = driver.GetWorld().GetService<engine::SceneManager>();
    scenes.Configure(files, assets);
    engine::Scene* scene = scenes.LoadSceneNow("scenes/menu.scene.json", engine::Json::parse(R"({"entities": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Background", "components": [{"type": "RectTransform"},
          {"type": "Image", "fields": {"material": "icons/ui_background_material.asset.json"}},
          {"type": "Melodex.UI.LoopingTiledBackground", "fields": {"offsetSpeed": [0.1, 0.05]}}]}]}]})"));
    ASSERT_NE(scene, nullptr);
    engine::Material* material = scene->FindByPath("Canvas/Background")->GetComponent<engine::Image>()->GetMaterial();
    ASSERT_NE(material, nullptr);
    // Taken before any frame runs, so the check compares the tiling with itself and keeps working
    // when the authored value changes.
    const glm::vec2 tiling = material->GetTextureScale("_MainTex");
    driver.StepFrames(40); // 10 s
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").x, 1.0f, 1e-5f);
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").y, 0.5f, 1e-5f);
    EXPECT_EQ(material->GetTextureScale("_MainTex"), tiling);
    ASSERT_NE(material->GetMainTexture(), nullptr);
    // The offset grows without wrapping, so the texture has to repeat: with clamping, the pattern
    // would slide away and leave its stretched edge.
    EXPECT_EQ(material->GetMainTexture()->GetWrapMode(), engine::TextureWrap::Repeat);
}

} // namespace
