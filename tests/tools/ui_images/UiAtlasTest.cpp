// The tool's atlas places every picture apart, the engine reads its file back, and the committed
// files in content/icons are what the tool draws today.
#include "tools/ui_images/AtlasPacker.h"
#include "tools/ui_images/UiImageSet.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextureData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Binary mode keeps every byte as stored. A file that cannot be opened gives empty Bytes, not an
// error, so a missing file shows up in the checks that follow.
engine::Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return engine::Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(AtlasPacker, KeepsPaddingBetweenRectsAndFitsThemInAPowerOfTwo) {
    const std::vector<glm::ivec2> sizes = {{100, 40}, {30, 90}, {200, 200}, {500, 10}, {64, 64}, {64, 64}};
    const auto packed = tools::AtlasPacker::Pack(sizes, 512, 4);
    ASSERT_TRUE(packed.ok);
    EXPECT_EQ(packed.size.x, 512);
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 300 & 299 is
    // not.
    EXPECT_EQ(packed.size.y & (packed.size.y - 1), 0);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const glm::ivec2 a = packed.positions[i];
        EXPECT_GE(a.x, 4);
        EXPECT_GE(a.y, 4);
        EXPECT_LE(a.x + sizes[i].x + 4, packed.size.x);
        EXPECT_LE(a.y + sizes[i].y + 4, packed.size.y);
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const glm::ivec2 b = packed.positions[j];
            // Two rects are apart when at least one axis has 4 pixels or more between them,
            // whichever of the two comes first. Overlap on the other axis is fine.
            const bool apart = a.x + sizes[i].x + 4 <= b.x || b.x + sizes[j].x + 4 <= a.x ||
                               a.y + sizes[i].y + 4 <= b.y || b.y + sizes[j].y + 4 <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // 600 pixels cannot fit a width of 512, and the packer must say so through `ok`.
    EXPECT_FALSE(tools::AtlasPacker::Pack({{600, 10}}, 512, 4).ok);
}

TEST(UiAtlas, TheEngineReadsEverySpriteWhereItWasDrawn) {
    const auto images = tools::UiImageSet::Make();
    // The texture name is only written into the JSON here; no file is read or saved, and the
    // pixels stay in atlas.texture.
    const auto atlas = tools::UiImageSet::Pack(images, "icons/ui.png");
    const engine::Bytes json(atlas.json.begin(), atlas.json.end());
    const auto parsed = engine::SpriteAtlas::Parse(json, "icons/ui.atlas.json");
    EXPECT_EQ(parsed->Texture(), "icons/ui.png");
    ASSERT_EQ(parsed->SpriteCount(), static_cast<int>(images.size()));
    for (const auto& image : images) {
        SCOPED_TRACE(image.name);
        const engine::SpriteRegion* region = parsed->Find(image.name);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->border, image.border);
        // The rect is in atlas pixels, with x and y at the first pixel of the sprite and z as its
        // width. The width is asserted before the pixel loop, so a wrong size is reported as such
        // and not as a stray colour.
        const int x0 = static_cast<int>(region->rect.x), y0 = static_cast<int>(region->rect.y);
        ASSERT_EQ(static_cast<int>(region->rect.z), image.pixels.Width());
        for (int y = 0; y < image.pixels.Height(); ++y)
            for (int x = 0; x < image.pixels.Width(); ++x)
                ASSERT_EQ(atlas.texture.At(x0 + x, y0 + y), image.pixels.At(x, y));
        // Edges repeated outwards: filtering at the sprite's edge reads its own pixels.
        EXPECT_EQ(atlas.texture.At(x0 - 1, y0), image.pixels.At(0, 0));
    }
    // One sprite of each kind: the box has borders for nine-slicing, the icon has none.
    EXPECT_TRUE(parsed->Find("RoundedBox")->IsSliced());
    EXPECT_FALSE(parsed->Find("ArCube")->IsSliced());
}

TEST(UiAtlas, TheCommittedPicturesAreWhatTheToolDraws) {
    const std::string icons = std::string(MELODEX_CONTENT_DIR) + "/icons/";
    const auto atlas = tools::UiImageSet::Pack(tools::UiImageSet::Make(), "icons/ui.png");
    const engine::Bytes json = ReadFile(icons + "ui.atlas.json");
    // The JSON is compared character by character, so even a change in its spacing or number
    // format calls for new committed files.
    EXPECT_EQ(std::string(json.begin(), json.end()), atlas.json)
        << "run melodex-ui-images content/ and commit";
    struct Picture {
        const char* file;
        tools::Raster drawn;
    };
    const Picture pictures[] = {{"ui.png", atlas.texture},
                                {"ui_background.png", tools::UiImageSet::BackgroundTile()}};
    // The pictures are compared as decoded pixels, not as PNG bytes, so a different compression of
    // the same image still passes. The sizes are asserted first, which gives a clearer message
    // than two unequal pixel arrays.
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        const auto decoded = engine::TextureData::DecodePng(ReadFile(icons + p.file), p.file);
        ASSERT_EQ(decoded->width, p.drawn.Width());
        ASSERT_EQ(decoded->height, p.drawn.Height());
        EXPECT_TRUE(decoded->pixels == p.drawn.ToRgba8()) << "run melodex-ui-images content/ and commit";
    }
}

} // namespace
