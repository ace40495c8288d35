/*
 * Follows reference counts from the first request to the last release, and checks that handles
 * turn empty when the object goes. Loads of one path share a read and an object, sprites hold the
 * atlas they come from, and file suffixes pick the decoder. Counts rise when a load is requested,
 * not when it finishes, so each successful load here is matched by a release wherever the test
 * expects the cache to end empty.
 */
#include "LoaderFixture.h"

namespace loadertest {
namespace {

using engine::SpriteAtlas;
using engine::SpriteRegion;

TEST_F(LoaderTest, TwoLoadsOfOneReferenceShareOneReadAndOneObjectUntilBothAreReleased) {
    const auto ref = Ref("icons/a.atlas.json");
    auto first = loader.LoadAsync<SpriteAtlas>(ref);
    auto second = loader.LoadAsync<SpriteAtlas>(ref);
    EXPECT_EQ(files.PendingCount(), 1) << "one read for both";
    EXPECT_EQ(loader.ReferenceCount(ref), 2) << "a load counts from the moment it is asked for";
    files.FinishAll();
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    engine::Handle<SpriteAtlas> atlas = first.Result();
    ASSERT_TRUE(atlas);
    EXPECT_EQ(second.Result().Get(), atlas.Get());
    EXPECT_EQ(atlas->GetPath(), "icons/a.atlas.json");

    // Written differently but the same path once normalised, so this raises the existing count
    // from 2 to 3 and starts no read.
    auto third = loader.LoadAsync<SpriteAtlas>(Ref("./icons//a.atlas.json"));
    ASSERT_TRUE(third.IsDone()) << "a loaded object is given at once";
    EXPECT_EQ(third.Result().Get(), atlas.Get()) << "references are compared by their normalised path";
    EXPECT_EQ(files.PendingCount(), 0);

    loader.Release(ref);
    loader.Release(ref);
    // Three loads less two releases leaves 1, so the object is still there. The handle does not
    // own it: one more release empties the handle although this variable still exists.
    EXPECT_TRUE(atlas) << "one load still holds it";
    EXPECT_EQ(loader.ReferenceCount(ref), 1);
    loader.Release(ref);
    EXPECT_FALSE(atlas) << "freed when the count falls to 0";
    EXPECT_EQ(loader.Cache().EntryCount(), 0);

    engine::LogCapture log;
    // A release too many is answered with a warning.
    loader.Release(ref);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Release of 'icons/a.atlas.json': it is not loaded"));
}

// Tracks the atlas count through its sprites: 2 while both are loaded, 3 with the direct load, 1
// after both sprites are released, and 0 at the end.
TEST_F(LoaderTest, ASpriteHoldsItsAtlasAndLivesAsLongAsTheAtlas) {
    const auto violin = Ref("icons/a.atlas.json#Violin");
    const auto atlasRef = Ref("icons/a.atlas.json");
    auto sprite = loader.LoadAsync<SpriteRegion>(violin);
    auto panel = loader.LoadAsync<SpriteRegion>(Ref("icons/a.atlas.json#Panel"));
    EXPECT_EQ(files.PendingCount(), 1) << "the sprites share the atlas's read";
    files.FinishAll();
    ASSERT_TRUE(sprite.IsDone() && panel.IsDone());
    engine::Handle<SpriteRegion> v = sprite.Result();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetName(), "Violin");
    EXPECT_EQ(v->texture, "icons/pixel.png");
    // The rectangle is x, y, width, height, and the border below is left, bottom, right, top, both
    // in the order the JSON gives them.
    EXPECT_EQ(v->rect, glm::vec4(0, 0, 1, 2));
    EXPECT_FALSE(v->IsSliced());
    EXPECT_EQ(panel.Result()->border, glm::vec4(0, 1, 0, 0));
    EXPECT_EQ(loader.ReferenceCount(atlasRef), 2) << "each loaded sprite holds its atlas once";

    auto direct = loader.LoadAsync<SpriteAtlas>(atlasRef);
    ASSERT_TRUE(direct.IsDone());
    // Compares addresses: loading a sprite hands out the region inside the atlas, not a copy,
    // which is why the sprite cannot outlive the atlas.
    EXPECT_EQ(direct.Result()->Find("Violin"), v.Get()) << "the sprite is the atlas's own region";

    loader.Release(violin);
    loader.Release(Ref("icons/a.atlas.json#Panel"));
    EXPECT_TRUE(v) << "the directly loaded atlas keeps its sprites";
    EXPECT_EQ(loader.ReferenceCount(atlasRef), 1);
    loader.Release(atlasRef);
    EXPECT_FALSE(v);
    // The finished task does not keep the atlas alive either; its result is now an empty handle.
    EXPECT_FALSE(direct.Result());
    EXPECT_EQ(loader.Cache().EntryCount(), 0);
}

TEST_F(LoaderTest, TypedReferencesGiveTheirTypeAndRegisteredKindsAreUsedByTheirSuffix) {
    struct Blob : engine::DataAsset {
        std::string text;
    };
    // This decoder ignores the path it is given, so the path checked further down has to be set by
    // the loader.
    loader.RegisterKind<Blob>(".blob", [](const engine::Bytes& bytes, const std::string&) {
        auto b = std::make_shared<Blob>();
        b->text.assign(bytes.begin(), bytes.end());
        return b;
    });
    files.SetAutoFinish(true);
    files.Add("data/NOTE.BLOB", "hello");
    const engine::AssetReferenceT<Blob> note{"data/NOTE.BLOB"};
    auto load = loader.LoadAsync(note); // T from the reference
    ASSERT_TRUE(load.IsDone());
    engine::Handle<Blob> blob = load.Result();
    EXPECT_EQ(blob->text, "hello") << "suffixes match without regard to case";
    EXPECT_EQ(blob->GetPath(), "data/NOTE.BLOB") << "a loaded data asset knows its file";

    // Both ".json" and ".atlas.json" now match the atlas file. Were the shorter, later one chosen,
    // the load would yield a Blob and fail as the wrong type.
    loader.RegisterKind<Blob>(".json", [](const engine::Bytes&, const std::string&) { return std::make_shared<Blob>(); });
    auto atlas = loader.LoadAsync<SpriteAtlas>(Ref("icons/a.atlas.json"));
    ASSERT_TRUE(atlas.IsDone());
    EXPECT_TRUE(atlas.Result()) << "the longest matching suffix decides";
}

} // namespace
} // namespace loadertest
