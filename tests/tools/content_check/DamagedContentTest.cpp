// The whole check on copies of the game's content folder, each with one damage that the game refuses
// or logs as an error: the check refuses each, naming the damaged file. One case per kind of damage:
// each runs the whole check (about 3.5 s under the sanitizers). Without the manifest (so the
// game's loaders alone must find the damage), then with it (so a changed file is found by its bytes).
#include "support/ContentCopy.h"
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

TEST_P(DamagedContent, IsRefusedNamingTheFile) {
    const Damage& d = GetParam();
    ContentCopy content(MELODEX_CONTENT_DIR, /*withManifest=*/false);
    d.damage(content);
    const tools::ContentReport report = tools::ContentChecker(content.Root()).Check();
    ASSERT_FALSE(report.IsClean()) << d.what;
    bool named = false;
    std::string lines;
    for (const tools::ContentViolation& v : report.Violations()) {
        named = named || v.file == d.file;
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

TEST(DamagedContentWithItsManifest, AChangedAddedOrMissingFileIsAViolationNamingIt) {
    ContentCopy content(MELODEX_CONTENT_DIR, /*withManifest=*/true);
    // A change that every decoder accepts: only the manifest can tell.
    content.Replace(kViolin, "\"instrumentName\": \"Violin\"", "\"instrumentName\": \"Violon\"");
    content.Write("sounds/extra.txt", "not listed");
    content.Remove("sounds/ui/tap.ogg");
    const tools::ContentReport report = tools::ContentChecker(content.Root()).Check();
    std::string lines;
    for (const tools::ContentViolation& v : report.Violations())
        lines += v.Line() + "\n";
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
