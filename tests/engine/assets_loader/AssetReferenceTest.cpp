/*
 * Checks how an asset reference splits its text at '#' and how reference fields of a reflected
 * asset are filled from JSON. The field test registers its type, puts JSON into an in-memory file
 * system and loads it through an asset database. Good values are compared by their normalised key,
 * while bad ones must leave the field empty and put an error in the log.
 */
#include "LoaderFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReference.h"

namespace loadertest {
namespace {

// An asset with references of the three kinds the catalogue uses.
class Entry : public engine::DataAsset {
public:
    engine::AssetReference sound;
    engine::AssetReferenceT<engine::SpriteRegion> icon;
    // The non-empty default tells two cases apart: a null in the JSON clears the reference, while
    // a field missing from the JSON keeps this path.
    engine::AssetReferenceT<engine::ObjectTemplate> model{"models/default.template.json"};
    static void Reflect(engine::TypeBuilder<Entry>& t) {
        t.Field("sound", &Entry::sound);
        t.Field("icon", &Entry::icon);
        t.Field("model", &Entry::model);
    }
};

TEST(AssetReference, SplitsItsFileFromItsSubAsset) {
    const engine::AssetReference sprite("icons/instruments.atlas.json#Violin");
    EXPECT_EQ(sprite.Path(), "icons/instruments.atlas.json");
    EXPECT_EQ(sprite.SubAsset(), "Violin");
    EXPECT_TRUE(sprite.HasSubAsset());
    const engine::AssetReference sound("sounds/a.ogg");
    EXPECT_EQ(sound.Path(), "sounds/a.ogg");
    EXPECT_FALSE(sound.HasSubAsset());
    EXPECT_TRUE(engine::AssetReference().IsEmpty());
    EXPECT_FALSE(engine::AssetReference());
}

TEST(AssetReference, FieldsReadFromAPathOrNullAndRefuseWhatIsNoContentPath) {
    // The "type" value in the JSON below has to equal this string, and the registration comes
    // before the first load that looks it up.
    engine::TypeRegistry::Register<Entry>("loadertest.Entry");
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets(files);
    files.Add("catalogue/harp.asset.json", R"({"type": "loadertest.Entry", "fields": {
        "sound": "sounds/instruments/Harp.ogg", "icon": "./icons//instruments.atlas.json#Harp", "model": null}})");
    auto harp = assets.Load<Entry>("catalogue/harp.asset.json");
    ASSERT_TRUE(harp);
    EXPECT_EQ(harp->sound.Key(), "sounds/instruments/Harp.ogg");
    EXPECT_EQ(harp->icon.Key(), "icons/instruments.atlas.json#Harp") << "stored normalised";
    EXPECT_TRUE(harp->model.IsEmpty()) << "null is no reference";

    struct Case {
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"3", "field 'sound': expected an asset reference (a content path), got a number"},
        {R"("../outside.ogg")", "field 'sound': '../outside.ogg' is not a path inside the content folder"},
        {R"("icons/a.atlas.json#")", "field 'sound': 'icons/a.atlas.json#' names no sub-asset after '#'"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Each case has a path of its own, bad0 to bad2, so no case can be answered by an earlier
        // load and the logged path identifies the case.
        const std::string path = "catalogue/bad" + std::to_string(n++) + ".asset.json";
        // The value is pasted in as raw JSON, so the string cases carry their own quotes and the
        // number case does not.
        files.Add(path, std::string(R"({"type": "loadertest.Entry", "fields": {"sound": )") + c.value + "}}");
        engine::LogCapture log;
        auto bad = assets.Load<Entry>(path);
        // A bad field does not fail the load: the asset is still returned, with only that
        // reference empty.
        ASSERT_TRUE(bad);
        EXPECT_TRUE(bad->sound.IsEmpty());
        EXPECT_EQ(bad->model.Key(), "models/default.template.json") << "an absent field keeps its default";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path));
    }
}

} // namespace
} // namespace loadertest
