// The instrument catalogue and its sounds, checked against what the quiz needs: names the answer
// rows and the letter pool can hold, unique solved-flag keys, and references that resolve.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr std::size_t LettersPerRow = 10; // boxes in one answer row
constexpr std::size_t LettersInName = 14; // leaves room for decoys among the 28 letter buttons

const fs::path Content = MELODEX_CONTENT_DIR;

// Throws instead of returning an empty document, and gtest turns the exception into a failure of
// the running test. The explicit stream check puts the path in the message, which a parse error on
// an unopened stream would lack.
json Load(const fs::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot be read");
    return json::parse(in);
}

// Looks only at the folder itself, not its subfolders. A missing folder throws from the iterator.
std::vector<fs::path> Files(const fs::path& folder, const std::string& suffix) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Content / folder)) {
        const std::string name = entry.path().filename().string();
        // The strict comparison keeps the subtraction from wrapping for short names, and skips a
        // file whose whole name is the suffix.
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps failures in the same order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Why a name cannot be played, or empty when it can.
std::string NameProblem(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    for (char c : name) {
        if (c == ' ') {
            // The word is stored even when empty, so that stray spaces stay visible: " Harp"
            // becomes "" and "Harp", and the empty word is refused below.
            words.push_back(word);
            word.clear();
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else {
            return "has a character that is not a letter A-Z";
        }
    }
    // The last word has no space after it. For an empty name this stores one empty word, so an
    // empty name is refused too.
    words.push_back(word);
    // Tested before the empty words, so "Double  Bass", split into "Double", "" and "Bass", is
    // reported as having more than two words.
    if (words.size() > 2)
        return "has more than two words";
    std::size_t letters = 0;
    for (const std::string& w : words) {
        if (w.empty())
            return "has a leading, trailing or doubled space";
        if (w.size() > LettersPerRow)
            return "has a word longer than an answer row";
        letters += w.size();
    }
    // Spaces are not counted: "Double Bass" has 6 + 4 = 10 letters and passes.
    if (letters > LettersInName)
        return "has more letters than fit among the decoys";
    return {};
}

// The cast to unsigned char is needed because tolower is undefined for negative char values other
// than EOF.
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Tests only the four-byte marker that opens an Ogg container, not the codec inside. A missing
// file or one under four bytes leaves the stream failed and gives false.
bool IsOggVorbis(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    return in && std::string(magic, 4) == "OggS";
}
} // namespace

// "Harpsichord" fails by one letter, 11 against a row of 10. "Electric Bassguitar" has words of 8
// and 10 that each fit a row, but 18 letters together.
TEST(CatalogueContent, NamesTheRulesCatchInTheirOwnCheck) {
    EXPECT_EQ(NameProblem("Double Bass"), "");
    EXPECT_EQ(NameProblem("Shakuhachi"), "");
    EXPECT_NE(NameProblem("Harpsichord"), "");
    EXPECT_NE(NameProblem("Double  Bass"), "");
    EXPECT_NE(NameProblem(" Harp"), "");
    EXPECT_NE(NameProblem("Big Bass Drum"), "");
    EXPECT_NE(NameProblem("Cor-anglais"), "");
    EXPECT_NE(NameProblem("Electric Bassguitar"), "");
}

TEST(CatalogueContent, GroupsHoldEveryInstrumentOnceWithPlayableNames) {
    const auto groups = Files("catalogue/groups", ".asset.json");
    EXPECT_GE(groups.size(), 6u);
    std::map<std::string, std::string> groupOf; // instrument asset -> group file
    std::set<std::string> names;
    for (const fs::path& file : groups) {
        SCOPED_TRACE(file.string());
        const json group = Load(file);
        EXPECT_EQ(group.at("type"), "Melodex.InstrumentGroup");
        const std::string groupName = group.at("fields").at("groupName");
        EXPECT_FALSE(groupName.empty());
        EXPECT_EQ(group.at("name"), groupName);
        const json& instruments = group.at("fields").at("instruments");
        // Fatal, because the size checks and the loop below make sense only for an array.
        ASSERT_TRUE(instruments.is_array());
        EXPECT_GE(instruments.size(), 1u);
        EXPECT_LE(instruments.size(), 8u);
        for (const std::string ref : instruments) {
            // emplace keeps the first entry and reports false for a repeat, so a second listing
            // fails whether it is in another group or the same one.
            EXPECT_TRUE(groupOf.emplace(ref, file.filename().string()).second) << ref << " is in two groups";
            const json info = Load(Content / ref);
            EXPECT_EQ(info.at("type"), "Melodex.InstrumentInfo");
            const std::string name = info.at("fields").at("instrumentName");
            EXPECT_EQ(NameProblem(name), "") << '"' << name << '"';
            // Names are stored in lower case, so "Harp" and "HARP" collide.
            EXPECT_TRUE(names.insert(Lower(name)).second) << '"' << name << "\" is used twice";
        }
    }
    EXPECT_GE(names.size(), 40u);
    // The opposite direction: each asset on disk must have been listed. The key is rebuilt as
    // text, so a group must spell the reference exactly like this, with forward slashes.
    for (const fs::path& file : Files("catalogue/instruments", ".asset.json"))
        EXPECT_TRUE(groupOf.count("catalogue/instruments/" + file.filename().string()))
            << file << " is in no group";
}

TEST(CatalogueContent, EveryInstrumentHasADescriptionAndReferencesThatResolve) {
    const json atlas = Load(Content / "icons/instruments.atlas.json");
    EXPECT_TRUE(fs::is_regular_file(Content / atlas.at("texture").get<std::string>()));
    const auto files = Files("catalogue/instruments", ".asset.json");
    // Without this an empty folder would pass, since the loop would check nothing.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const json info = Load(file);
        const json& f = info.at("fields");
        EXPECT_EQ(info.at("name"), f.at("instrumentName"));
        const std::string description = f.at("description");
        EXPECT_GT(description.size(), 100u);
        EXPECT_EQ(description.back(), '.');

        const std::string sound = f.at("addressableInstrumentSound");
        EXPECT_TRUE(IsOggVorbis(Content / sound)) << sound;

        const std::string sprite = f.at("addressableInstrumentSprite");
        const auto hash = sprite.find('#');
        // Fatal, because npos + 1 wraps to 0 and the sprite lookup below would then search for the
        // whole reference.
        ASSERT_NE(hash, std::string::npos) << sprite;
        EXPECT_EQ(sprite.substr(0, hash), "icons/instruments.atlas.json");
        EXPECT_TRUE(atlas.at("sprites").contains(sprite.substr(hash + 1))) << sprite;

        const std::string model = f.at("addressableInstrumentModel");
        EXPECT_EQ(Load(Content / model).at("type"), "ObjectTemplate") << model;
    }
}

TEST(CatalogueContent, EverySoundHasARecipeAndEveryRecipeItsSound) {
    const json book = Load(Content / "sounds/recipes.json");
    std::set<std::string> made;
    for (const json& sound : book.at("sounds"))
        made.insert(sound.at("output").get<std::string>());
    std::set<std::string> present;
    // generic_string gives forward slashes on each platform, matching the paths written in the
    // recipes.
    for (const auto& entry : fs::recursive_directory_iterator(Content / "sounds"))
        if (entry.path().extension() == ".ogg")
            present.insert(fs::relative(entry.path(), Content).generic_string());
    // Comparing whole sets catches both a recipe without its file and a file without its recipe.
    EXPECT_EQ(made, present);
    // The equality above would still hold if a sound were gone from both the recipes and the
    // folder, so these are asked for by name.
    for (const char* needed : {"sounds/music/menu.ogg", "sounds/music/prelevel.ogg",
                               "sounds/music/ingame.ogg", "sounds/ui/tap.ogg"})
        EXPECT_TRUE(present.count(needed)) << needed;
}
