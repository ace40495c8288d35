// CPU-side pixels of Texture2D: reading and writing one by one, Apply sending them to the device,
// and reading a target's pixels back into a texture.
#include "RenderTestWorld.h"

#include "engine/core/Errors.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

using rendertest::RenderTestWorld;

// Checks a texture's CPU pixels and their way to the device and back. Pixels are four bytes each,
// bottom row first, and setting them changes only the CPU side. Apply releases the changes, and
// the next GetTextureId on the render service uploads them. ReadPixels goes the other way, from
// the screen or a render texture into the CPU pixels, which then need an Apply of their own to
// reach the device.
TEST(Texture2D, NewTextureIsTransparentBlackAndKeepsWhatIsSet) {
    engine::Texture2D t(3, 2, "T");
    EXPECT_EQ(t.GetPixel(2, 1), glm::vec4(0.0f));
    t.SetPixel(2, 1, {1.0f, 0.5f, 0.0f, 0.25f});
    const glm::vec4 c = t.GetPixel(2, 1);
    // Eight bits a channel: the nearest of the 256 steps.
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // 0.5 * 255 = 127.5 is rounded up to 128, and 0.25 * 255 = 63.75 to 64.
    EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 64.0f / 255.0f);
    EXPECT_EQ(t.GetPixel32(2, 1), (engine::Color32{255, 128, 0, 64}));
    EXPECT_EQ(t.GetPixel(0, 0), glm::vec4(0.0f));
    // Bottom row first: (2, 1) is the last pixel of the data.
    EXPECT_EQ(t.GetPixelData()[(1 * 3 + 2) * 4], 255);
}

TEST(Texture2D, ColoursOutsideZeroToOneAreClamped) {
    engine::Texture2D t(1, 1);
    // 0.999 * 255 = 254.7 rounds to 255, and the NaN becomes 0. Converting a NaN or an
    // out-of-range float to an integer is undefined in C++, so the value has to be brought into
    // range first.
    t.SetPixel(0, 0, {2.0f, -1.0f, 0.999f, std::nanf("")});
    EXPECT_EQ(t.GetPixel32(0, 0), (engine::Color32{255, 0, 255, 0}));
}

TEST(Texture2D, ReadsOutsideFollowTheWrapModeAndWritesOutsideAreIgnored) {
    // Each pixel stores its own x in red and y in green, so a read tells which pixel it came from.
    engine::Texture2D t(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            t.SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
    struct Case {
        engine::TextureWrap wrap;
        int x, y, expectX, expectY;
    };
    // Clamp takes (9, 5) to the last pixel (3, 1); Repeat takes it to (9 mod 4, 5 mod 2) = (1, 1).
    // The negative rows matter because % in C++ keeps the sign: -1 % 4 is -1, where the wrapped
    // column is 3.
    const Case cases[] = {
        {engine::TextureWrap::Clamp, -3, 0, 0, 0},   {engine::TextureWrap::Clamp, 9, 5, 3, 1},
        {engine::TextureWrap::Repeat, -1, 0, 3, 0},  {engine::TextureWrap::Repeat, 9, 5, 1, 1},
        {engine::TextureWrap::Repeat, -8, -2, 0, 0},
    };
    for (const Case& c : cases) {
        t.SetWrapMode(c.wrap);
        EXPECT_EQ(t.GetPixel32(c.x, c.y),
                  (engine::Color32{static_cast<uint8_t>(c.expectX), static_cast<uint8_t>(c.expectY), 0, 255}))
            << c.x << ", " << c.y;
    }
    const std::vector<uint8_t> before(t.GetPixelData().begin(), t.GetPixelData().end());
    t.SetPixel(-1, 0, {1, 1, 1, 1});
    // Without a check on x, column 4 of row 0 would land on pixel (0, 1), still inside the data;
    // hence the comparison of all the bytes.
    t.SetPixel(4, 0, {1, 1, 1, 1});
    t.SetPixel(0, 2, {1, 1, 1, 1});
    EXPECT_TRUE(std::equal(before.begin(), before.end(), t.GetPixelData().begin()));
}

TEST(Texture2D, BadSizesAndPixelDataAreRefused) {
    EXPECT_THROW(engine::Texture2D(0, 4), engine::ArgumentError);
    EXPECT_THROW(engine::Texture2D(4, -1), engine::ArgumentError);
    // kMaxSize is the limit for a single side, so one more is refused even at a height of 1.
    EXPECT_THROW(engine::Texture2D(engine::Texture::kMaxSize + 1, 1), engine::ArgumentError);
    engine::Texture2D t(2, 2, "Small");
    // A 2 by 2 texture takes exactly 16 bytes; this is one short.
    const std::vector<uint8_t> tooFew(15, 0);
    // Caught by hand and not with EXPECT_THROW, because the message is checked too: it must name
    // the texture.
    try {
        t.SetPixelData(tooFew);
        FAIL() << "expected an error";
    } catch (const engine::ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("Small"), std::string::npos);
    }
}

TEST(Texture2D, TopDownPixelsAreStoredBottomRowFirst) {
    // Red numbers the pixels 1 to 4 in reading order, so a row stored the wrong way up shows at
    // once.
    const std::vector<uint8_t> rows = {1, 0, 0, 255, 2, 0, 0, 255,  // top row
                                       3, 0, 0, 255, 4, 0, 0, 255}; // bottom row
    auto t = engine::Texture2D::FromTopDownPixels(2, 2, rows, "T");
    EXPECT_EQ(t->GetPixel32(0, 1).r, 1); // the top-left pixel is at y = height - 1
    EXPECT_EQ(t->GetPixel32(1, 0).r, 4);
    // Three rows would need 24 bytes and only 16 are given.
    EXPECT_THROW(engine::Texture2D::FromTopDownPixels(2, 3, rows), engine::ArgumentError);
}

TEST(Texture2D, BottomUpPixelsAreTakenAsTheyAre) {
    std::vector<uint8_t> rows = {3, 0, 0, 255, 4, 0, 0, 255,  // bottom row
                                 1, 0, 0, 255, 2, 0, 0, 255}; // top row
    auto t = engine::Texture2D::FromBottomUpPixels(2, 2, std::vector<uint8_t>(rows), "T");
    EXPECT_EQ(t->GetPixel32(0, 1).r, 1);
    EXPECT_EQ(t->GetPixel32(1, 0).r, 4);
    EXPECT_THROW(engine::Texture2D::FromBottomUpPixels(2, 3, std::move(rows)), engine::ArgumentError);
    EXPECT_THROW(engine::Texture2D::FromBottomUpPixels(0, 2, {}), engine::ArgumentError);
}

TEST(Texture2D, PixelChangesReachTheDeviceOnlyAfterApply) {
    RenderTestWorld w;
    auto texture = std::make_shared<engine::Texture2D>(2, 2, "Paint");
    const engine::TextureId id = w.render.GetTextureId(texture.get()); // the first use uploads
    // Taken after the first upload, so that only later ones count.
    const int uploads = w.device.GetUploadCount();
    ASSERT_EQ((*w.device.GetTexturePixels(id))[0], 0);

    texture->SetPixel(0, 0, {1, 0, 0, 1});
    EXPECT_TRUE(texture->HasUnappliedChanges());
    // Asking for the id is what triggers uploads, so this gives the unapplied change its chance to
    // slip through.
    EXPECT_EQ(w.render.GetTextureId(texture.get()), id);
    EXPECT_EQ((*w.device.GetTexturePixels(id))[0], 0) << "not applied yet";

    texture->Apply();
    EXPECT_FALSE(texture->HasUnappliedChanges());
    EXPECT_EQ(w.render.GetTextureId(texture.get()), id); // same size: the same device texture, renewed
    EXPECT_EQ((*w.device.GetTexturePixels(id))[0], 255);
    EXPECT_EQ(w.device.GetUploadCount(), uploads + 1);
    // A second request after Apply must not upload again, or each use of the texture would cost a
    // transfer.
    w.render.GetTextureId(texture.get());
    EXPECT_EQ(w.device.GetUploadCount(), uploads + 1) << "nothing changed since";

    texture->SetWrapMode(engine::TextureWrap::Repeat); // new sampling: a new device texture
    const engine::TextureId again = w.render.GetTextureId(texture.get());
    EXPECT_NE(again, id);
    // The old device texture is freed, so an id must not be kept across such a change but asked
    // for again.
    EXPECT_EQ(w.device.GetTexturePixels(id), nullptr);
    // The pixels move over to the new device texture without another Apply.
    EXPECT_EQ((*w.device.GetTexturePixels(again))[0], 255);
}

TEST(Texture2D, CameraRenderReadBackGivesTheBackgroundWhereNothingIsDrawn) {
    // The two-background capture in small: one render over black, one over white, both read back.
    RenderTestWorld w;
    engine::Camera* camera = w.AddCamera("Main");
    engine::Texture2D overBlack(8, 6, "K"), overWhite(8, 6, "W");
    camera->SetBackgroundColor({0, 0, 0, 1});
    camera->Render();
    // A null source means the screen. This read has to come before the next Render, which draws
    // over the same screen.
    ASSERT_TRUE(w.render.ReadPixels(nullptr, {0, 0, 8, 6}, overBlack, 0, 0));
    camera->SetBackgroundColor({1, 1, 1, 1});
    camera->Render();
    ASSERT_TRUE(w.render.ReadPixels(nullptr, {0, 0, 8, 6}, overWhite, 0, 0));
    EXPECT_EQ(overBlack.GetPixel32(7, 5), (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(overWhite.GetPixel32(7, 5), (engine::Color32{255, 255, 255, 255}));
    EXPECT_TRUE(overWhite.HasUnappliedChanges()) << "a read changes the CPU pixels; Apply sends them";
}

TEST(Texture2D, ReadPixelsOfARenderTextureCopiesItsRectangleToTheDestination) {
    RenderTestWorld w;
    auto target = std::make_shared<engine::RenderTexture>(16, 16, "RT");
    engine::Camera* camera = w.AddCamera("Main");
    camera->SetTargetTexture(target.get());
    camera->SetBackgroundColor({0, 1, 0, 1});
    // Half of 16 is 8, so the camera clears columns 0 to 7 and leaves 8 to 15 untouched.
    camera->SetViewportRect({0.0f, 0.0f, 0.5f, 1.0f}); // only the left half is cleared
    camera->Render();
    engine::Texture2D copy(4, 4, "Copy");
    // Columns 6 to 9 straddle that edge: copy columns 0 and 1 come from inside the viewport, 2 and
    // 3 from outside.
    ASSERT_TRUE(w.render.ReadPixels(target.get(), {6, 0, 4, 4}, copy, 0, 0));
    EXPECT_EQ(copy.GetPixel32(1, 0), (engine::Color32{0, 255, 0, 255})); // x = 7, inside the viewport
    EXPECT_EQ(copy.GetPixel32(2, 0), (engine::Color32{0, 0, 0, 0}));     // x = 8, outside it
}

TEST(Texture2D, ReadPixelsReachingOutsideCopiesThePartInsideAndWarns) {
    RenderTestWorld w;
    engine::Camera* camera = w.AddCamera("Main");
    camera->SetBackgroundColor({1, 0, 0, 1});
    camera->Render();
    engine::Texture2D copy(4, 4, "Copy");
    // Blue marks the pixels that the copy doesn't reach.
    copy.Fill({0, 0, 1, 1});
    // Started after the render, so the single entry expected below can come only from the read.
    engine::LogCapture log;
    // The screen is 64 x 48: this rectangle sticks out by two columns on the right.
    ASSERT_TRUE(w.render.ReadPixels(nullptr, {62, 0, 4, 4}, copy, 0, 0));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].message.find("Copy"), std::string::npos);
    // Screen columns 62 and 63 exist and fill copy columns 0 and 1; columns 2 and 3 would come
    // from 64 and 65.
    EXPECT_EQ(copy.GetPixel32(1, 3), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(copy.GetPixel32(2, 3), (engine::Color32{0, 0, 255, 255})) << "left as it was";
    // Wholly outside: nothing copied.
    EXPECT_FALSE(w.render.ReadPixels(nullptr, {100, 100, 4, 4}, copy, 0, 0));
    // A destination offset that pushes the copy past the texture's edge.
    ASSERT_TRUE(w.render.ReadPixels(nullptr, {0, 0, 4, 4}, copy, 3, 3));
    // At offset (3, 3) only one pixel of the 4 by 4 block fits. This pixel was still blue until
    // now, so the red is from this read.
    EXPECT_EQ(copy.GetPixel32(3, 3), (engine::Color32{255, 0, 0, 255}));
}
