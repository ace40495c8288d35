// Content that once took the loaders down (found by the content fuzz target, tests/fuzz): each is
// now one clear error, and loading goes on.
#include "ProbeTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/HeadlessFileSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneBuilder.h"
#include "engine/scenes/SceneManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads malformed and oversized scene content and checks the error text, the number of errors
// logged and what is left of the scene. The fixture's constructor registers the probe types and
// configures the SceneManager with the test's files and assets, ahead of any load. One test goes
// through a file and LoadSceneAsync; the others hand parsed JSON straight to LoadSceneNow. Where
// errors are counted, the LogCapture is made before the load, so that it is there when they are
// logged.
struct HostileContentTest : ::testing::Test {
    HostileContentTest() {
        probe::RegisterProbeTypes();
        files.SetAutoFinish(true);
        scenes.Configure(files, assets);
    }
    engine::HeadlessDriver driver;
    engine::HeadlessFileSystem files;
    // Members are initialised in the order they stand, so this has to follow files, and scenes has
    // to follow driver.
    engine::AssetDatabase assets{files};
    engine::SceneManager& scenes = driver.GetWorld().GetService<engine::SceneManager>();
};

// Repeats open and close around inner: Nested("[", "", "]", 3) gives [[[]]], and zero levels give
// inner alone. It loops instead of recursing, so a large depth costs no stack here.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

TEST_F(HostileContentTest, ANumberTooLargeForADoubleIsAFormatErrorNamingTheFile) {
    // nlohmann reports it as out_of_range, not parse_error: it used to escape as another exception.
    const std::string text = R"({"entities": [{"name": "A", "transform": {"scale": 1e400}}]})";
    try {
        engine::ParseJsonFile(engine::Bytes(text.begin(), text.end()), "scenes/huge.scene.json");
        // An exception of another type passes the handler below, and gtest then fails the test.
        FAIL() << "no error";
    } catch (const engine::FormatError& e) {
        // The number starts at column 52 and has five characters, so column 56 is its last one.
        EXPECT_STREQ(e.what(),
                     "scenes/huge.scene.json: not valid JSON: number overflow parsing '1e400' at line 1, column 56");
    }

    // The same text through the file system: here the error has to end up in the load's state
    // instead of being thrown at the caller.
    files.Add("scenes/huge.scene.json", text);
    auto load = scenes.LoadSceneAsync("scenes/huge.scene.json");
    driver.Step();
    ASSERT_TRUE(load.IsFaulted());
    load.State()->MarkObserved();
    EXPECT_NE(load.State()->ErrorMessage().find("scenes/huge.scene.json: not valid JSON"), std::string::npos);
    // A load that fails leaves no half-built scene in the world.
    EXPECT_TRUE(driver.GetWorld().GetScenes().empty());
}

TEST_F(HostileContentTest, AnEntityCountPastTheLimitBuildsNoneWithOneError) {
    // Each entity costs memory and a turn of every frame: a scene of a hundred thousand is refused.
    engine::LogCapture log;
    std::string text = R"({"entities": [)";
    // The bound is inclusive: at a limit of 20000 this writes 20001 top-level entities, one too
    // many before any child is counted. The 10001 with an even i have a child each, which makes
    // 30002 in all.
    for (std::size_t i = 0; i <= engine::SceneBuilder::kMaxEntities; ++i)
        text += std::string(i == 0 ? "" : ",") + (i % 2 ? R"({"name": "E"})" : R"({"name": "P", "children": [{}]})");
    text += "]}";
    engine::Scene* scene = scenes.LoadSceneNow("scenes/crowd.scene.json", engine::Json::parse(text));
    // The scene itself is still made and returned; only its entities are refused, with one error
    // for the whole file.
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->EntityCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "scenes/crowd.scene.json: holds more than 20000 entities"));
}

TEST_F(HostileContentTest, EntitiesNestedPastTheLimitAreSkippedWithOneError) {
    // 20,000 levels of children overflowed the stack of the recursive builder.
    engine::LogCapture log;
    // Each level opens an object and its children array, so the closing text ends the array first
    // and then the object. With the leaf this makes 20001 entities, past the count limit too, yet
    // the one error expected below is the one for depth.
    const std::string text = R"({"entities": [)" +
                             Nested(R"({"name": "N", "children": [)", R"({"name": "Leaf"})", "]}", 20000) +
                             "]}";
    engine::Scene* scene = scenes.LoadSceneNow("scenes/deep.scene.json", engine::Json::parse(text));
    EXPECT_EQ(scene->EntityCount(), engine::SceneBuilder::kMaxDepth);
    // Starts with one name and adds kMaxDepth - 1 more, so at a limit of 128 this is the path of
    // the entity on level 128, the last one built.
    std::string deepest = "N";
    for (int i = 1; i < engine::SceneBuilder::kMaxDepth; ++i)
        deepest += "/N";
    ASSERT_NE(scene->FindByPath(deepest), nullptr);
    EXPECT_TRUE(scene->FindByPath(deepest)->GetChildren().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "scenes/deep.scene.json: object 'N/N/N"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "field 'children': entities nest deeper than 128 levels; the deeper ones are skipped"));
}

TEST_F(HostileContentTest, ADeeplyNestedCallArgumentIsDescribedNotDumped) {
    // Writing the value into the message recursed once per level and overflowed the stack.
    engine::LogCapture log;
    // The call targets id 2, the very probe that holds it, so the target is valid and the argument
    // is the only fault.
    const std::string text =
        R"({"entities": [{"id": 1, "name": "A", "components": [{"id": 2, "type": "probe.Probe",
        "fields": {"onPoke": [{"target": 2, "method": "Poke", "argument": )" +
        Nested("[", "", "]", 100000) + R"(}]}}]}]})";
    engine::Scene* scene = scenes.LoadSceneNow("scenes/arg.scene.json", engine::Json::parse(text));
    auto* probe = scene->FindByPath("A")->GetComponent<probe::Probe>();
    ASSERT_NE(probe, nullptr);
    // Only the outermost array is described: it holds one value, the next array, however deep that
    // goes.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "scenes/arg.scene.json: object 'A' component probe.Probe: field 'onPoke': "
                             "call 0: unsupported call argument: an array of 1 values"));
}

} // namespace

namespace {

// 4294967297 is 2 to the power of 32, plus 1. Cut to 32 bits it would become 1, the id of A, and
// the reference would silently point at the wrong object.
TEST(HostileContentIds, OutOfRangeIdsAndOneBadCallAreReportedAndTheRestLoads) {
    probe::RegisterProbeTypes();
    engine::LogCapture log;
    engine::HeadlessDriver driver;
    engine::HeadlessFileSystem files;
    engine::AssetDatabase assets(files);
    auto& scenes = driver.GetWorld().GetService<engine::SceneManager>();
    scenes.Configure(files, assets);
    engine::Scene* scene = scenes.LoadSceneNow("scenes/ids.scene.json", engine::Json::parse(R"({"entities": [
      {"id": 4294967297, "name": "Huge"},
      {"id": 1, "name": "A", "components": [{"id": 2, "type": "probe.Probe", "fields": {
         "target": 4294967297,
         "onPoke": [{"target": 2, "method": "Poke"}, {"target": [1], "method": "Poke"}, {"target": 2, "method": "Poke"}]}}]}]})"));
    auto* probe = scene->FindByPath("A")->GetComponent<probe::Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->target) << "4294967297 is not taken for 1";
    // Calls 0 and 2 are kept; call 1, whose target is an array, is dropped alone.
    EXPECT_EQ(probe->onPoke.GetPersistentEventCount(), 2) << "the good calls stay";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "object 'Huge': field 'id': expected a local id"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field 'onPoke': call 1:"));
    // One each for the id of Huge, the probe's target field and call 1. The error for the target
    // field is checked by this count alone.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

} // namespace
