/*
 * Tests the built-in decoders directly on bytes, then the real content through the loader. The
 * direct tests need no world or file system: text or a small image becomes a byte buffer, and the
 * decoder returns an object or throws. The last test reads from the content folder and goes from
 * atlas to texture to sprite to model, using the atlas's own texture path to check that the
 * sprite's region fits.
 */
#include "LoaderFixture.h"

#include "engine/assets/ObjectTemplate.h"

#include <cstdlib>

namespace loadertest {
namespace {

// Copies by iterators, so zero bytes inside an image are kept.
engine::Bytes BytesOf(const std::string& s) { return engine::Bytes(s.begin(), s.end()); }

TEST(TextureData, DecodesPngIntoRgbaRowsFromTheTop) {
    auto texture = engine::TextureData::DecodePng(BytesOf(PixelPng()), "icons/pixel.png");
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 2);
    // 2 x 2 pixels at 4 bytes each make 16.
    EXPECT_EQ(texture->pixels.size(), 16u);
    // A pixel is packed as red, green, blue, alpha from the highest byte down, so opaque red reads
    // 0xff0000ff. Row 0 is the top of the image.
    EXPECT_EQ(texture->PixelAt(0, 0), 0xff0000ffu);
    EXPECT_EQ(texture->PixelAt(1, 0), 0x00ff00ffu);
    EXPECT_EQ(texture->PixelAt(0, 1), 0x0000ffffu);
    EXPECT_EQ(texture->PixelAt(1, 1), 0xffffff80u);
    // Columns run from 0 to 1. Column 2 must throw and not run on into the next row.
    EXPECT_THROW(texture->PixelAt(2, 0), engine::OutOfRangeError);
}

TEST(SpriteAtlas, RefusesRegionsThatCannotBeDrawn) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Two of the oversized numbers fail at different stages: 1e300 fits a double and is refused as
    // a width, while 1e400 does not fit and is refused by the JSON parser. In the border case left
    // 3 plus right 2 makes 5, more than the width of 4.
    const Case cases[] = {
        {R"({"sprites": {}})", "icons/t.atlas.json: needs a \"texture\" path"},
        {R"({"texture": "icons/t.png"})", "icons/t.atlas.json: needs an object \"sprites\""},
        {R"({"texture": "icons/t.png", "sprites": {"A": {"x": -1, "y": 0, "w": 1, "h": 1}}})",
         "icons/t.atlas.json: sprite 'A': \"x\" must be 0 or more, got -1"},
        {R"({"texture": "icons/t.png", "sprites": {"A": {"x": 0, "y": 0, "w": 0, "h": 1}}})", "sprite 'A': \"w\" must be above 0"},
        {R"({"texture": "icons/t.png", "sprites": {"A": {"x": 0, "y": 0, "w": 1e300, "h": 1}}})", "sprite 'A': \"w\" must be"},
        {R"({"texture": "icons/t.png", "sprites": {"A": {"x": 1e400}}})", "icons/t.atlas.json: not valid JSON: number overflow"},
        {R"({"texture": "icons/t.png", "sprites": {"A": {"x": 0, "y": 0, "w": 4, "h": 4, "border": [3, 0, 2, 0]}}})",
         "sprite 'A': the borders are wider than the sprite"},
        {R"({"texture": "icons/t.png", "sprites": {"A": {"x": 0, "y": 0, "w": 4, "h": 4, "border": [1, 1]}}})",
         "sprite 'A': \"border\" is an array [left, bottom, right, top]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            engine::SpriteAtlas::Parse(BytesOf(c.text), "icons/t.atlas.json");
            // Reached only when the bad text was accepted. Any exception other than a format error
            // escapes the catch and fails the test as well.
            ADD_FAILURE() << "parsed";
        } catch (const engine::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The authored content loads through the loader as the game will load it.
TEST_F(LoaderTest, TheAuthoredAtlasTextureAndModelTemplateLoad) {
    // Files the test has not added are looked for in this folder, so the paths below reach the
    // authored content.
    files.SetFallbackFolder(MELODEX_CONTENT_DIR);
    files.SetAutoFinish(true);
    auto atlas = loader.LoadAsync<engine::SpriteAtlas>(Ref("icons/instruments.atlas.json"));
    ASSERT_TRUE(atlas.IsDone());
    ASSERT_FALSE(atlas.IsFaulted()) << atlas.State()->ErrorMessage();
    auto texture = loader.LoadAsync<engine::TextureData>(Ref(atlas.Result()->Texture().c_str()));
    ASSERT_TRUE(texture.IsDone());
    ASSERT_FALSE(texture.IsFaulted()) << texture.State()->ErrorMessage();
    EXPECT_GT(atlas.Result()->SpriteCount(), 0);
    auto harp = loader.LoadAsync<engine::SpriteRegion>(Ref("icons/instruments.atlas.json#Harp"));
    ASSERT_TRUE(harp.IsDone());
    ASSERT_FALSE(harp.IsFaulted()) << harp.State()->ErrorMessage();
    const glm::vec4 r = harp.Result()->rect;
    // The third and fourth components are width and height, so these sums are the region's far
    // edges. Equality is allowed, as a region may end exactly at the texture's edge.
    EXPECT_LE(r.x + r.z, static_cast<float>(texture.Result()->width)) << "the region lies in the texture";
    EXPECT_LE(r.y + r.w, static_cast<float>(texture.Result()->height));

    engine::Entity* anchor = scene->CreateEntity("Anchor");
    auto model = loader.InstantiateAsync(Ref("models/instruments/Harp.template.json"), *anchor);
    // Unlike the plain loads above, instantiation is given a frame before its task is checked.
    driver.Step();
    ASSERT_TRUE(model.IsDone());
    ASSERT_FALSE(model.IsFaulted()) << model.State()->ErrorMessage();
    EXPECT_EQ(model.Result()->GetParent(), anchor);
}

} // namespace
} // namespace loadertest
