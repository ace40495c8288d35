// Where the player's pictures go: the environment, user-dirs.dirs, the home fallback, and values
// that must not be taken (relative, with "..", too long) passed over for the next choice; and the
// real file: a pipe or a huge file where user-dirs.dirs should be is passed over at once.
#include "engine/pictures/PicturesFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

using engine::PicturesFolder;

namespace {

// Checks the choice of the pictures folder in two ways. The table gives PicturesFolder::Resolve
// two lambdas that answer from maps, so its cases depend on neither the real environment nor the
// disk. The UserDirsFile tests call Resolve without arguments and let it find the process's own
// variables and a real user-dirs.dirs. Their fixture points XDG_CONFIG_HOME and HOME into a
// temporary folder first and puts the old values back at the end. Those variables belong to the
// whole process, so these tests must not run beside each other in threads.
struct FolderCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::map<std::string, std::string> files; // path -> content
    std::string expected;
};

TEST(PicturesFolder, TakesTheEnvironmentThenUserDirsThenHomeAndPassesOverUnsafeValues) {
    // 5001 characters, past the 4096 that Linux allows for a path.
    const std::string longPath = "/" + std::string(5000, 'a');
    // Where a value is refused, the expected path is what the next choice gives, which shows that
    // the search went on: "/h/../../etc" with HOME at /h ends in /h/Pictures. With no usable HOME
    // there is nothing left to fall back on, and the expected path is empty.
    const FolderCase cases[] = {
        {"XDG_PICTURES_DIR in the environment wins", {{"XDG_PICTURES_DIR", "/shots"}, {"HOME", "/home/ann"}},
         {{"/home/ann/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}}, "/shots"},
        {"user-dirs.dirs in ~/.config, $HOME expanded", {{"HOME", "/home/ann"}},
         {{"/home/ann/.config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                               "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
         "/home/ann/Bilder"},
        {"user-dirs.dirs in XDG_CONFIG_HOME, an absolute value", {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}},
         {{"/cfg/user-dirs.dirs", "  XDG_PICTURES_DIR=\"/media/photos\"  # mine\n"},
          {"/home/ann/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Other\"\n"}},
         "/media/photos"},
        {"the last usable line wins", {{"HOME", "/h"}},
         {{"/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n"}}, "/h/B"},
        {"an escaped quote stays in the name", {{"HOME", "/h"}},
         {{"/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n"}}, "/h/My \"Pics\""},
        {"no file: ~/Pictures", {{"HOME", "/home/ann"}}, {}, "/home/ann/Pictures"},
        {"no line for pictures: ~/Pictures", {{"HOME", "/home/ann"}},
         {{"/home/ann/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Music\"\n"}}, "/home/ann/Pictures"},
        {"nothing known", {}, {}, ""},
        {"empty XDG_PICTURES_DIR is unset", {{"XDG_PICTURES_DIR", ""}, {"HOME", "/h"}}, {}, "/h/Pictures"},
        {"relative XDG_PICTURES_DIR is ignored", {{"XDG_PICTURES_DIR", "shots"}, {"HOME", "/h"}}, {}, "/h/Pictures"},
        {"XDG_PICTURES_DIR with .. is ignored", {{"XDG_PICTURES_DIR", "/h/../../etc"}, {"HOME", "/h"}}, {},
         "/h/Pictures"},
        {"a path too long is ignored", {{"XDG_PICTURES_DIR", longPath}, {"HOME", "/h"}}, {}, "/h/Pictures"},
        {"a NUL inside is ignored", {{"XDG_PICTURES_DIR", std::string("/a\0b", 4)}, {"HOME", "/h"}}, {},
         "/h/Pictures"},
        {"relative HOME is no home", {{"HOME", "home/ann"}}, {}, ""},
        {"HOME with .. is no home", {{"HOME", "/home/../root"}}, {}, ""},
        {"relative XDG_CONFIG_HOME falls back to ~/.config", {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "cfg"}},
         {{"cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"/wrong\"\n"}, {"/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/right\"\n"}},
         "/right"},
        {"a listed value with .. is passed over", {{"HOME", "/h"}},
         {{"/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/../../etc\"\n"}}, "/h/Pictures"},
        {"a relative listed value is passed over", {{"HOME", "/h"}},
         {{"/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"Pictures\"\n"}}, "/h/Pictures"},
        {"$HOME alone switches the folder off", {{"HOME", "/h"}},
         {{"/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n"}}, "/h/Pictures"},
        {"$HOMEX is no $HOME", {{"HOME", "/h"}},
         {{"/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOMEX/p\"\n"}}, "/h/Pictures"},
        {"an unclosed quote is passed over", {{"HOME", "/h"}},
         {{"/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/open\n"}}, "/h/Pictures"},
        {"text after the quote is passed over", {{"HOME", "/h"}},
         {{"/h/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/a\"; rm -rf /\n"}}, "/h/Pictures"},
        {"a file of binary junk", {{"HOME", "/h"}},
         {{"/h/.config/user-dirs.dirs", std::string("\0\xff\xfe\n=\"\"\n", 8)}}, "/h/Pictures"},
    };
    for (const FolderCase& c : cases) {
        // A variable set to nothing comes back as an empty string and a missing one as nullopt, so
        // Resolve itself has to treat the empty one as unset.
        auto environment = [&](const char* name) -> std::optional<std::string> {
            auto it = c.environment.find(name);
            if (it == c.environment.end())
                return std::nullopt;
            return it->second;
        };
        // Files are found by the exact text of their path. If Resolve followed the relative
        // XDG_CONFIG_HOME, it would ask for "cfg/user-dirs.dirs" and return /wrong.
        auto readFile = [&](const std::filesystem::path& file) -> std::optional<std::string> {
            auto it = c.files.find(file.string());
            if (it == c.files.end())
                return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(PicturesFolder::Resolve(environment, readFile).string(), c.expected) << c.name;
    }
}

// The real files under a folder of the test's own, as XDG_CONFIG_HOME.
struct UserDirsFile : ::testing::Test {
    std::filesystem::path folder;
    std::string savedConfig, savedHome, savedPictures;
    // An empty saved value could mean set to nothing or not set at all; these flags tell the two
    // apart for Restore.
    bool hadConfig = false, hadHome = false, hadPictures = false;

    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("melodex-pictures-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        // Only config is made. The home folder stays missing, so the paths expected below it also
        // show that Resolve does not ask for the folder to exist.
        std::filesystem::create_directories(folder / "config");
        // The old values must be saved before the setenv calls below replace them.
        Save("XDG_CONFIG_HOME", savedConfig, hadConfig);
        Save("HOME", savedHome, hadHome);
        Save("XDG_PICTURES_DIR", savedPictures, hadPictures);
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        ::setenv("HOME", (folder / "home").c_str(), 1);
        ::unsetenv("XDG_PICTURES_DIR");
    }
    // Runs after a failed assertion too, so later tests in the same program get their environment
    // back.
    void TearDown() override {
        Restore("XDG_CONFIG_HOME", savedConfig, hadConfig);
        Restore("HOME", savedHome, hadHome);
        Restore("XDG_PICTURES_DIR", savedPictures, hadPictures);
        std::filesystem::remove_all(folder);
    }
    // Copies the text, because the pointer from getenv may no longer hold once the variable is
    // changed.
    static void Save(const char* name, std::string& value, bool& had) {
        const char* v = std::getenv(name);
        had = v != nullptr;
        value = v ? v : "";
    }
    // A variable that was missing is removed again, as setting it to "" would leave it present for
    // whoever asks next.
    static void Restore(const char* name, const std::string& value, bool had) {
        if (had)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Only names the place; each test puts something different there: a text file, a pipe, an
    // oversized file or a folder.
    std::filesystem::path UserDirs() const { return folder / "config" / "user-dirs.dirs"; }
};

TEST_F(UserDirsFile, AListedFolderIsTaken) {
    // The unnamed stream closes at the end of the statement, so the line is on disk before Resolve
    // looks for it.
    std::ofstream(UserDirs()) << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    EXPECT_EQ(PicturesFolder::Resolve(), folder / "home" / "Fotos");
}

TEST_F(UserDirsFile, APipeWhereTheFileShouldBeIsPassedOverWithoutWaiting) {
    ASSERT_EQ(::mkfifo(UserDirs().c_str(), 0600), 0); // nobody writes to it: a read would wait forever
    // With XDG_PICTURES_DIR unset and no list to read, Pictures below HOME is the choice that
    // remains.
    EXPECT_EQ(PicturesFolder::Resolve(), folder / "home" / "Pictures");
}

TEST_F(UserDirsFile, AHugeFileIsPassedOverUnread) {
    {
        // The inner block closes the stream, so the line is written out before the file is
        // resized.
        std::ofstream out(UserDirs());
        out << "XDG_PICTURES_DIR=\"/far\"\n";
    }
    // Growing the file fills it with zeros and keeps the good line at its start, one byte over the
    // limit in all. Had the start been read and used, the answer would be /far.
    std::filesystem::resize_file(UserDirs(), PicturesFolder::kMaxUserDirsBytes + 1);
    EXPECT_EQ(PicturesFolder::Resolve(), folder / "home" / "Pictures");
}

TEST_F(UserDirsFile, AFolderWhereTheFileShouldBeIsPassedOver) {
    // Makes a folder named user-dirs.dirs, so the path exists but holds no text to read.
    std::filesystem::create_directories(UserDirs());
    EXPECT_EQ(PicturesFolder::Resolve(), folder / "home" / "Pictures");
}

} // namespace
