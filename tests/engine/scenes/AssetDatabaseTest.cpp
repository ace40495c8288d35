#include "ProbeTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace {

struct AssetDatabaseTest : ::testing::Test {
    // Registration has to come before the first load, because the "type" string in a file is
    // looked up among the registered names.
    AssetDatabaseTest() { probe::RegisterProbeTypes(); }
    engine::HeadlessFileSystem files;
    // Built from files, so it must stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    engine::AssetDatabase assets{files};
};

TEST_F(AssetDatabaseTest, ReadsStoredFieldsKeepsDefaultsAndRunsTheLoadHook) {
    files.Add("settings/main.asset.json", R"({"type": "probe.Settings", "fields": {
        "count": 3, "title": "Main", "tints": [{"label": "warm", "colour": [1, 0.5, 0, 1]}],
        "next": "settings/other.asset.json"}})");
    // Points back at main, so loading main reaches main again while following "next". The load has
    // to end with two objects joined in a ring, not recurse without end.
    files.Add("settings/other.asset.json", R"({"type": "probe.Settings", "name": "Second", "fields": {"next": "settings/main.asset.json"}})");
    auto main = assets.Load<probe::Settings>("settings/main.asset.json");
    ASSERT_TRUE(main);
    // The file gives no "name", so the name is the file's stem, "main"; the other file sets
    // "Second" and keeps that.
    EXPECT_EQ(main->GetName(), "main");
    EXPECT_EQ(main->count, 3);
    EXPECT_FLOAT_EQ(main->speed, 1.5f) << "absent fields keep their defaults";
    EXPECT_TRUE(main->loaded);
    ASSERT_EQ(main->tints.size(), 1u);
    EXPECT_FLOAT_EQ(main->tints[0].colour.g, 0.5f);
    ASSERT_TRUE(main->next);
    EXPECT_EQ(main->next->GetName(), "Second");
    EXPECT_EQ(main->next->next.Get(), main.Get()) << "assets may refer to each other";
    // "./settings//main.asset.json" is another spelling of the same path. It must give the object
    // already loaded, not a second copy.
    EXPECT_EQ(assets.Load("./settings//main.asset.json").Get(), main.Get()) << "one object per path";
}

// Cases with loads false fail before there is a usable object: bad syntax, wrong top-level value,
// no file, unknown type. Those with loads true have one bad field, which is reported and passed
// over.
TEST_F(AssetDatabaseTest, EachBadInputIsOneClearErrorAndTheRestStillLoads) {
    struct Case {
        const char* name;
        const char* text;        // nullptr: no such file
        const char* expectError; // a fragment of the one error
        bool loads;              // the asset itself still loads
    };
    // Positions in the expected texts are part of the check. The malformed text is 49 characters
    // long, so its end is met at column 50; in the overflow text 1e400 fills columns 22 to 26 of
    // the second line, and column 26 is reported.
    const Case cases[] = {
        {"malformed", R"({"type": "probe.Settings", "fields": {"count": 3,)",
         "bad/malformed.asset.json: not valid JSON: parse error at line 1, column 50: "
         "syntax error while parsing object key - unexpected end of input; expected string literal",
         false},
        {"overflow", "{\"type\": \"probe.Settings\",\n \"fields\": {\"speed\": 1e400}}",
         "bad/overflow.asset.json: not valid JSON: number overflow parsing '1e400' at line 2, column 26",
         false},
        {"not an object", R"([{"type": "probe.Settings"}])",
         "bad/not an object.asset.json: not a data asset: the file holds a JSON array, not an object", false},
        {"missing", nullptr, "bad/missing.asset.json: no such file", false},
        {"unknown type", R"({"type": "probe.Nothing"})", "\"probe.Nothing\" is not a known data-asset type", false},
        {"wrong field type", R"({"type": "probe.Settings", "fields": {"count": "three", "title": "kept"}})",
         "asset 'wrong field type' (probe.Settings): field 'count': expected a whole number, got a string", true},
        {"unknown field", R"({"type": "probe.Settings", "fields": {"colour": 1, "title": "kept"}})",
         "field 'colour': not a stored field of probe.Settings", true},
        {"missing asset", R"({"type": "probe.Settings", "fields": {"next": "settings/none.asset.json", "title": "kept"}})",
         "field 'next': settings/none.asset.json: no such file", true},
        {"bad record", R"({"type": "probe.Settings", "fields": {"tints": [{"colour": [1, 2]}], "title": "kept"}})",
         "field 'tints': element 0: 'colour': expected an array of 4 numbers", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("bad/") + c.name + ".asset.json";
        if (c.text)
            files.Add(path, c.text);
        // Made anew for each case and before the load, so the count of one error belongs to this
        // case alone.
        engine::LogCapture log;
        auto asset = assets.Load<probe::Settings>(path);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expectError)) << log.Entries().front().message;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path)) << "the error names the file";
        EXPECT_EQ(static_cast<bool>(asset), c.loads);
        if (asset) {
            // The title stands after the bad field in the texts that load, so "kept" proves that
            // reading went on past the error.
            EXPECT_EQ(asset->title, "kept");
        }
    }
}

TEST_F(AssetDatabaseTest, AFileThatCouldNotBeReadIsReadAgainWhenNextAskedFor) {
    const std::string path = "later/model.asset.json";
    {
        engine::LogCapture log;
        EXPECT_FALSE(assets.Load<probe::Settings>(path)) << "not there yet (a download that failed)";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
    files.Add(path, R"({"type": "probe.Settings", "fields": {"title": "arrived"}})");
    auto asset = assets.Load<probe::Settings>(path);
    ASSERT_TRUE(asset) << "the second request reads the file again";
    EXPECT_EQ(asset->title, "arrived");

    files.Add("later/bad.asset.json", R"({"type": "probe.Nothing"})");
    EXPECT_FALSE(assets.Load<probe::Settings>("later/bad.asset.json"));
    files.Add("later/bad.asset.json", R"({"type": "probe.Settings"})");
    engine::LogCapture log;
    EXPECT_FALSE(assets.Load<probe::Settings>("later/bad.asset.json")) << "a file read and found bad stays failed";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "not a known data-asset type")) << "reported once";
}

TEST(AssetPath, StaysInsideTheContentFolder) {
    EXPECT_EQ(engine::AssetPath::Normalise("./a//b/c.json"), "a/b/c.json");
    // Refused are the empty path, an absolute one, any that climbs above the root and one with a
    // backslash. "a/../../b" enters one folder and leaves two, so it ends outside although it
    // starts inside.
    for (const char* bad : {"", "/etc/passwd", "../secrets.json", "a/../../b", "a\\b"})
        EXPECT_FALSE(engine::AssetPath::Normalise(bad)) << bad;
    // Stem drops the folder and the whole ".asset.json", not just the last extension.
    EXPECT_EQ(engine::AssetPath::Stem("catalogue/Violin.asset.json"), "Violin");
}

} // namespace
