// melodex-font-atlas's parts: the characters it collects from the content's texts, and an atlas
// baked from the Debian faces that the engine reads back with the same glyphs and metrics.
#include "tools/font_atlas/FontAtlasWriter.h"
#include "tools/font_atlas/FontBaker.h"
#include "tools/font_atlas/GlyphSet.h"

#include "engine/assets/TextureData.h"
#include "engine/uirender/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// The binary search needs codes in ascending order, which the sets from ForTexts and Collect must
// provide. In an unsorted list it could miss a character that is there.
bool Holds(const std::vector<char32_t>& codes, char32_t c) {
    return std::binary_search(codes.begin(), codes.end(), c);
}

// The folder comes from a macro that the build must define as a string literal. Making it a
// std::string first is what lets + join the parts.
std::string Font(const char* file) {
    return std::string(MELODEX_FONT_SOURCE_DIR) + "/" + file;
}

TEST(GlyphSet, HoldsASCIIThePunctuationTheFallbackAndEveryCharacterOfTheTextsWithItsCapital) {
    // The literals are split after some escapes because a hex escape takes in every hex digit that
    // follows: "\x9Fe" would be read as one number, not as the last byte of the sharp s and then
    // an e.
    const auto codes = tools::GlyphSet::ForTexts({"Gro\xC3\x9F" "e Fl\xC3\xB6te", "\xC3\xA9" "tude\tn\xC2\xB0 5\n"});
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    // The range is the printable ASCII characters, 0x20 to 0x7E. The bound leaves out 0x7F, which
    // is a control character.
    for (char32_t c = 0x20; c < 0x7F; ++c)
        EXPECT_TRUE(Holds(codes, c)) << static_cast<int>(c);
    EXPECT_TRUE(Holds(codes, U'\u00B7')); // the quiz title's middle dot
    EXPECT_TRUE(Holds(codes, tools::GlyphSet::kFallback));
    struct Case {
        char32_t c;
        bool held;
    };
    // The capitals marked true stand in neither text, so they can only come from the small
    // letters. For instance U+00D6 is there because "Flöte" holds U+00F6.
    const Case cases[] = {
        {U'\u00F6', true}, {U'\u00D6', true},   // o with diaeresis, and its capital for the letter choices
        {U'\u00E9', true}, {U'\u00C9', true},   // e with acute
        {U'\u00DF', true},                       // sharp s (its capital is itself here)
        {U'\u00B0', true},                       // the degree sign
        {U'\t', false},    {U'\n', false},       // control characters draw nothing
        {U'\u00C0', false},                      // in no text
    };
    for (const Case& c : cases)
        EXPECT_EQ(Holds(codes, c.c), c.held) << std::hex << static_cast<uint32_t>(c.c);
}

TEST(GlyphSet, ReadsTheTextFoldersAndNamesAFileThatIsNotJson) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "melodex-glyph-set";
    // A run that stopped half way may have left its broken.asset.json here, and the first Collect
    // below would then throw. Starting from no folder keeps the runs independent.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "catalogue" / "instruments");
    std::filesystem::create_directories(folder / "sounds");
    std::ofstream(folder / "catalogue" / "instruments" / "Erhu.asset.json")
        << R"({"fields": {"instrumentName": "Erhu", "description": ["\u4E8C\u80E1"]}})";
    std::ofstream(folder / "sounds" / "recipes.json") << R"({"name": "\u266B"})"; // not a text folder
    const auto codes = tools::GlyphSet::Collect(folder.string());
    EXPECT_TRUE(Holds(codes, U'\u4E8C'));
    EXPECT_TRUE(Holds(codes, U'\u80E1'));
    EXPECT_FALSE(Holds(codes, U'\u266B'));

    // The JSON breaks off after the colon. The good file is still beside it, so one bad file is
    // enough to make the whole collection fail.
    std::ofstream(folder / "catalogue" / "broken.asset.json") << R"({"fields": )";
    try {
        tools::GlyphSet::Collect(folder.string());
        // Reached only when Collect did not throw. ADD_FAILURE records that and lets the test go
        // on to the clean-up at its end.
        ADD_FAILURE() << "a file that is not JSON was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken.asset.json: not valid JSON"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(folder);
}

TEST(FontBaker, BakesAnAtlasTheEngineReadsBackWithTheSameGlyphs) {
    // The three escaped bytes are the check mark U+2713, a character well outside Latin that the
    // baker must find in the faces too.
    const std::vector<char32_t> codes = tools::GlyphSet::ForTexts({"Violin \xE2\x9C\x93"});
    const tools::BakedAtlas baked = tools::FontBaker::Bake(
        {{"regular", Font("DejaVuSans.ttf")}, {"bold", Font("DejaVuSans-Bold.ttf")}}, codes, {});
    // An assertion rather than an expectation, since the lines below index both faces.
    ASSERT_EQ(baked.faces.size(), 2u);
    EXPECT_EQ(baked.fallback, U'\uFFFD');
    EXPECT_EQ(baked.faces[0].glyphs.size(), codes.size()); // DejaVu has them all
    EXPECT_FALSE(baked.faces[0].kerning.empty());

    const std::string metrics = tools::FontAtlasWriter::Metrics(baked);
    // From here the test takes the engine's side: the metrics and the PNG are made in memory and
    // handed to the engine's own decoders, with no file written. The names passed along are only
    // labels.
    const auto image = engine::TextureData::DecodePng(tools::FontAtlasWriter::Image(baked), "fonts/test.png");
    std::string error;
    const auto atlas = engine::FontAtlas::Decode(engine::Bytes(metrics.begin(), metrics.end()), "fonts/test.json",
                                                 *image, "fonts/test.png", error);
    // Decode reports a failure by a null atlas and a text in error, so this must stop the test
    // before atlas is used.
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->GetTexture().GetWidth(), baked.width);
    EXPECT_EQ(atlas->GetPixelsPerEm(), baked.pixelsPerEm);
    // Index 0 is the regular face and 1 the bold one, in the order they were given to Bake.
    // Swapping them there would compare each face with the other's metrics.
    for (std::size_t f = 0; f < 2; ++f) {
        const engine::Font& font = atlas->GetFont(f == 0 ? engine::FontStyle::Normal : engine::FontStyle::Bold);
        for (const tools::BakedGlyph& g : baked.faces[f].glyphs) {
            EXPECT_TRUE(font.Has(g.codePoint));
            EXPECT_NEAR(font.Find(g.codePoint).advance, g.advance, 1e-4f);
            // Every texel of a glyph's field sits where its metrics say, upright in the image.
            const int x = g.x + g.width / 2, y = g.y + g.height / 3;
            // A glyph of width 0 has no texel of its own, and x and y would then point at
            // something else in the atlas.
            if (g.width > 0) {
                // The field has one value per texel, row after row, and must come back as the top
                // byte of the pixel. Sampling at a third of the height is what can show a flipped
                // glyph: with a height of 30 this reads row 10, where an upside-down glyph would
                // have its row 19.
                EXPECT_EQ(image->PixelAt(x, y) >> 24, baked.field[static_cast<std::size_t>(y * baked.width + x)]);
            }
        }
    }
}

TEST(FontBaker, AFileThatIsNotAFontIsNamed) {
    const auto file = std::filesystem::path(testing::TempDir()) / "melodex-not-a-font.ttf";
    // The file exists and can be read, so the error can only be about its contents.
    std::ofstream(file) << std::string(64, 'A');
    try {
        tools::FontBaker::Bake({{"regular", file.string()}}, {U'A'}, {});
        ADD_FAILURE() << "a file that is not a font was baked";
    } catch (const std::runtime_error& e) {
        // The whole message is compared, so the path must come first and in the form it was given.
        EXPECT_EQ(std::string(e.what()), file.string() + ": not a TrueType font file");
    }
    std::filesystem::remove(file);
}

} // namespace
