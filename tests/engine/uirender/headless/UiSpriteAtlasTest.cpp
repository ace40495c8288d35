// Sprites of atlases in content: found through the asset database by "atlas#Name", on their
// atlas's texture (loaded once), with rects turned to count from the lower-left corner; and
// regions loaded by the asset loader made drawable.
#include "engine/uirender/UiRenderFixture.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/LogCapture.h"
#include "engine/render/RenderTypes.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UiTypes.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {
using uirendertest::Stage;

// files is declared before assets because the database is built on a reference to it, and members
// are constructed in the order of their declaration. The constructor registers the UI asset kinds,
// so a test can ask for sprites at once.
struct Database {
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets{files};
    Database() { engine::RegisterUiAssetKinds(assets); }
};

TEST(UiSpriteAtlas, FindsSpritesByAtlasAndNameOnTheAtlasTexture) {
    Database db;
    // A 64 x 32 texture; the atlas counts from the top-left.
    auto png = engine::Texture2D(64, 32).EncodeToPng();
    // The image goes in under the very path that the atlas below gives as its "texture"; the two
    // strings have to match for the sprites to load.
    db.files.Add("icons/t.png", std::string(png.begin(), png.end()));
    db.files.Add("icons/t.atlas.json", R"({"texture": "icons/t.png", "sprites": {
        "Top": {"x": 8, "y": 0, "w": 16, "h": 10},
        "Frame": {"x": 32, "y": 12, "w": 32, "h": 20, "border": [4, 5, 6, 7]}}})");
    engine::Sprite* top = db.assets.Load<engine::Sprite>("icons/t.atlas.json#Top").Get();
    engine::Sprite* frame = db.assets.Load<engine::Sprite>("icons/t.atlas.json#Frame").Get();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(frame, nullptr);
    // The new y is texture height minus atlas y minus sprite height: 32 - 0 - 10 = 22 for Top, and
    // 32 - 12 - 20 = 0 for Frame. The x, width and height stay as written.
    EXPECT_EQ(top->rect, glm::vec4(8, 22, 16, 10)); // the top rows of the image are the texture's last
    EXPECT_EQ(frame->rect, glm::vec4(32, 0, 32, 20));
    // The border comes through in the order of the file, with no turning like that of the rect.
    EXPECT_EQ(frame->border, glm::vec4(4, 5, 6, 7));
    EXPECT_TRUE(frame->IsSliced());
    // A UV rect holds two corners, not a corner and a size: the right edge is (8 + 16) / 64 and
    // the top edge is (22 + 10) / 32 = 1.
    EXPECT_EQ(top->GetUvRect(), glm::vec4(8.0f / 64, 22.0f / 32, 24.0f / 64, 1.0f));
    EXPECT_EQ(top->GetPath(), "icons/t.atlas.json#Top");
    // One texture for both, the one the database holds for the path.
    EXPECT_EQ(top->texture.Get(), frame->texture.Get());
    EXPECT_EQ(top->texture.Get(), db.assets.Load("icons/t.png").Get());
    EXPECT_EQ(top->texture->GetWidth(), 64);
}

TEST(UiSpriteAtlas, TheGamesUiAtlasHasItsNineSliceBoxes) {
    Database db;
    // Nothing is added to the file system here, so the atlas and its texture have to come from the
    // content folder.
    db.files.SetFallbackFolder(uirendertest::ContentFolder());
    for (const char* name : {"RoundedBox", "Button", "AnswerBox", "Pill"}) {
        SCOPED_TRACE(name);
        engine::Sprite* s = db.assets.Load<engine::Sprite>(std::string("icons/ui.atlas.json#") + name).Get();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->IsSliced());
        EXPECT_NE(s->texture.Get(), nullptr);
    }
    // These need only exist; whether they have a border is not checked.
    for (const char* name : {"ArCube", "ArCamera", "Note", "White", "Circle"})
        EXPECT_NE(db.assets.Load<engine::Sprite>(std::string("icons/ui.atlas.json#") + name).Get(), nullptr)
            << name;
}

// Runs a table of atlases through the same load. In each case the load has to give null and log an
// error that names the atlas file and what is wrong with it.
TEST(UiSpriteAtlas, BadAtlasesAreReportedByFileAndSprite) {
    struct Case {
        const char* name;
        const char* atlas;
        const char* reference;
        const char* message;
    };
    // The second atlas has an empty sprite list as well as a missing texture, and it is the
    // texture that must be reported. In the third, x 60 plus width 8 ends at 68, past the
    // texture's width of 64.
    const Case cases[] = {
        {"no such sprite",
         R"({"texture": "icons/t.png", "sprites": {"A": {"x": 0, "y": 0, "w": 4, "h": 4}}})",
         "icons/bad.atlas.json#Tuba", "'icons/bad.atlas.json' holds no asset named 'Tuba'"},
        {"missing texture", R"({"texture": "icons/none.png", "sprites": {}})", "icons/bad.atlas.json#A",
         "icons/bad.atlas.json: its texture 'icons/none.png' cannot be loaded"},
        {"outside the texture",
         R"({"texture": "icons/t.png", "sprites": {"A": {"x": 60, "y": 0, "w": 8, "h": 4}}})",
         "icons/bad.atlas.json#A",
         "icons/bad.atlas.json: sprite 'A' reaches outside its 64x32 texture 'icons/t.png'"},
        {"not an atlas", R"([1, 2])", "icons/bad.atlas.json#A",
         "icons/bad.atlas.json: a sprite atlas is a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases put different text at the same path, so each gets a database of its own and
        // cannot meet an atlas loaded for the case before.
        Database db;
        auto png = engine::Texture2D(64, 32).EncodeToPng();
        db.files.Add("icons/t.png", std::string(png.begin(), png.end()));
        db.files.Add("icons/bad.atlas.json", c.atlas);
        engine::LogCapture log;
        EXPECT_EQ(db.assets.Load(c.reference).Get(), nullptr);
        // The last message is printed when the expected one is missing. The check for an empty log
        // is needed because back() on an empty container is undefined.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message))
            << (log.Entries().empty() ? "" : log.Entries().back().message);
    }
}

TEST(UiSpriteAtlas, ImagesInSceneFilesNameSpritesAndMaterialsByPath) {
    // The scene below names its components by strings, so the types are registered before it is
    // loaded.
    engine::RegisterUiTypes();
    engine::RegisterRenderTypes();
    Stage s;
    engine::LogCapture log;
    auto& scenes = s.world.GetService<engine::SceneManager>();
    scenes.Configure(s.files, s.assets);
    engine::Scene* scene = scenes.LoadSceneNow("scenes/ui.scene.json", engine::Json::parse(R"({"entities": [
      {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [
         {"name": "Background", "components": [
            {"type": "RectTransform"},
            {"type": "Image", "fields": {"material": "icons/ui_background_material.asset.json"}}]},
         {"name": "Button", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [200, 120]}},
            {"type": "Image", "fields": {"sprite": "icons/ui.atlas.json#Button", "type": "Sliced"}}]},
         {"name": "Label", "components": [
            {"type": "RectTransform"},
            {"type": "Text", "fields": {"text": "A", "fontStyle": "Bold"}}]}]}]})"));
    ASSERT_NE(scene, nullptr);
    // The streamed text is evaluated only if the check fails, and then the log holds at least one
    // entry for front() to return.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Entries().front().message;
    auto* button = scene->FindByPath("Canvas/Button")->GetComponent<engine::Image>();
    ASSERT_NE(button->GetSprite(), nullptr);
    // The sprite's name is the part of the reference after the '#', without the atlas path.
    EXPECT_EQ(button->GetSprite()->GetName(), "Button");
    EXPECT_EQ(button->GetType(), engine::Image::Type::Sliced);
    auto* background = scene->FindByPath("Canvas/Background")->GetComponent<engine::Image>();
    engine::Material* material = background->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShading(), engine::Shading::Unlit);
    ASSERT_NE(material->GetMainTexture(), nullptr);
    EXPECT_EQ(material->GetMainTexture()->GetWrapMode(), engine::TextureWrap::Repeat);
    // A scale above 1 takes the texture coordinates past the edge of the image, which gives tiles
    // only together with the Repeat wrap mode checked above.
    EXPECT_GT(material->GetTextureScale("_MainTex").x, 1.0f);
    EXPECT_EQ(scene->FindByPath("Canvas/Label")->GetComponent<engine::Text>()->GetFontStyle(),
              engine::FontStyle::Bold);
    // And they draw: the background tile, then the button on the atlas, then the label.
    EXPECT_EQ(s.Frame().size(), 3u);
}

// Takes the other way to a sprite: the atlas is parsed from its bytes, and the database is used
// just for the texture. The region still counts from the top-left, so MakeRegionSprite has to turn
// the rect.
TEST(UiSpriteAtlas, RegionsFromTheLoaderBecomeDrawableSprites) {
    Database db;
    db.files.SetFallbackFolder(uirendertest::ContentFolder());
    engine::Bytes bytes;
    std::string error;
    ASSERT_TRUE(db.files.ReadNow("icons/instruments.atlas.json", bytes, error)) << error;
    const auto atlas = engine::SpriteAtlas::Parse(bytes, "icons/instruments.atlas.json");
    const auto region = engine::SpriteAtlas::GetSprite(atlas, "Violin");
    const std::unique_ptr<engine::Sprite> sprite = engine::MakeRegionSprite(*region, db.assets);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture.Get(), nullptr);
    const int height = sprite->texture->GetHeight();
    // In these vectors z is the width and w the height. The expected y is worked out from the
    // loaded texture's height, so the check holds if the instrument atlas is laid out anew.
    EXPECT_EQ(sprite->rect,
              glm::vec4(region->rect.x, static_cast<float>(height) - region->rect.y - region->rect.w,
                        region->rect.z, region->rect.w));
    // A second sprite of the same texture shares it.
    EXPECT_EQ(engine::MakeRegionSprite(*region, db.assets)->texture.Get(), sprite->texture.Get());

    // A region made by hand, with a texture path that leads to no file. The result has to be null
    // and an error, not a sprite without a texture.
    engine::SpriteRegion lost("Lost");
    lost.texture = "icons/nowhere.png";
    engine::LogCapture log;
    EXPECT_EQ(engine::MakeRegionSprite(lost, db.assets), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "its texture 'icons/nowhere.png' cannot be loaded"));
}

} // namespace
