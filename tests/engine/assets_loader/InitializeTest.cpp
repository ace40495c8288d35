/*
 * Exercises the start-up of the asset loader without a manifest, with unusable ones, without a
 * file system and with a table of addresses. Configure comes first and may name a manifest, which
 * InitializeAsync then reads. A failure faults the returned task and is logged, yet the loader
 * still counts as initialised and can load. Reads of the in-memory files stay pending until a test
 * finishes them, so the state in between can be checked.
 */
#include "LoaderFixture.h"

namespace loadertest {
namespace {

using engine::SpriteRegion;

constexpr const char* kManifest = "content.manifest.json";

TEST_F(LoaderTest, WithoutAManifestInitialisationFinishesAtOnce) {
    auto init = loader.InitializeAsync();
    EXPECT_TRUE(init.IsDone());
    EXPECT_FALSE(init.IsFaulted());
    EXPECT_TRUE(loader.IsInitialized());
    // Both calls return tasks over the same state, so asking again does not start a second
    // initialisation.
    EXPECT_EQ(loader.InitializeAsync().State(), init.State()) << "one initialisation";
}

TEST_F(LoaderTest, InitialisationFinishesEvenWhenTheManifestCannotBeHadAndLoadingStillWorks) {
    struct Case {
        const char* name;
        const char* text; // nullptr: no manifest file
        const char* message;
    };
    const Case cases[] = {
        {"missing", nullptr, "content.manifest.json: no such file"},
        {"malformed", R"({"addresses": )", "content.manifest.json: not valid JSON"},
        {"not an object", "[1, 2]", "content.manifest.json: the manifest is a JSON object"},
        {"bad addresses", R"({"addresses": [1]})", "content.manifest.json: \"addresses\" is an object of names and content paths"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own driver and files instead of using the fixture's, because it
        // needs a loader that has not been initialised yet.
        engine::HeadlessDriver d;
        engine::HeadlessFileSystem f;
        f.Add("icons/pixel.png", PixelPng());
        if (c.text)
            f.Add(kManifest, c.text);
        auto& l = d.GetWorld().GetService<engine::AssetLoader>();
        l.Configure(f, kManifest);
        engine::LogCapture log;
        auto init = l.InitializeAsync();
        EXPECT_FALSE(l.IsInitialized()) << "the manifest is being read";
        // Until this call the manifest read is pending, even for the missing file, whose error
        // also arrives only when the read finishes.
        f.FinishAll();
        ASSERT_TRUE(init.IsDone());
        EXPECT_TRUE(l.IsInitialized());
        ASSERT_TRUE(init.IsFaulted());
        EXPECT_NE(init.State()->ErrorMessage().find(c.message), std::string::npos) << init.State()->ErrorMessage();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("Asset loader initialisation failed: ") + c.message))
            << "reported once, when it fails";
        // The failed start-up must not block later loads, and a plain content path needs no
        // address table.
        auto load = l.LoadAsync<engine::TextureData>(Ref("icons/pixel.png"));
        f.FinishAll();
        ASSERT_TRUE(load.IsDone());
        EXPECT_TRUE(load.Result());
        // Drops the test's hold on the faulted task, then runs a frame in which an unobserved
        // fault could be reported. The count must still be 1.
        init = {};
        d.Step();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "not again as an unobserved task error";
    }
}

TEST(AssetLoaderAlone, InitialisingWithoutAFileSystemFinishesWithTheReason) {
    engine::HeadlessDriver driver;
    engine::LogCapture log;
    // Configure is deliberately left out. The task is already faulted on return, with no frame to
    // run, and the loader still ends up initialised.
    auto init = driver.GetWorld().GetService<engine::AssetLoader>().InitializeAsync();
    ASSERT_TRUE(init.IsFaulted());
    EXPECT_TRUE(driver.GetWorld().GetService<engine::AssetLoader>().IsInitialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "configure it before initialising"));
}

TEST_F(LoaderTest, ManifestAddressesNameFilesAndLoadsAskedForMeanwhileWaitForThem) {
    // Two usable entries and one whose value is a number. The bad one faults the initialisation,
    // but the other two must still work; "Model" shows that an address need not look like a path.
    files.Add(kManifest, R"({"addresses": {"icons/current.atlas.json": "icons/a.atlas.json",
                                            "Model": "models/violin.template.json",
                                            "Broken": 3}})");
    loader.Configure(files, kManifest);
    engine::LogCapture log;
    auto init = loader.InitializeAsync();
    // Asked for before the addresses are known, so its file cannot be chosen yet and the load has
    // to wait for the manifest.
    auto sprite = loader.LoadAsync<SpriteRegion>(Ref("icons/current.atlas.json#Violin"));
    EXPECT_EQ(files.PendingCount(), 1) << "only the manifest is read so far";
    files.Finish(kManifest);
    ASSERT_TRUE(init.IsFaulted()) << "one bad entry";
    EXPECT_NE(init.State()->ErrorMessage().find("address 'Broken': 3 is not a path inside the content folder"), std::string::npos);
    EXPECT_EQ(files.PendingCount(), 1) << "the waiting load has started";
    EXPECT_TRUE(files.Finish("icons/a.atlas.json")) << "through its address";
    ASSERT_TRUE(sprite.IsDone());
    EXPECT_EQ(sprite.Result()->GetName(), "Violin");
    EXPECT_EQ(loader.ReferenceCount(Ref("icons/a.atlas.json#Violin")), 1) << "an address and its file are one reference";
    // The reference is taken and released by address but counted under the file, so this one
    // release brings it to zero and empties the cache.
    loader.Release(Ref("icons/current.atlas.json#Violin"));
    EXPECT_EQ(loader.Cache().EntryCount(), 0);

    engine::Entity* anchor = scene->CreateEntity("Anchor");
    auto model = loader.InstantiateAsync(Ref("Model"), *anchor);
    files.FinishAll();
    // Finishing the reads is not enough for an instance: it is built on the main loop, which this
    // step runs.
    driver.Step();
    ASSERT_TRUE(model.IsDone());
    // This is the name of the template's root object, which only happens to equal the address.
    EXPECT_EQ(model.Result()->GetName(), "Model");
}

} // namespace
} // namespace loadertest
