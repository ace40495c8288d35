// The whole check on copies of the game's content folder, each with one damage that the game refuses
// or logs as an error: the check refuses each, naming the damaged file. One case per kind of damage:
// each runs the whole check (about 3.5 s under the sanitizers). Without the manifest (so the
// game's loaders alone must find the damage), then with it (so a changed file is found by its bytes).
#include "tools/content_check/ContentChecker.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A copy of content/ made of links to its files; a damaged file becomes a file of its own.
class ContentCopy {
public:
    // Links make a copy cheap, as no file contents are duplicated. With withManifest false, files
    // named manifest.json are left out at any depth.
    explicit ContentCopy(bool withManifest) {
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("melodex-damaged-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        // A relative link target would be resolved from the folder that holds the link, so the
        // source path must be absolute.
        const fs::path source = fs::absolute(MELODEX_CONTENT_DIR);
        // The iterator yields a folder before its contents, so the folder exists in the copy by
        // the time links are placed in it.
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(source)) {
            const fs::path to = root_ / e.path().lexically_relative(source);
            if (e.is_directory())
                fs::create_directories(to);
            else if (withManifest || e.path().filename() != "manifest.json")
                fs::create_symlink(e.path(), to);
        }
    }
    ~ContentCopy() {
        std::error_code ec;
        // remove_all deletes symbolic links without following them, so the game's own files
        // remain.
        fs::remove_all(root_, ec);
    }
    const fs::path& Root() const { return root_; }

    // Follows the link to the game's file, or reads the copy's own file once it has been damaged.
    // A file that cannot be opened reads as empty.
    std::string Read(const std::string& path) const {
        std::ifstream in(root_ / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Truncate, Corrupt and Replace end here, so this is the one place that must keep writes away
    // from the linked originals: opening a link for writing would change its target. The parent
    // folder must already exist.
    void Write(const std::string& path, const std::string& bytes) const {
        fs::remove(root_ / path); // the link, not the game's file
        std::ofstream(root_ / path, std::ios::binary) << bytes;
    }
    void Remove(const std::string& path) const { fs::remove(root_ / path); }
    // Keeps the given fraction from the front, rounded down: 0.5 of 1001 bytes leaves 500. It must
    // lie between 0 and 1.
    void Truncate(const std::string& path, double keep) const {
        const std::string bytes = Read(path);
        Write(path, bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * keep)));
    }
    // Flips 64 bytes from the middle on.
    void Corrupt(const std::string& path) const {
        std::string bytes = Read(path);
        // A 1000-byte file changes in bytes 500 to 563; the second bound stops at the end of
        // shorter files. XOR with a nonzero value changes each byte it touches, and the size stays
        // the same.
        for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64 && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
        Write(path, bytes);
    }
    // Changes only the first occurrence.
    void Replace(const std::string& path, const std::string& from, const std::string& to) const {
        std::string text = Read(path);
        const std::size_t at = text.find(from);
        // Makes a case fail when the content no longer has the expected text, instead of testing
        // undamaged content. The assertion leaves only this method, so the caller goes on, but the
        // failure is recorded.
        ASSERT_NE(at, std::string::npos) << path << " has no " << from;
        Write(path, text.replace(at, from.size(), to));
    }

private:
    fs::path root_;
};

// The file is compared exactly with the violation's own file field, so it must be a path relative
// to the content folder with forward slashes.
struct Damage {
    const char* what;
    std::string file; // the file the check must name
    std::function<void(const ContentCopy&)> damage;
};

// gtest finds this function through its argument's type, so it must stay in the same namespace as
// Damage.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.what;
} // the test's name in CTest's list

// Must stay above kDamages, which copies it while being initialized.
const std::string kViolin = "catalogue/instruments/Violin.asset.json";

const Damage kDamages[] = {
    {"a truncated main scene", "scenes/main.scene.json",
     [](auto& c) { c.Truncate("scenes/main.scene.json", 0.5); }},
    {"an unknown component type", "scenes/main.scene.json",
     [](auto& c) {
         // The scene remains valid JSON, so the parser accepts it and only the lookup of the
         // component type can fail.
         c.Replace("scenes/main.scene.json", "\"type\": \"GameManager\"", "\"type\": \"GameManagr\"");
     }},
    {"a variable's value of the wrong type", "variables/AnswerString.asset.json",
     [](auto& c) {
         c.Replace("variables/AnswerString.asset.json", "\"initialValue\": \"\"", "\"initialValue\": 7");
     }},
    {"an event of an unknown type", "events/AnswerCorrect.asset.json",
     [](auto& c) { c.Replace("events/AnswerCorrect.asset.json", "GameEvent", "GameEvnt"); }},
    {"a truncated mixer", "audio/GameMixer.asset.json",
     [](auto& c) { c.Truncate("audio/GameMixer.asset.json", 0.5); }},
    {"a corrupted instrument sound", "sounds/instruments/Violin.ogg",
     [](auto& c) { c.Corrupt("sounds/instruments/Violin.ogg"); }},
    {"a corrupted ui.png", "icons/ui.png", [](auto& c) { c.Corrupt("icons/ui.png"); }},
    {"a deleted ui.png", "icons/ui.png", [](auto& c) { c.Remove("icons/ui.png"); }},
    {"a truncated ui.atlas.json", "icons/ui.atlas.json",
     [](auto& c) { c.Truncate("icons/ui.atlas.json", 0.5); }},
    {"a corrupted model", "models/instruments/Harp.glb",
     [](auto& c) { c.Corrupt("models/instruments/Harp.glb"); }},
    {"the name \"Vi0lin\"", kViolin,
     [](auto& c) { c.Replace(kViolin, "\"instrumentName\": \"Violin\"", "\"instrumentName\": \"Vi0lin\""); }},
    {"a field nested 200,000 levels deep", kViolin,
     [](auto& c) {
         // Inserts the nested arrays as the description and hands the old text to a new "notes"
         // field. The document stays well formed, so its depth and the type of the field are what
         // is wrong with it.
         c.Replace(kViolin, "\"description\": ",
                   "\"description\": " + std::string(200000, '[') + std::string(200000, ']') +
                       ", \"notes\": ");
     }},
};

class DamagedContent : public ::testing::TestWithParam<Damage> {};

// Other violations may appear beside the expected one, as one damaged file can affect those that
// use it. At least one must name the damaged file itself.
TEST_P(DamagedContent, IsRefusedNamingTheFile) {
    const Damage& d = GetParam();
    ContentCopy content(/*withManifest=*/false);
    d.damage(content);
    const tools::ContentReport report = tools::ContentChecker(content.Root()).Check();
    ASSERT_FALSE(report.IsClean()) << d.what;
    bool named = false;
    std::string lines;
    for (const tools::ContentViolation& v : report.Violations()) {
        named = named || v.file == d.file;
        // Collected only for the failure message, to show what was reported instead.
        lines += v.Line() + "\n";
    }
    EXPECT_TRUE(named) << d.what << ": no violation names " << d.file << ":\n" << lines;
}

INSTANTIATE_TEST_SUITE_P(OneDamageEach, DamagedContent, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index is used and not the label, which has spaces and quotes.
                             return "Case" + std::to_string(info.index);
                         });

// One copy carries three independent changes, since each must produce its own line; this saves two
// runs of the whole check.
TEST(DamagedContentWithItsManifest, AChangedAddedOrMissingFileIsAViolationNamingIt) {
    ContentCopy content(/*withManifest=*/true);
    // A change that every decoder accepts: only the manifest can tell.
    content.Replace(kViolin, "\"instrumentName\": \"Violin\"", "\"instrumentName\": \"Violon\"");
    content.Write("sounds/extra.txt", "not listed");
    content.Remove("sounds/ui/tap.ogg");
    const tools::ContentReport report = tools::ContentChecker(content.Root()).Check();
    std::string lines;
    for (const tools::ContentViolation& v : report.Violations())
        lines += v.Line() + "\n";
    // The first text ends before the checksum, which is not spelled out here; the other two end in
    // a newline and so must match to the end of the line. The search accepts a match only at the
    // start of the text or after a newline, so it cannot begin in the middle of another message.
    for (const std::string& expected :
         {kViolin + ": does not match the content manifest: its checksum is ",
          std::string(
              "sounds/extra.txt: is not in the content manifest (manifest.json); the content build lists "
              "every file of the folder\n"),
          std::string("sounds/ui/tap.ogg: is listed in the content manifest (manifest.json) but is not in "
                      "the folder\n")})
        EXPECT_TRUE(lines.rfind(expected, 0) == 0 || lines.find("\n" + expected) != std::string::npos)
            << "no line " << expected << " in:\n"
            << lines;
}

} // namespace
