// The folder saver on real files: the folder made when missing, a picture replaced whole, names
// that are not plain refused, and what stands in the way said; the memory twin keeps the bytes.
#include "engine/pictures/FolderPictureSaver.h"
#include "engine/pictures/MemoryPictureSaver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

// Saves pictures with FolderPictureSaver into a real folder and reads them back from the path the
// saver reports, while MemoryPictureSaver is asked for its bytes directly. The fixture picks a
// fresh folder name for each test and removes the folder afterwards, but does not create it. That
// lets the tests see whether a save made the folder or, after a refused name, left the disk alone.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct FolderSaver : ::testing::Test {
    std::filesystem::path folder;
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running at once apart, and the counter does so for
        // the tests within one program.
        folder = std::filesystem::temp_directory_path() /
                 ("melodex-saver-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left a folder behind if it died before
        // TearDown.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(FolderSaver, MakesTheFolderAndReplacesThePictureEachTime) {
    engine::FolderPictureSaver saver(folder / "Pictures");
    std::string where, error;
    // The length is given because a plain literal would end at the NUL: 5 + 1 + 5 = 11 bytes must
    // arrive.
    ASSERT_TRUE(saver.Save("capture.png", std::string("first\0bytes", 11), where, error)) << error;
    EXPECT_EQ(where, (folder / "Pictures" / "capture.png").string());
    EXPECT_EQ(Read(where), std::string("first\0bytes", 11));
    // The new picture is shorter than the old one, so any of the old bytes left behind would show.
    ASSERT_TRUE(saver.Save("capture.png", "2", where, error)) << error;
    EXPECT_EQ(Read(where), "2");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "Pictures"), {}), 1)
        << "no temporary file left beside it";
}

TEST_F(FolderSaver, RefusesNamesThatAreNotPlainAndWritesNothing) {
    engine::FolderPictureSaver saver(folder / "Pictures");
    // The backslash is refused too, though Linux allows it in a name, and 256 characters are one
    // more than common file systems take.
    const std::string names[] = {"", ".", "..", "../capture.png", "a/b.png", "a\\b.png", std::string("a\0b", 3),
                                 std::string(256, 'x')};
    for (const std::string& name : names) {
        std::string where, error;
        EXPECT_FALSE(saver.Save(name, "x", where, error)) << name;
        EXPECT_NE(error.find("is not a plain file name"), std::string::npos) << error;
        EXPECT_TRUE(where.empty());
    }
    // Looks at the parent of Pictures, so a refused name must not have made even that.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(FolderSaver, SaysWhatStandsInTheWay) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Pictures") << "a file where the folder should be";
    engine::FolderPictureSaver saver(folder / "Pictures");
    std::string where, error;
    EXPECT_FALSE(saver.Save("capture.png", "x", where, error));
    EXPECT_NE(error.find((folder / "Pictures").string()), std::string::npos) << error;

    // An empty path stands for no folder found, and the error must then name the variables that
    // were looked at.
    engine::FolderPictureSaver nowhere{std::filesystem::path()};
    EXPECT_FALSE(nowhere.Save("capture.png", "x", where, error));
    EXPECT_EQ(error, "capture.png has no folder to go to: no pictures folder was found (neither XDG_PICTURES_DIR "
                     "nor HOME is set)");
}

TEST(MemorySaver, KeepsTheLastBytesOfEachNameAndCountsTheSaves) {
    engine::MemoryPictureSaver saver;
    std::string where, error;
    EXPECT_EQ(saver.Find("capture.png"), nullptr);
    ASSERT_TRUE(saver.Save("capture.png", "one", where, error));
    ASSERT_TRUE(saver.Save("capture.png", "two", where, error));
    EXPECT_EQ(where, "memory:capture.png");
    ASSERT_NE(saver.Find("capture.png"), nullptr);
    EXPECT_EQ(*saver.Find("capture.png"), "two");
    EXPECT_EQ(saver.SaveCount(), 2);
    // A refused name must not raise the count, which stays at the two saves made under one name.
    EXPECT_FALSE(saver.Save("../x.png", "x", where, error));
    EXPECT_EQ(saver.SaveCount(), 2);
}

} // namespace
