// The content manifest: every file is checked against it before a decoder sees it; a file that does
// not match is refused with one error naming it, and the other files load as ever. A folder without
// a manifest is not checked.
#include "engine/assets/ContentManifest.h"
#include "LoaderFixture.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/CheckedFileSystem.h"
#include "engine/assets/StandardAssetKinds.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Bytes;
using engine::ContentManifest;

// Stamps, checks and reads work on Bytes, while the tests write their files as text.
Bytes B(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

const std::string kAtlasText = loadertest::kAtlas;

// A manifest of the files as they are now, and the in-memory folder holding it.
struct ManifestFolder {
    // The manifest is written last, once both files are stamped, or it would not list them. Reads
    // finish by themselves here, so a test can look at a task right after starting it.
    ManifestFolder() {
        files.SetAutoFinish(true);
        Put("icons/pixel.png", loadertest::PixelPng());
        Put("icons/a.atlas.json", kAtlasText);
        files.Add(ContentManifest::kFileName, manifest.ToText());
    }
    // File and stamp go in together, so they agree. A test that wants a mismatch calls files.Add
    // directly afterwards: the file changes, and the stamp in the manifest text stays that of the
    // old bytes.
    void Put(const std::string& path, const std::string& text) {
        files.Add(path, text);
        manifest.Add(path, ContentManifest::Stamp(B(text)));
    }
    engine::HeadlessFileSystem files;
    ContentManifest manifest;
};

// The known values pin the hash function itself. Had the manifest been made and checked by the
// same wrong hash, the other tests here would still pass.
TEST(ContentManifest, StampsAreTheSizeAndTheXxh3OfTheBytes) {
    // XXH3-64 of nothing, and of "a", as xxHash's own tool prints them.
    EXPECT_EQ(ContentManifest::Stamp({}), (engine::ContentStamp{0, 0x2d06800538d394c2ull}));
    EXPECT_EQ(ContentManifest::Stamp(B("a")).size, 1u);
    EXPECT_EQ(ContentManifest::Stamp(B("a")).xxh3, 0xe6c632b61e964e1full);
}

TEST(ContentManifest, ItsTextReadsBackTheSameAndListsOneFileALine) {
    ContentManifest manifest;
    // Added in the reverse of the expected order: the text lists the paths sorted, whatever order
    // they were added in. The same content therefore gives the same manifest text.
    manifest.Add("sounds/b.ogg", {12, 0xfedcba9876543210ull});
    manifest.Add("a.json", {0, 1});
    const std::string text = manifest.ToText();
    // The size is a decimal number and the hash a string of 16 digits with leading zeros, so 1 is
    // written as 0000000000000001. As a string, a 64-bit value cannot lose digits in a JSON reader
    // that keeps numbers as doubles.
    EXPECT_EQ(text, "{\"format\": \"melodex-content-manifest 1\", \"hash\": \"XXH3-64\", \"files\": {\n"
                    "\"a.json\": {\"size\": 0, \"xxh3\": \"0000000000000001\"},\n"
                    "\"sounds/b.ogg\": {\"size\": 12, \"xxh3\": \"fedcba9876543210\"}\n"
                    "}}\n");
    const ContentManifest again = ContentManifest::Parse(B(text), "manifest.json");
    EXPECT_EQ(again.Files(), manifest.Files());
}

TEST(ContentManifest, ACheckSaysWhichFileDiffersAndHow) {
    ContentManifest manifest;
    // The listed text is 16 bytes long. The second row drops its last two and is told by size; the
    // third swaps the brackets for braces, is 16 bytes again, and can be told only by its
    // checksum.
    manifest.Add("scenes/main.scene.json", ContentManifest::Stamp(B("{\"entities\": []}")));
    struct Case {
        const char* bytes;
        const char* path;
        // Empty when the file matches: Check returns its complaint as text, and no text means no
        // complaint.
        std::string expected;
    };
    const Case cases[] = {
        {"{\"entities\": []}", "scenes/main.scene.json", ""},
        {"{\"entities\": [", "scenes/main.scene.json",
         "scenes/main.scene.json: does not match the content manifest: it has 14 bytes, the manifest says "
         "16"},
        {"{\"entities\": {}}", "scenes/main.scene.json",
         "scenes/main.scene.json: does not match the content manifest: its checksum is " +
             std::string("xxxxxxxxxxxxxxxx") + ", the manifest says "},
        {"{}", "scenes/other.scene.json",
         "scenes/other.scene.json: is not in the content manifest (manifest.json); the content build lists "
         "every "
         "file of the folder"},
    };
    for (const Case& c : cases) {
        const std::string problem = manifest.Check(c.path, B(c.bytes));
        // The run of x's is a marker for this branch and is not compared with anything, since the
        // checksum of the changed bytes is not written down in the test. Searching with rfind from
        // position 0 can match only at the very start, so it serves as a test for a prefix.
        if (c.expected.find("xxxx") != std::string::npos) {
            // The same size, other bytes: the checksum tells them apart, and the sentence says both.
            EXPECT_EQ(problem.rfind(
                          "scenes/main.scene.json: does not match the content manifest: its checksum is ", 0),
                      0u)
                << problem;
            EXPECT_NE(problem.find("(the file is damaged or was changed after the build)"), std::string::npos)
                << problem;
        } else {
            EXPECT_EQ(problem, c.expected) << c.bytes;
        }
    }
}

TEST(ContentManifest, ADamagedManifestIsAFormatErrorNamingItAndTheEntry) {
    // Left open after "files": each row that uses it supplies the value and the brace that closes
    // the whole document. A row with one entry therefore ends in three braces, for the entry, the
    // files and the document.
    const std::string head = R"({"format": "melodex-content-manifest 1", "files": )";
    struct Case {
        std::string text;
        // The start of the error, not all of it: what follows may be the JSON reader's own
        // wording.
        const char* expected;
    };
    const Case cases[] = {
        {"{\"format\": ", "m.json: not valid JSON: "},
        {"[]", "m.json: not a content manifest: the file holds a JSON array, not an object"},
        {R"({"format": "other", "files": {}})", "m.json: not a content manifest: \"format\" is not"},
        {head + "[]}", "m.json: not a content manifest: no \"files\" object"},
        {head + R"({"../x": {"size": 1, "xxh3": "0000000000000000"}}})",
         "m.json: \"../x\": not a content path"},
        {head + R"({"a": {"size": -1, "xxh3": "0000000000000000"}}})",
         "m.json: \"a\": \"size\" is not a count of bytes"},
        {head + R"({"a": {"size": 1, "xxh3": "00000000000000G0"}}})",
         "m.json: \"a\": \"xxh3\" is not 16 lower-case hexadecimal digits"},
        {head + R"({"a": 3}})", "m.json: \"a\": expected {\"size\", \"xxh3\"}"},
    };
    for (const Case& c : cases) {
        try {
            // Parse has to throw; the line after it runs only when it did not. An exception of a
            // type other than FormatError is not caught here and fails the test as well.
            ContentManifest::Parse(B(c.text), "m.json");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const engine::FormatError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
}

TEST(CheckedFileSystem, AFileThatDoesNotMatchIsRefusedAtOnceAndLater) {
    ManifestFolder folder;
    // Adding a path again replaces its content. The manifest text was written by the fixture's
    // constructor and still holds the stamp of the whole image, so the 40 bytes left fail on their
    // size.
    folder.files.Add("icons/pixel.png", loadertest::PixelPng().substr(0, 40)); // cut short after the manifest
    engine::CheckedFileSystem files(folder.files);
    ASSERT_TRUE(files.HasManifest());

    Bytes bytes;
    std::string error;
    // A refused read returns false, fills in the error and leaves the output empty, so a caller
    // that forgot to look at the result has no bytes to decode.
    EXPECT_FALSE(files.ReadNow("icons/pixel.png", bytes, error));
    EXPECT_EQ(error,
              "icons/pixel.png: does not match the content manifest: it has 40 bytes, the manifest says " +
                  std::to_string(loadertest::PixelPng().size()));
    EXPECT_TRUE(bytes.empty()); // nothing of it reaches a decoder
    // The refusal before it does not spoil the next read, even with the same output variables.
    EXPECT_TRUE(files.ReadNow("icons/a.atlas.json", bytes, error)) << error;
    EXPECT_EQ(bytes, B(kAtlasText));

    // Three outcomes side by side: a file that differs from its stamp, one that matches, and one
    // that is not there. The last fails in the file system underneath, so its message speaks of
    // the missing file and not of the manifest.
    auto bad = files.ReadAsync("icons/pixel.png");
    auto good = files.ReadAsync("icons/a.atlas.json");
    auto missing = files.ReadAsync("icons/none.png");
    ASSERT_TRUE(bad.IsDone() && good.IsDone() && missing.IsDone()); // as soon as the reads themselves
    EXPECT_TRUE(bad.IsFaulted());
    EXPECT_NE(bad.State()->ErrorMessage().find("icons/pixel.png: does not match the content manifest"),
              std::string::npos);
    EXPECT_EQ(good.Result(), B(kAtlasText));
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_NE(missing.State()->ErrorMessage().find("icons/none.png: no such file"),
              std::string::npos); // the reader's own
    // A faulted task that nobody has observed is reported in the log as an error. These two
    // failures were expected, so they are marked as seen.
    bad.State()->MarkObserved();
    missing.State()->MarkObserved();
}

TEST(CheckedFileSystem, TheGameGoesOnWithTheOtherFilesAndSaysOnceWhatItRefused) {
    ManifestFolder folder;
    // These 42 bytes are neither an image nor the size listed. The error must speak of the
    // manifest and not of PNG, which shows that the check comes before the decoder.
    folder.files.Add("icons/pixel.png", "not a png, and not what the manifest lists");
    engine::CheckedFileSystem files(folder.files);
    engine::LogCapture log;

    engine::AssetCache cache;
    cache.Configure(files);
    engine::RegisterStandardAssetKinds(cache.Kinds());
    // First the task route: the cache hands the failure to whoever holds the task and writes
    // nothing to the log, which the count of errors further down relies on.
    auto texture = cache.LoadAsync<engine::TextureData>(loadertest::Ref("icons/pixel.png"));
    auto atlas = cache.LoadAsync<engine::SpriteAtlas>(loadertest::Ref("icons/a.atlas.json"));
    ASSERT_TRUE(texture.IsDone());
    ASSERT_TRUE(texture.IsFaulted());
    try {
        // Result throws the stored error again. It arrives as an IoError, a failure to read, where
        // a decoder's complaint would be a FormatError. The assertion before it has already made
        // sure that the task failed.
        texture.Result();
    } catch (const engine::IoError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("icons/pixel.png: does not match the content manifest", 0), 0u)
            << e.what();
    }
    ASSERT_TRUE(atlas.IsDone());
    EXPECT_FALSE(atlas.IsFaulted()); // an atlas reads its texture later, when it is drawn

    // Then the direct route over the same checked files: the database returns an empty result and
    // logs the reason itself. That is the one error expected in the log.
    engine::AssetDatabase assets(files);
    engine::RegisterStandardAssetKinds(assets.Kinds());
    EXPECT_FALSE(assets.Load("icons/pixel.png"));
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1); // the cache's failed load is its task's, not the log's
    EXPECT_EQ(log.Entries()[0].message.rfind(
                  "icons/pixel.png: does not match the content manifest: it has 42 bytes", 0),
              0u)
        << log.Entries()[0].message;
}

TEST(CheckedFileSystem, AFolderWithoutAManifestIsLeftToItsDecoders) {
    engine::HeadlessFileSystem folder;
    // Not valid JSON despite its name. ReadNow hands over bytes without decoding them, so the
    // content does not matter.
    folder.Add("a.json", "anything");
    engine::LogCapture log;
    engine::CheckedFileSystem files(folder);
    EXPECT_FALSE(files.HasManifest());
    Bytes bytes;
    std::string error;
    EXPECT_TRUE(files.ReadNow("a.json", bytes, error));
    // Read a second time so that a warning given for each read would show up as a second entry in
    // the log.
    EXPECT_TRUE(files.ReadNow("a.json", bytes, error));
    // Said once, as a warning: the folder is being authored, but a player should not meet it.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].message, "manifest.json: the content folder has no manifest; its files are not checked");
}

TEST(CheckedFileSystem, ADamagedManifestIsOneErrorAndChecksNothing) {
    engine::HeadlessFileSystem folder;
    folder.Add("a.json", "anything");
    // The text breaks off after the entry's key, so it does not parse. The folder is then treated
    // as one without a manifest, but the log gets an error where a missing manifest gets a
    // warning.
    folder.Add(ContentManifest::kFileName,
               R"({"format": "melodex-content-manifest 1", "files": {"a.json": )");
    engine::LogCapture log;
    engine::CheckedFileSystem files(folder);
    EXPECT_FALSE(files.HasManifest());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "manifest.json: not valid JSON"));
    EXPECT_NE(files.ManifestError().find("the content's files are not checked"), std::string::npos);
    Bytes bytes;
    std::string error;
    // The broken manifest does not lock the player out: the file is still read, unchecked.
    EXPECT_TRUE(files.ReadNow("a.json", bytes, error));
}

} // namespace
