/*
 * Runs the file system over two sources: a temporary folder holding one scene file, and the
 * stand's fetch, which records each URL and leaves it unanswered. An asynchronous read completes
 * while the world runs a frame, so the tests step frames by hand. The number of recorded requests
 * shows which source a read went to.
 */
#include "engine/web/FetchFileSystem.h"
#include "BrowserStand.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

class FetchFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installing again keeps the list of fetched URLs from earlier tests, which is why the
        // tests below compare counts instead of expecting zero.
        web_test::InstallBrowserStand();
        root_ = std::filesystem::temp_directory_path() / "melodex-fetch-test";
        std::filesystem::create_directories(root_ / "scenes");
        std::FILE* f = std::fopen((root_ / "scenes/main.scene.json").c_str(), "wb");
        std::fputs("{}", f);
        std::fclose(f);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // As a fixture member the world outlives the file system that each test builds on it in its
    // own body.
    engine::World world_;
    std::filesystem::path root_;
};

} // namespace

TEST_F(FetchFileSystemTest, PathsOutsideTheContentFolderAreRefusedWithoutARequest) {
    engine::FetchFileSystem files(world_, "content/", root_.string());
    const int before = web_test::FetchCount();
    // "scenes/../../x" goes down one level and up two, so it ends above the root although it
    // starts inside it. The empty path names no file and is refused too.
    for (const char* path : {"../secret.json", "/etc/passwd", "scenes/../../x", "", "a/../../b"}) {
        SCOPED_TRACE(path);
        auto read = files.ReadAsync(path);
        world_.RunFrame();
        // The refusal arrives as a faulted read after one frame, not as an exception from
        // ReadAsync.
        ASSERT_TRUE(read.IsDone());
        EXPECT_TRUE(read.IsFaulted());
        EXPECT_NE(read.State()->ErrorMessage().find("not a path inside the content folder"),
                  std::string::npos);
        read.State()->MarkObserved();
        engine::Bytes bytes;
        std::string error;
        EXPECT_FALSE(files.ReadNow(path, bytes, error));
        EXPECT_EQ(files.UrlOf(path), "");
    }
    EXPECT_EQ(web_test::FetchCount(), before);
}

TEST_F(FetchFileSystemTest, UrlsStayUnderTheBaseWithOddBytesEncoded) {
    engine::FetchFileSystem files(world_, "content/", root_.string());
    // Each byte of a UTF-8 character is encoded separately, so the two bytes c3 a9 become %C3%A9.
    // A percent sign is encoded as well: "%2e" becomes "%252e", which a server that decodes once
    // sees as the literal text "%2e" and not as a dot.
    const struct {
        const char* path;
        const char* url;
    } cases[] = {{"models/Violin.glb", "content/models/Violin.glb"},
                 {"./a//b.json", "content/a/b.json"},
                 {"sounds/Grand Piano.ogg", "content/sounds/Grand%20Piano.ogg"},
                 {"x?y#z.json", "content/x%3Fy%23z.json"},
                 {"caf\xc3\xa9.json", "content/caf%C3%A9.json"},
                 {"a/%2e%2e/b", "content/a/%252e%252e/b"}};
    for (const auto& c : cases)
        EXPECT_EQ(files.UrlOf(c.path), c.url) << c.path;
}

TEST_F(FetchFileSystemTest, AFileThePageBroughtIsReadWithoutARequest) {
    engine::FetchFileSystem files(world_, "content/", root_.string());
    const int before = web_test::FetchCount();
    engine::Bytes bytes;
    std::string error;
    // ReadNow has its result on return, with no frame run.
    ASSERT_TRUE(files.ReadNow("scenes/main.scene.json", bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{}");
    auto read = files.ReadAsync("scenes/main.scene.json");
    EXPECT_FALSE(read.IsDone()); // finishes on the main loop, as every read does
    world_.RunFrame();
    ASSERT_TRUE(read.IsDone());
    EXPECT_FALSE(read.IsFaulted());
    EXPECT_EQ(web_test::FetchCount(), before);
}

TEST_F(FetchFileSystemTest, AnyOtherFileIsFetchedFromUnderTheBase) {
    engine::FetchFileSystem files(world_, "content/", root_.string());
    auto read = files.ReadAsync("models/instruments/Violin.glb");
    EXPECT_EQ(web_test::LastFetched(), "content/models/instruments/Violin.glb");
    // The request is issued inside ReadAsync, before any frame, and counts as pending until it is
    // answered.
    EXPECT_EQ(files.PendingCount(), 1);
    world_.RunFrame();
    EXPECT_FALSE(read.IsDone()); // the answer has not come
}
