// The two-render capture: opaque surfaces keep their colour with alpha 1, half-covering ones get
// their coverage back as alpha, and the background the camera clears to comes out transparent.
#include "CaptureFixture.h"
#include "engine/assets/TextureData.h"
#include "engine/core/LogCapture.h"
#include "engine/input/Keyboard.h"
#include "engine/input/QueuedKeyInput.h"
#include "engine/pictures/FolderPictureSaver.h"
#include "engine/pictures/PictureService.h"
#include "src/extras/TransparencyCaptureToFile.h"
#include "src/extras/zzTransparencyCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using capturetest::ExpectColor;

// The first argument is the pixel as rendered over black, the second as rendered over white. Where
// both agree, nothing of the background shows through.
TEST(TransparencyColor, AnOpaquePixelKeepsItsColourWithAlphaOne) {
    ExpectColor(zzTransparencyCapture::getColor({0.8f, 0.3f, 0.1f, 1.0f}, {0.8f, 0.3f, 0.1f, 1.0f}),
                {0.8f, 0.3f, 0.1f, 1.0f}, 1e-6f, "opaque");
}

// Alpha is one minus the difference in red: 1 - (0.6 - 0.2) = 0.6. The colour over black is then
// divided by it: 0.2 / 0.6 = 0.333 and 0.1 / 0.6 = 0.167.
TEST(TransparencyColor, AHalfCoveringPixelGetsItsCoverageAsAlpha) {
    ExpectColor(zzTransparencyCapture::getColor({0.2f, 0.1f, 0.0f, 1.0f}, {0.6f, 0.5f, 0.4f, 1.0f}),
                {0.333f, 0.167f, 0.0f, 0.6f}, 1e-3f, "partly covered");
    EXPECT_NEAR(zzTransparencyCapture::getAlpha(0.2f, 0.6f), 0.6f, 1e-6f);
}

TEST(TransparencyColor, OnlyRedTellsTheAlpha) {
    // Green and blue differ between the renders, red does not: alpha 1.
    EXPECT_FLOAT_EQ(zzTransparencyCapture::getColor({0.5f, 0.0f, 0.0f, 1.0f}, {0.5f, 1.0f, 1.0f, 1.0f}).a,
                    1.0f);
}

// Alpha is 1 - (1 - 0) = 0 here, and dividing black by it would give NaN. The zero tolerance asks
// for exact zeros, and a NaN would fail the comparison.
TEST(TransparencyColor, WhereOnlyTheBackgroundShowsThePixelIsTransparentBlack) {
    ExpectColor(zzTransparencyCapture::getColor({0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}),
                {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, "background");
}

// Joins the painted world to the test fixture, so each test starts with a new world, device and
// camera.
struct Capture : ::testing::Test, capturetest::CaptureWorld {};

TEST_F(Capture, ModelsKeepTheirColourAndTheBackgroundBecomesTransparent) {
    AddModel("Horn", {4, 4, 10, 10}, {0.8f, 0.2f, 0.1f, 1.0f});
    AddModel("Glass", {20, 4, 10, 10}, {0.6f, 0.4f, 0.2f, 0.5f}, engine::BlendMode::Alpha);
    driver.Step();
    auto shot = zzTransparencyCapture::captureScreenshot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetWidth(), 40);
    EXPECT_EQ(shot->GetHeight(), 30);
    EXPECT_FALSE(shot->HasUnappliedChanges());
    ExpectColor(shot->GetPixel(8, 8), {0.8f, 0.2f, 0.1f, 1.0f}, 1.0f / 255.0f, "opaque model");
    // Red is 0.3 over black and 0.8 over white, which gives alpha 0.5 and 0.3 / 0.5 = 0.6. That
    // division doubles the rounding error of the 8-bit pixels, hence the wider tolerance than for
    // the opaque model.
    ExpectColor(shot->GetPixel(25, 8), {0.6f, 0.4f, 0.2f, 0.5f}, 3.0f / 255.0f, "half-covering model");
    EXPECT_EQ(shot->GetPixel32(1, 1), (engine::Color32{0, 0, 0, 0})) << "background";
    EXPECT_EQ(shot->GetPixel32(39, 29), (engine::Color32{0, 0, 0, 0})) << "background";
}

TEST_F(Capture, RendersOverBlackThenWhiteAndPutsTheCameraBack) {
    // With these flags the camera would not clear colour at all, so the capture has to change the
    // flags as well as the background colour, and put both back.
    camera->SetClearFlags(engine::Camera::ClearFlags::Depth);
    driver.Step();
    // Drops the records of the ordinary frame, so the passes counted below belong to the capture
    // alone.
    device->ClearRecords();
    ASSERT_NE(zzTransparencyCapture::captureScreenshot(), nullptr);
    const auto& passes = device->GetPasses();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE(passes[0].clearColor);
    EXPECT_EQ(passes[0].color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(passes[1].clearColor);
    EXPECT_EQ(passes[1].color, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(camera->GetClearFlags(), engine::Camera::ClearFlags::Depth);
    EXPECT_EQ(camera->GetBackgroundColor(), glm::vec4(0.19f, 0.30f, 0.47f, 1.0f));
}

TEST_F(Capture, ARectangleIsCapturedIntoATextureOfItsTruncatedSize) {
    AddModel("Horn", {4, 4, 10, 10}, {0.8f, 0.2f, 0.1f, 1.0f});
    driver.Step();
    // The size is cut, not rounded: 5.9 becomes 5 and 4.5 becomes 4. Pixels of the result count
    // from the rectangle's corner, so the model's corner at 4 is found at 4 - 3 = 1.
    auto part = zzTransparencyCapture::capture({3.0f, 3.0f, 5.9f, 4.5f});
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetWidth(), 5);
    EXPECT_EQ(part->GetHeight(), 4);
    EXPECT_EQ(part->GetPixel32(0, 0), (engine::Color32{0, 0, 0, 0})); // (3, 3): background
    EXPECT_EQ(part->GetPixel32(1, 1).a, 255);                         // (4, 4): the model
}

// A camera that draws into a part of the screen (the stage beside the answers) is captured over
// the whole screen, and what lies outside its viewport, drawn by something else, is transparent.
TEST_F(Capture, OutsideTheCamerasViewportTheCaptureIsTransparent) {
    camera->SetViewportRect({0.0f, 0.0f, 0.5f, 1.0f}); // the left 20 of 40 pixels
    AddModel("Horn", {4, 4, 10, 10}, {0.8f, 0.2f, 0.1f, 1.0f});
    AddModel("Panel", {24, 4, 10, 10}, {0.2f, 0.8f, 0.1f, 1.0f}); // painted where the camera is not
    driver.Step();
    auto shot = zzTransparencyCapture::captureScreenshot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetWidth(), 40);
    ExpectColor(shot->GetPixel(8, 8), {0.8f, 0.2f, 0.1f, 1.0f}, 1.0f / 255.0f, "the model in the view");
    EXPECT_EQ(shot->GetPixel32(28, 8), (engine::Color32{0, 0, 0, 0})) << "outside the view";
    EXPECT_EQ(shot->GetPixel32(19, 8).a, 0) << "the view's own background";
}

TEST_F(Capture, WithoutAMainCameraNothingIsCapturedOrSaved) {
    camera->SetMainCamera(false);
    engine::LogCapture log;
    EXPECT_EQ(zzTransparencyCapture::captureScreenshot(), nullptr);
    const auto file = std::filesystem::temp_directory_path() / "melodex-no-camera.png";
    // A file left by an earlier run would make the check below fail, so it is removed first.
    std::filesystem::remove(file);
    zzTransparencyCapture::captureScreenshot(file.string());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No main camera"));
}

// The key component, saving through a pictures folder of its own (beside a working directory of
// its own, where nothing may land), with a notice label to show where.
struct CaptureKey : Capture {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("melodex-capture-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path pictures = folder / "Pictures" / "made on the first save";
    engine::FolderPictureSaver saver{pictures};
    engine::QueuedKeyInput keys;
    TransparencyCaptureToFile* tool = nullptr;
    engine::Text* notice = nullptr;

    CaptureKey() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "work");
        std::filesystem::current_path(folder / "work");
        world.GetService<engine::Keyboard>().SetKeyInput(&keys);
        world.GetService<engine::PictureService>().SetSaver(&saver);
        engine::Entity* tools = scene->CreateEntity("Tools");
        tools->SetActive(false); // as a scene file builds it: fields first, hooks after
        engine::Entity* label = scene->CreateEntity("Notice", tools);
        notice = label->AddComponent<engine::Text>();
        label->SetActive(false);
        tool = tools->AddComponent<TransparencyCaptureToFile>();
        tool->notice = notice;
        tools->SetActive(true);
    }
    ~CaptureKey() override {
        world.GetService<engine::PictureService>().SetSaver(nullptr);
        world.GetService<engine::Keyboard>().SetKeyInput(nullptr);
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    std::shared_ptr<engine::TextureData> ReadCapture() {
        std::ifstream in(pictures / "capture.png", std::ios::binary);
        const engine::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return engine::TextureData::DecodePng(bytes, "capture.png");
    }
    // One press of C and the frames until the capture's end of frame, with what it printed.
    std::string PressC(int frames = 1) {
        ::testing::internal::CaptureStdout();
        keys.Tap(engine::Key::C);
        driver.StepFrames(frames);
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(CaptureKey, TheCKeySavesCapturePngInThePicturesFolderAtTheEndOfThatFrame) {
    AddModel("Horn", {4, 4, 10, 10}, {0.8f, 0.2f, 0.1f, 1.0f});
    driver.Step();
    const std::string printed = PressC();
    ASSERT_TRUE(std::filesystem::exists(pictures / "capture.png"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "work")) << "nothing in the working directory";
    auto image = ReadCapture();
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 30);
    // The file is upright: the model at (4 ... 13, 4 ... 13) from the bottom is near the bottom.
    EXPECT_EQ(image->PixelAt(8, 30 - 1 - 8), 0xCC331AFFu);
    EXPECT_EQ(image->PixelAt(30, 5), 0x00000000u) << "transparent where the camera cleared";
    EXPECT_EQ(printed, "Capture saved to " + (pictures / "capture.png").string() + "\n");
}

TEST_F(CaptureKey, PressingCAgainOverwritesTheFileAndSaysSoEachTimeButShowsTheNoticeOnce) {
    engine::Material* horn = AddModel("Horn", {4, 4, 10, 10}, {0.8f, 0.2f, 0.1f, 1.0f});
    const std::string where = (pictures / "capture.png").string();
    EXPECT_EQ(PressC(3), "Capture saved to " + where + "\n");
    EXPECT_TRUE(notice->GetEntity().IsActiveSelf());
    EXPECT_EQ(notice->GetText(), "Capture saved to " + where);
    // Hidden after its seconds of real time (the driver's frames are 1/30 s).
    driver.StepFrames(static_cast<int>(tool->noticeSeconds * 30.0f) + 2);
    EXPECT_FALSE(notice->GetEntity().IsActiveSelf());
    horn->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(PressC(3), "Capture saved to " + where + "\n");
    EXPECT_EQ(ReadCapture()->PixelAt(8, 21), 0x00FF00FFu);
    EXPECT_FALSE(notice->GetEntity().IsActiveSelf()) << "said once a run on the screen";
}

// C is a letter too: a press that the screen answered (a letter typed, a shortcut) is the
// player's, and saves nothing; the next press that nothing takes saves.
TEST_F(CaptureKey, APressOfCThatTheScreenAnsweredCapturesNothing) {
    struct TypesC : engine::Component {
        bool typing = true;
        void OnUpdate() override {
            auto& keyboard = GetWorld().GetService<engine::Keyboard>();
            if (typing && keyboard.GetKeyDown(engine::Key::C))
                keyboard.Use(engine::Key::C);
        }
    };
    AddModel("Horn", {4, 4, 10, 10}, {0.8f, 0.2f, 0.1f, 1.0f});
    TypesC* letters = scene->CreateEntity("Letters")->AddComponent<TypesC>();
    EXPECT_EQ(PressC(3), "");
    EXPECT_FALSE(std::filesystem::exists(pictures));
    letters->typing = false;
    EXPECT_EQ(PressC(3), "Capture saved to " + (pictures / "capture.png").string() + "\n");
}

TEST_F(CaptureKey, OtherKeysCaptureNothing) {
    keys.Tap(engine::Key::V);
    driver.StepFrames(3);
    EXPECT_FALSE(std::filesystem::exists(pictures));
}

TEST_F(CaptureKey, AFileThatCannotBeWrittenIsLoggedWithItsName) {
    std::filesystem::create_directories(pictures / "capture.png"); // a folder stands where the file would go
    engine::LogCapture log;
    EXPECT_EQ(PressC(3), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The capture could not be saved: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (pictures / "capture.png").string()));
    EXPECT_FALSE(notice->GetEntity().IsActiveSelf());
}

TEST_F(CaptureKey, WithoutAPicturesFolderTheCaptureSaysWhyAndWritesNothing) {
    engine::FolderPictureSaver nowhere{std::filesystem::path()};
    world.GetService<engine::PictureService>().SetSaver(&nowhere);
    engine::LogCapture log;
    EXPECT_EQ(PressC(3), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no pictures folder was found"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "work"));
}

} // namespace
