/*
 * Makes asset loads fail in many ways and checks what the caller gets: a faulted task whose
 * message names the file and the fault, and a cache that keeps no entry for it. The fixture
 * supplies an in-memory file system, a loader and a driver; with automatic finishing on, a load is
 * over as soon as it is started, and otherwise the test finishes the reads itself. Each expected
 * failure is marked as observed, since an unobserved one goes to the log. Further tests cover a
 * retry after a failure, a load nobody waits for, decoders with poor errors, and a loader used
 * before it is configured.
 */
#include "LoaderFixture.h"

#include <functional>
#include <memory>

namespace loadertest {
namespace {

using engine::SpriteAtlas;
using engine::SpriteRegion;
using engine::TextureData;

using StartLoad = std::function<std::shared_ptr<engine::TaskStateBase>(engine::AssetLoader&)>;
// Packs a load into a function to be called later. The returned state is held by its base class,
// so that loads of different asset types fit into one table. The key is kept as a pointer, which
// is enough for the string literals passed here.
template <class T>
StartLoad Load(const char* key) {
    return [key](engine::AssetLoader& l) { return std::shared_ptr<engine::TaskStateBase>(l.LoadAsync<T>(Ref(key)).State()); };
}

TEST_F(LoaderTest, EveryFailedLoadEndsItsTaskWithTheFileAndTheFaultNamedAndHoldsNothing) {
    files.SetAutoFinish(true);
    files.Add("icons/text.png", "GIF89a, not a png");
    files.Add("icons/cut.png", PixelPng().substr(0, 40));
    std::string huge = PixelPng(); // its header claims 100000 x 100000 pixels
    // Byte 16 is where the width starts, after the 8 bytes of signature and the 8 of the IHDR
    // chunk's length and name; the height follows. Each is four bytes, high byte first, and
    // 0x000186A0 is 100000. The explicit length of 8 keeps the zero bytes in the string.
    huge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    files.Add("icons/huge.png", huge);
    std::string greedy = PixelPng(); // its data chunk claims 256 MB of a 70-byte file
    greedy.replace(33, 4, std::string("\x10\x00\x00\x00", 4));
    files.Add("icons/greedy.png", greedy);
    std::string wide = PixelPng(); // 8192 x 8192: within each side's limit, four times the pixels allowed
    // 0x00002000 is 8192, twice.
    wide.replace(16, 8, std::string("\x00\x00\x20\x00\x00\x00\x20\x00", 8));
    files.Add("icons/wide.png", wide);
    // From here on the files are well-formed up to one fault each: a document cut short, a sprite
    // with no "w", a texture path that leaves the folder, two root entities, a scene where a
    // template is wanted, and an extension that no kind is registered for.
    files.Add("icons/broken.atlas.json", R"({"texture": "icons/pixel.png", "sprites": {)");
    files.Add("icons/nosize.atlas.json", R"({"texture": "icons/pixel.png", "sprites": {"Violin": {"x": 0, "y": 0, "h": 4}}})");
    files.Add("icons/outside.atlas.json", R"({"texture": "../pixel.png", "sprites": {}})");
    files.Add("models/twins.template.json", R"({"entities": [{"name": "A"}, {"name": "B"}]})");
    files.Add("models/scene.template.json", R"({"type": "Scene", "entities": [{"name": "A"}]})");
    files.Add("data/x.bin", "?");
    struct Case {
        const char* name;
        // Called in the loop and not while the table is built, so each load starts after the one
        // before it has been checked.
        StartLoad start;
        const char* message; // a fragment of the task's error
    };
    const Case cases[] = {
        {"missing file", Load<TextureData>("icons/none.png"), "icons/none.png: no such file"},
        {"not a png", Load<TextureData>("icons/text.png"), "icons/text.png: not a PNG file"},
        {"cut png", Load<TextureData>("icons/cut.png"), "icons/cut.png: the PNG image cannot be decoded (truncated"},
        {"huge png", Load<TextureData>("icons/huge.png"), "icons/huge.png: the PNG image cannot be decoded (too large: 100000 x 100000 texels"},
        {"png chunk longer than the file", Load<TextureData>("icons/greedy.png"),
         "icons/greedy.png: the PNG image cannot be decoded (its IDAT chunk at byte 33 declares"},
        {"png of too many pixels", Load<TextureData>("icons/wide.png"), "icons/wide.png: the PNG image cannot be decoded (too large"},
        {"bad json", Load<SpriteAtlas>("icons/broken.atlas.json"), "icons/broken.atlas.json: not valid JSON: parse error"},
        {"sprite without width", Load<SpriteRegion>("icons/nosize.atlas.json#Violin"),
         "icons/nosize.atlas.json: sprite 'Violin': needs a number \"w\""},
        {"texture outside", Load<SpriteAtlas>("icons/outside.atlas.json"),
         "icons/outside.atlas.json: texture '../pixel.png' is not a path inside the content folder"},
        {"missing sprite", Load<SpriteRegion>("icons/a.atlas.json#Tuba"), "icons/a.atlas.json: no sprite 'Tuba' in the atlas"},
        {"unknown kind", Load<TextureData>("data/x.bin"),
         "data/x.bin: no asset kind is registered for this kind of file (known: .atlas.json, .png, .template.json)"},
        {"wrong type", Load<SpriteAtlas>("icons/pixel.png"), "icons/pixel.png is a engine::TextureData, not a engine::SpriteAtlas"},
        {"no sub-assets", Load<SpriteRegion>("icons/pixel.png#Red"),
         "icons/pixel.png#Red: a engine::TextureData has no sub-assets of type engine::SpriteRegion"},
        {"two roots", Load<engine::ObjectTemplate>("models/twins.template.json"),
         "models/twins.template.json: an object template holds exactly one root entity, this one holds 2"},
        {"not a template", Load<engine::ObjectTemplate>("models/scene.template.json"),
         "models/scene.template.json: a document of type \"Scene\" is not an object template"},
        {"outside path", Load<TextureData>("../secret.png"), "'../secret.png' is not a path inside the content folder"},
        {"no name after #", Load<SpriteRegion>("icons/a.atlas.json#"), "'icons/a.atlas.json#' names no sub-asset after '#'"},
        {"empty reference", Load<TextureData>(""), "an empty asset reference cannot be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loads fail through their task even where the reference itself is bad, such as an
        // empty one or a path outside the folder: nothing is thrown at the caller here.
        std::shared_ptr<engine::TaskStateBase> task = c.start(loader);
        ASSERT_TRUE(task->IsFaulted());
        EXPECT_FALSE(task->IsCanceled());
        EXPECT_NE(task->ErrorMessage().find(c.message), std::string::npos) << task->ErrorMessage();
        task->MarkObserved();
        // This matters most for the rows whose file decodes well, such as the missing sprite or
        // the wrong type: the asset was read, yet the failed request must not keep it in the
        // cache.
        EXPECT_EQ(loader.Cache().EntryCount(), 0) << "a failed load holds nothing";
    }
}

TEST_F(LoaderTest, AFailedFileIsTriedAgainByTheNextLoad) {
    files.SetAutoFinish(true);
    // The file does not exist yet; it is added between the two loads. If the failure were
    // remembered under its key, the second load would fail as well.
    auto failed = loader.LoadAsync<TextureData>(Ref("icons/late.png"));
    ASSERT_TRUE(failed.IsFaulted());
    failed.State()->MarkObserved();
    files.Add("icons/late.png", PixelPng());
    auto again = loader.LoadAsync<TextureData>(Ref("icons/late.png"));
    ASSERT_TRUE(again.IsDone());
    EXPECT_TRUE(again.Result());
}

TEST_F(LoaderTest, AFireAndForgetLoadThatFailsReachesTheLogAsAnUnobservedTaskError) {
    engine::LogCapture log;
    // Automatic finishing is off, so the read is still pending when the task is let go. FinishAll
    // completes it, and the error is looked for after a step of the driver.
    loader.LoadAsync<SpriteRegion>(Ref("icons/a.atlas.json#Tuba")).Forget();
    files.FinishAll();
    driver.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unobserved task error: icons/a.atlas.json: no sprite 'Tuba'"));
    // One failure gives one entry, not one for the file and another for the sprite in it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(LoaderTest, ADecoderErrorThatDoesNotNameTheFileGetsItsPath) {
    struct Blob : engine::DataAsset {};
    // The decoder's message has no path in it. The loader puts the path and a colon in front, so
    // whoever writes a decoder can throw a plain exception.
    loader.RegisterKind<Blob>(".blob", [](const engine::Bytes&, const std::string&) -> std::shared_ptr<Blob> {
        throw std::runtime_error("version 9 is not supported");
    });
    // A null pointer without an exception counts as a failure too; otherwise the task would
    // succeed with nothing in it.
    loader.RegisterKind<Blob>(".none", [](const engine::Bytes&, const std::string&) { return std::shared_ptr<Blob>(); });
    files.SetAutoFinish(true);
    files.Add("data/a.blob", "x");
    files.Add("data/a.none", "x");
    auto thrown = loader.LoadAsync<Blob>(Ref("data/a.blob"));
    auto empty = loader.LoadAsync<Blob>(Ref("data/a.none"));
    ASSERT_TRUE(thrown.IsFaulted() && empty.IsFaulted());
    EXPECT_EQ(thrown.State()->ErrorMessage(), "data/a.blob: version 9 is not supported");
    EXPECT_EQ(empty.State()->ErrorMessage(), "data/a.none: the decoder gave no object");
    thrown.State()->MarkObserved();
    empty.State()->MarkObserved();
}

// A plain test without the fixture, because it needs a loader that nobody has configured: it comes
// straight from the world of a new driver.
TEST(AssetLoaderAlone, LoadsBeforeConfigurationFailAndSaySo) {
    engine::HeadlessDriver driver;
    auto& loader = driver.GetWorld().GetService<engine::AssetLoader>();
    // Even this mistake of the caller comes back as a faulted task, with a message that says what
    // to do first.
    auto load = loader.LoadAsync<TextureData>(Ref("icons/pixel.png"));
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_NE(load.State()->ErrorMessage().find("configure it before loading"), std::string::npos);
    load.State()->MarkObserved();
}

} // namespace
} // namespace loadertest
