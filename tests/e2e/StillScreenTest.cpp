// A still screen draws nothing: the real main menu, headless, with the render service leaving out
// the frames that would draw the picture already shown (as the window does). With "Reduce
// motion" on, once the menus have come in, the device is asked for no frame at all; a tween or a
// new screen size draws again. With it off, the drifting background draws only when it has moved
// by a pixel.
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "engine/scenes/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Ui.h"
#include "engine/uirender/UiRenderer.h"
#include "src/menus/transitions/MenuTransitionManager.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StillMenu {
    TestGame game{FreshPrefsFile()};
    engine::World& world = game.driver.GetWorld();
    engine::RenderService& render = world.GetService<engine::RenderService>();
    engine::HeadlessGraphicsDevice& device = static_cast<engine::HeadlessGraphicsDevice&>(render.GetDevice());
    engine::Scene* menus = nullptr;

    explicit StillMenu(bool reduceMotion) {
        game.prefs.SetInt("reduceMotion", reduceMotion ? 1 : 0);
        auto& ui = world.GetService<engine::UiRenderer>();
        ui.LoadFonts(ContentFolder() + "/fonts");
        ui.SetScreenSize({540, 960});
        render.SetSkipUnchangedFrames(true);
        auto& scenes = world.GetService<engine::SceneManager>();
        auto first = scenes.LoadSceneAsync("scenes/main.scene.json");
        EXPECT_TRUE(game.driver.RunUntil([&] { return first.IsDone(); }, 600));
        EXPECT_TRUE(game.driver.RunUntil([&] { return scenes.IsSceneLoaded("scenes/menus.scene.json"); }, 600));
        menus = scenes.FindScene("scenes/menus.scene.json");
        // The fader lifts and the main menu comes in: then nothing moves.
        auto* screens = menus->FindByPath("Menus")->GetComponent<MenuSystem::Tweensitions::MenuTransitionManager>();
        auto* play = menus->FindByPath("Menus/MainMenu/Frame/Play")->GetComponent<engine::Selectable>();
        EXPECT_TRUE(game.driver.RunUntil([&] { return !screens->IsTransitioning() && play->IsInteractable(); }, 600));
        game.driver.StepFrames(90); // the fader's last tweens, the first sounds
    }
    // How many of the next `frames` frames reached the device.
    int FramesDrawn(int frames) {
        const int before = device.GetFramesBegun();
        game.driver.StepFrames(frames);
        return device.GetFramesBegun() - before;
    }
};

TEST(StillScreen, WithReduceMotionTheIdleMainMenuAsksTheDeviceForNoFrame) {
    StillMenu m(true);
    EXPECT_EQ(m.FramesDrawn(150), 0) << "five seconds of the idle main menu";
    EXPECT_GT(m.render.GetFramesLeftOut(), 150);
}

TEST(StillScreen, ATweenOrANewScreenSizeDrawsAgainAndThenItIsStill) {
    StillMenu m(true);
    engine::Entity* badge = m.menus->FindByPath("Menus/MainMenu/Frame/Badge");
    ASSERT_NE(badge, nullptr);
    m.world.GetService<engine::TweenManager>().ScaleTo(badge->GetTransform(), 1.2f, 0.5f);
    EXPECT_GE(m.FramesDrawn(15), 14) << "every frame of a half-second tween";
    m.game.driver.StepFrames(5);
    EXPECT_EQ(m.FramesDrawn(30), 0);

    m.world.GetService<engine::UiRenderer>().SetScreenSize({600, 960});
    EXPECT_EQ(m.FramesDrawn(30), 1) << "one frame at the new size";
}

TEST(StillScreen, TheDriftingBackgroundDrawsOnlyWhenItHasMovedAPixel) {
    StillMenu m(false);
    // 0.02 texture units a second at 160 pixels a unit (540 x 960): about three pixels a second
    // down, one and a half across.
    const int drawn = m.FramesDrawn(300);
    EXPECT_GE(drawn, 30) << "it keeps drifting";
    EXPECT_LE(drawn, 60) << "ten seconds at 30 frames a second";
}

} // namespace
