// The content checker: a clean catalogue passes, each broken rule is one clear line naming its
// file and instrument or group, and the real content folder passes.
#include "tools/content_check/ContentChecker.h"
#include "CatalogueFixture.h"

#include <gtest/gtest.h>

#include <functional>

using content_check_test::CatalogueFixture;
using tools::ContentChecker;
using tools::NameLimits;

namespace {

// Turns a report into plain text lines, in the report's own order, so that a test can compare all
// of them at once: one line too many, too few or out of place fails. The catalogue tests build a
// temporary content folder with CatalogueFixture, damage it, run the checker on its root and
// compare these lines with the expected ones. The name rules at the end are tested directly on
// strings, with no folder.
std::vector<std::string> Lines(const tools::ContentReport& report) {
    std::vector<std::string> lines;
    for (const auto& v : report.Violations())
        lines.push_back(v.Line());
    return lines;
}

TEST(ContentChecker, TheSmallCatalogueIsCleanAndCounted) {
    CatalogueFixture content;
    const tools::ContentReport report = ContentChecker(content.Root()).Check();
    // Comparing the lines before asking IsClean makes a failure print the violations themselves
    // and not just a false.
    EXPECT_EQ(Lines(report), std::vector<std::string>{});
    EXPECT_TRUE(report.IsClean());
    // The fixture writes groups of three and one instruments: 2 groups, 4 instruments.
    EXPECT_EQ(report.Summary(), "2 groups, 4 instruments: no violations");
}

TEST(ContentChecker, TheRealContentIsClean) {
    const tools::ContentReport report = ContentChecker(MELODEX_CONTENT_DIR).Check();
    EXPECT_EQ(Lines(report), std::vector<std::string>{});
    // Lower bounds, so that the catalogue can grow without a change here, while a check that found
    // next to nothing to look at, and so nothing wrong, still fails.
    EXPECT_GE(report.GroupCount(), 6);
    EXPECT_GE(report.InstrumentCount(), 40);
}

// One row of the table below: a change to a valid catalogue and the full list of lines it must
// give. The list is compared in order, so a row whose damage touches several instruments must list
// them as the report does.
struct BrokenCase {
    const char* what;
    // The fixture arrives const, which its writing methods allow: they change files on disk and
    // not the object.
    std::function<void(const CatalogueFixture&)> breakIt;
    std::vector<std::string> expected;
    // Last and defaulted, so that rows leave it out. Only "too many letters" sets it: it changes
    // no file but lowers the letter buttons to 9, which Double Bass with its 6 + 4 = 10 letters
    // exceeds, while Harp, Viola and Tuba stay within.
    NameLimits limits = {};
};

// These paths must be defined above kBroken, whose rows build their expected lines from them:
// objects like these in one source file are initialised in the order they are written.
const std::string kHarp = "catalogue/instruments/Harp.asset.json";
const std::string kBass = "catalogue/instruments/DoubleBass.asset.json";
const std::string kViola = "catalogue/instruments/Viola.asset.json";
const std::string kTuba = "catalogue/instruments/Tuba.asset.json";
const std::string kStrings = "catalogue/groups/01_Strings.asset.json";

// Each row should break one rule and leave the rest of the catalogue valid, or further lines would
// join the expected ones. Some rows therefore also repair what their change would upset, such as
// an instrument dropped from its group. Damage to something shared may give one line naming the
// shared file, as with the unparsable template, or one line for each instrument that uses it, as
// with the damaged model; those lines run in the order of the file names: DoubleBass, Harp, Tuba,
// Viola.
const BrokenCase kBroken[] = {
    {"three words",
     [](auto& c) { c.SetField("DoubleBass", "instrumentName", "Big Double Bass"); },
     {kBass + ": instrument 'Big Double Bass': three words; the answer rows hold two"}},
    {"long word",
     [](auto& c) { c.SetField("Harp", "instrumentName", "Harpsichord"); },
     {kHarp + ": instrument 'Harpsichord': the word 'Harpsichord' has 11 letters; an answer row holds 10"}},
    {"too many letters",
     [](auto&) {},
     {kBass + ": instrument 'Double Bass': 10 letters in all; the quiz has 9 letter buttons"},
     NameLimits{10, 9}},
    {"duplicate name, ignoring case",
     [](auto& c) { c.SetField("Tuba", "instrumentName", "HARP"); },
     {kTuba + ": instrument 'HARP': has the same name as " + kHarp +
      " (names are compared ignoring case; each is the key of a solved flag)"}},
    {"missing sound",
     [](auto& c) { c.Remove("sounds/Harp.ogg"); },
     {kHarp + ": instrument 'Harp': sound 'sounds/Harp.ogg' does not exist"}},
    {"missing sprite in atlas",
     [](auto& c) {
         auto atlas = c.ReadJson("icons/a.atlas.json");
         // The key is the part of the instrument's sprite reference after '#'. The other three
         // sprites stay, so only Viola is reported.
         atlas["sprites"].erase("Viola");
         c.WriteJson("icons/a.atlas.json", atlas);
     },
     {kViola + ": instrument 'Viola': sprite 'Viola' is not in the atlas icons/a.atlas.json"}},
    {"unparsable template",
     [](auto& c) { c.Write("models/m.template.json", "{\"entities\": [}"); },
     {"models/m.template.json: object template: not valid JSON: parse error at line 1, column 15: syntax "
      "error while "
      "parsing value - unexpected '}'; expected '[', '{', or a literal"}},
    {"empty group",
     [](auto& c) { c.Group("03_Empty", "Empty", {}); },
     {"catalogue/groups/03_Empty.asset.json: group 'Empty': holds no instrument; a group needs at least "
      "one"}},
    {"malformed JSON",
     [](auto& c) { c.Write(kViola, "{\"type\": \"Melodex.InstrumentInfo\",\n  \"fields\": {"); },
     {kViola + ": not valid JSON: parse error at line 2, column 14: syntax error while parsing object key - "
               "unexpected end of input; expected string literal"}},
    {"wrong field type",
     [](auto& c) { c.SetField("Tuba", "instrumentName", 42); },
     {kTuba + ": instrument 'Tuba': 'instrumentName' is a number, expected text"}},
    // Beyond the list above: the other rules, one line each.
    {"doubled space",
     [](auto& c) { c.SetField("DoubleBass", "instrumentName", "Double  Bass"); },
     {kBass +
      ": instrument 'Double  Bass': the name has two spaces in a row; words are separated by exactly one"}},
    {"no sprite name",
     [](auto& c) { c.SetField("Harp", "addressableInstrumentSprite", "icons/a.atlas.json"); },
     {kHarp + ": instrument 'Harp': sprite 'icons/a.atlas.json' names no sprite (expected \"ATLAS#Name\")"}},
    {"no model",
     [](auto& c) { c.SetField("Harp", "addressableInstrumentModel", nullptr); },
     {kHarp + ": instrument 'Harp': has no model ('addressableInstrumentModel' is not set)"}},
    {"sound of another kind",
     [](auto& c) { c.SetField("Harp", "addressableInstrumentSound", "sounds/Harp.mp3"); },
     {kHarp + ": instrument 'Harp': sound 'sounds/Harp.mp3' is not an .ogg or .wav file"}},
    {"sound not Ogg inside",
     [](auto& c) { c.Write("sounds/Harp.ogg", "ID3 not really"); },
     {kHarp +
      ": instrument 'Harp': sound 'sounds/Harp.ogg' is not an Ogg file (it does not start with \"OggS\")"}},
    {"reference out of the content folder",
     [](auto& c) { c.SetField("Harp", "addressableInstrumentModel", "../m.json"); },
     {kHarp + ": instrument 'Harp': model '../m.json' is not a path inside the content folder"}},
    {"missing texture",
     [](auto& c) { c.Remove("icons/a.png"); },
     {"icons/a.atlas.json: sprite atlas: its texture 'icons/a.png' does not exist"}},
    {"template without entities",
     [](auto& c) {
         // Valid JSON of the right type but with nothing in it. All four instruments share this
         // template, yet one line is expected, naming the template.
         c.WriteJson("models/m.template.json", {{"type", "ObjectTemplate"}});
     },
     {"models/m.template.json: object template: has no \"entities\" array"}},
    {"empty and repeated entries",
     [](auto& c) {
         // The group already holds Harp, DoubleBass and Viola at 0 to 2, so the four entries added
         // here are reported as instruments[3] to instruments[6]. Each is wrong in its own way,
         // and one bad entry must not keep the next from being checked.
         auto g = c.ReadJson(kStrings);
         g["fields"]["instruments"].push_back(nullptr);
         // The doubled slash makes the text differ from entry 0 though the file is the same. The
         // expected line gives the path with a single slash, so paths are compared in their tidied
         // form.
         g["fields"]["instruments"].push_back("catalogue/instruments//Harp.asset.json");
         g["fields"]["instruments"].push_back(7);
         g["fields"]["instruments"].push_back("catalogue/instruments/Lute.asset.json");
         c.WriteJson(kStrings, g);
     },
     {kStrings + ": group 'Strings': instruments[3] is empty",
      kStrings + ": group 'Strings': instruments[4] '" + kHarp +
          "' is already instruments[0]; an instrument may be in a group once",
      kStrings + ": group 'Strings': instruments[5] is a number, expected an instrument path",
      kStrings + ": group 'Strings': instruments[6] 'catalogue/instruments/Lute.asset.json' does not exist"}},
    {"an earlier instrument bears the last one's name",
     [](auto& c) {
         // A second file bearing the name 'Viola'. Of the two, Viola2 is expected to be blamed for
         // the duplicate although its group lists it first: by file name Viola.asset.json comes
         // earlier, as '.' sorts before '2'.
         c.Instrument("Viola2", "Viola");
         // Instrument() points the new file at sounds/Viola2.ogg and at the sprite 'Viola2' by
         // default. Both must exist, or the row would also report a missing sound and a missing
         // sprite.
         c.CopyFromGame("sounds/instruments/Viola.ogg", "sounds/Viola2.ogg");
         auto atlas = c.ReadJson("icons/a.atlas.json");
         atlas["sprites"]["Viola2"] = atlas["sprites"]["Viola"];
         c.WriteJson("icons/a.atlas.json", atlas);
         // Viola2 goes first and the real Viola last, which is what the second expected line is
         // about: an earlier entry with the last one's name.
         c.Group("01_Strings", "Strings", {"Viola2", "Harp", "Viola"});
         // The new Strings list has no DoubleBass, so Brass takes it in; otherwise it would be
         // reported as being in no group.
         c.Group("02_Brass", "Brass", {"Tuba", "DoubleBass"});
     },
     {"catalogue/instruments/Viola2.asset.json: instrument 'Viola': has the same name as " + kViola +
          " (names are compared ignoring case; each is the key of a solved flag)",
      kStrings + ": group 'Strings': instruments[0] 'catalogue/instruments/Viola2.asset.json' bears the name "
                 "of the last "
                 "instrument 'Viola'; the results screen would take it for the last"}},
    {"damaged model",
     [](auto& c) { c.Write("models/m.glb", "glTF but not really"); },
     {kBass + ": instrument 'Double Bass': model 'models/m.template.json': its model 'models/m.glb' does not load: "
              "models/m.glb: Too short data size for glTF Binary.",
      kHarp + ": instrument 'Harp': model 'models/m.template.json': its model 'models/m.glb' does not load: "
              "models/m.glb: Too short data size for glTF Binary.",
      kTuba + ": instrument 'Tuba': model 'models/m.template.json': its model 'models/m.glb' does not load: "
              "models/m.glb: Too short data size for glTF Binary.",
      kViola + ": instrument 'Viola': model 'models/m.template.json': its model 'models/m.glb' does not load: "
               "models/m.glb: Too short data size for glTF Binary."}},
    {"missing model file",
     [](auto& c) {
         // The template stays and still names the model, so the fault is found one step further
         // on, through each instrument's template.
         c.Remove("models/m.glb");
         c.Group("01_Strings", "Strings", {"Harp"});
         // All four instruments are still in a group, only differently shared out. The expected
         // lines keep the order of the file names and do not follow this new grouping.
         c.Group("02_Brass", "Brass", {"Tuba", "DoubleBass", "Viola"});
     },
     {kBass + ": instrument 'Double Bass': model 'models/m.template.json': its model 'models/m.glb' does not exist",
      kHarp + ": instrument 'Harp': model 'models/m.template.json': its model 'models/m.glb' does not exist",
      kTuba + ": instrument 'Tuba': model 'models/m.template.json': its model 'models/m.glb' does not exist",
      kViola + ": instrument 'Viola': model 'models/m.template.json': its model 'models/m.glb' does not exist"}},
    {"collider without a size",
     [](auto& c) {
         auto t = c.ReadJson("models/m.template.json");
         // Component 1 is the BoxCollider; component 0 is the ModelInstance. One side of 0 is
         // enough to break the rule, as all three must be above 0.
         t["entities"][0]["components"][1]["fields"]["size"] = {0.5, 0, 0.5};
         c.WriteJson("models/m.template.json", t);
         c.SetField("Harp", "addressableInstrumentModel", "models/m.template.json");
         c.Group("02_Brass", "Brass", {"Tuba"});
     },
     {kBass + ": instrument 'Double Bass': model 'models/m.template.json': its BoxCollider's size is [0.5,0,0.5], "
              "expected three sides above 0",
      kHarp + ": instrument 'Harp': model 'models/m.template.json': its BoxCollider's size is [0.5,0,0.5], "
              "expected three sides above 0",
      kTuba + ": instrument 'Tuba': model 'models/m.template.json': its BoxCollider's size is [0.5,0,0.5], "
              "expected three sides above 0",
      kViola + ": instrument 'Viola': model 'models/m.template.json': its BoxCollider's size is [0.5,0,0.5], "
               "expected three sides above 0"}},
    {"no real size",
     [](auto& c) { c.SetField("Harp", "heightMetres", nullptr); },
     {kHarp + ": instrument 'Harp': has no real size ('heightMetres' is not set; 0.05 to 3 metres)"}},
    {"a size that is not a number",
     [](auto& c) { c.SetField("Harp", "heightMetres", "1.8 m"); },
     {kHarp + ": instrument 'Harp': 'heightMetres' is a string, expected a number of metres (0.05 to 3)"}},
    {"a size too small",
     [](auto& c) { c.SetField("Harp", "heightMetres", 0.04); },
     {kHarp + ": instrument 'Harp': 'heightMetres' is 0.04, out of the range 0.05 to 3 metres"}},
    {"a size in centimetres",
     [](auto& c) { c.SetField("Tuba", "heightMetres", 95); },
     {kTuba + ": instrument 'Tuba': 'heightMetres' is 95, out of the range 0.05 to 3 metres"}},
    {"a negative size",
     [](auto& c) { c.SetField("Tuba", "heightMetres", -1.0); },
     {kTuba + ": instrument 'Tuba': 'heightMetres' is -1.0, out of the range 0.05 to 3 metres"}},
    {"empty icon",
     [](auto& c) {
         auto atlas = c.ReadJson("icons/a.atlas.json");
         // The sprite is 64 x 64, so starting at x = 64 it covers exactly the transparent right
         // half of the 128 x 64 texture: 0 of 64 * 64 = 4096 pixels are opaque. It still lies
         // within the texture, so this is the empty icon and not the one reaching outside.
         atlas["sprites"]["Tuba"]["x"] = 64;
         c.WriteJson("icons/a.atlas.json", atlas);
     },
     {kTuba + ": instrument 'Tuba': sprite 'Tuba' in icons/a.atlas.json is empty (0 of its 4096 pixels are "
              "opaque; an icon needs at least 1%)"}},
    {"icon outside its texture",
     [](auto& c) {
         auto atlas = c.ReadJson("icons/a.atlas.json");
         // From y = 32 a sprite 64 high ends at 96, past the texture's height of 64.
         atlas["sprites"]["Tuba"]["y"] = 32;
         c.WriteJson("icons/a.atlas.json", atlas);
     },
     {kTuba + ": instrument 'Tuba': sprite 'Tuba' in icons/a.atlas.json reaches outside the atlas texture (128 x 64)"}},
    {"damaged atlas texture",
     [](auto& c) { c.Write("icons/a.png", "\x89PNG\r\n\x1a\n and nothing"); },
     {"icons/a.atlas.json: sprite atlas: its texture does not decode: icons/a.png: the PNG image cannot be decoded (first not IHDR)"}},
    {"silent sound",
     [](auto& c) { c.Write("sounds/Viola.wav", CatalogueFixture::Wav(0)); },
     {kViola + ": instrument 'Viola': sound 'sounds/Viola.wav' is silent (its loudest sample is 0 of 32767)"}},
    {"damaged sound",
     [](auto& c) {
         // The real file's first 3000 bytes are kept, so it still starts with "OggS" and gets past
         // the check that the "sound not Ogg inside" row fails. The fault only shows on decoding,
         // when the page that begins at byte 58 runs past the end.
         std::ifstream in(c.Root() / "sounds/Harp.ogg", std::ios::binary);
         std::string bytes(3000, '\0');
         // The bytes must be read before Write opens the same path, which empties the file.
         in.read(bytes.data(), 3000);
         c.Write("sounds/Harp.ogg", bytes);
     },
     {kHarp + ": instrument 'Harp': sound 'sounds/Harp.ogg' does not decode: is truncated: the Ogg page at byte 58 "
              "is cut short"}},
    {"in no group",
     [](auto& c) { c.Group("02_Brass", "Brass", {"Harp"}); },
     {kTuba + ": instrument 'Tuba': is in no group, so it is never played"}},
    {"group larger than the level selection's pool",
     [](auto& c) {
         // The pool has two entries, so the level selection has 2 tiles: Strings with 3
         // instruments is too large, Brass with 1 fits. The menu sits in a child entity, so the
         // search has to go below the top level. The fixture has no menus scene of its own and
         // passes without it, so this limit concerns only rows that write one.
         c.Write("scenes/menus.scene.json", R"({"entities": [{"id": 1, "name": "Menus", "children": [
             {"id": 2, "name": "Groups", "components": [{"id": 3, "type": "Melodex.UI.LevelSelectionMenu",
              "fields": {"instrumentInfoButtonPool": [4, 5]}}]}]}]})");
     },
     {kStrings + ": group 'Strings': holds 3 instruments, more than the 2 tiles of the level selection in "
                 "scenes/menus.scene.json"}},
    {"unreadable level-selection screen",
     [](auto& c) { c.Write("scenes/menus.scene.json", "{"); },
     {"scenes/menus.scene.json: not valid JSON: parse error at line 1, column 2: syntax error while parsing "
      "object key - unexpected end of input; expected string literal"}},
    {"the whole catalogue leaves a group out",
     [](auto& c) {
         // The fixture writes no such file and is clean without it. Once it is there, its list is
         // held against the group files, and here 02_Brass is absent from it.
         c.WriteJson("catalogue/Catalogue.asset.json",
                     {{"type", "Melodex.InstrumentCatalogue"}, {"name", "Catalogue"}, {"fields", {{"groups", {kStrings}}}}});
     },
     {"catalogue/Catalogue.asset.json: catalogue 'Catalogue': leaves out catalogue/groups/02_Brass.asset.json; it "
      "lists every group of catalogue/groups once, in its order"}},
    {"the whole catalogue out of the levels' order",
     [](auto& c) {
         // Both groups are present but swapped, so positions 0 and 1 are both wrong. Only the
         // first mismatch is expected, as one line.
         c.WriteJson("catalogue/Catalogue.asset.json",
                     {{"type", "Melodex.InstrumentCatalogue"},
                      {"name", "Catalogue"},
                      {"fields", {{"groups", {"catalogue/groups/02_Brass.asset.json", kStrings}}}}});
     },
     {"catalogue/Catalogue.asset.json: catalogue 'Catalogue': groups[0] is 'catalogue/groups/02_Brass.asset.json', "
      "expected 'catalogue/groups/01_Strings.asset.json'; it lists every group of catalogue/groups once, in its "
      "order"}},
    {"the whole catalogue lists a group twice",
     [](auto& c) {
         // The first two entries are right. The repeated third is reported for its place, index 2
         // in a list that should hold 2, and not as a duplicate.
         c.WriteJson("catalogue/Catalogue.asset.json",
                     {{"type", "Melodex.InstrumentCatalogue"},
                      {"name", "Catalogue"},
                      {"fields", {{"groups", {kStrings, "catalogue/groups/02_Brass.asset.json", kStrings}}}}});
     },
     {"catalogue/Catalogue.asset.json: catalogue 'Catalogue': groups[2] 'catalogue/groups/01_Strings.asset.json' is "
      "past the 2 groups of catalogue/groups"}},
    {"wrong type of asset",
     [](auto& c) {
         // The file has no "fields" either, but only the wrong type is expected: no lines follow
         // about the missing sound, sprite, model or size, nor about the group that lists it.
         c.WriteJson(kTuba, {{"type", "Melodex.InstrumentGroup"}, {"name", "Tuba"}});
     },
     {kTuba + ": instrument 'Tuba': \"type\" is \"Melodex.InstrumentGroup\"; an instrument is "
              "\"Melodex.InstrumentInfo\""}},
};

TEST(ContentChecker, EachBrokenRuleIsReportedOnItsOwnLine) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.what);
        // A new folder for each row, so that no damage carries over into the next.
        CatalogueFixture content;
        c.breakIt(content);
        // The rows change files without calling Seal(), so the manifest no longer agrees with the
        // folder. CheckCatalogue is run here in place of Check, and no expected line speaks of the
        // manifest.
        const tools::ContentReport report = ContentChecker(content.Root(), c.limits).CheckCatalogue();
        EXPECT_EQ(Lines(report), c.expected);
        EXPECT_FALSE(report.IsClean());
    }
}

TEST(ContentChecker, AMissingCatalogueIsAViolationNotACrash) {
    CatalogueFixture content;
    std::filesystem::remove_all(content.Root() / "catalogue");
    // The manifest is made again so that it no longer lists the deleted files and the two missing
    // folders are all there is to report.
    content.Seal();
    const tools::ContentReport report = ContentChecker(content.Root()).Check();
    // The extra parentheses are needed: without them the macro would take the comma between the
    // two strings as the start of another argument.
    EXPECT_EQ(Lines(report), (std::vector<std::string>{"catalogue/groups: no such folder",
                                                       "catalogue/instruments: no such folder"}));
}

// A name and what the rules alone say of it, without the file and instrument that a report line
// puts in front.
struct NameCase {
    const char* name;
    std::vector<std::string> problems;
};

// Letters are counted in UTF-16 units and not in bytes or characters. A character outside the
// basic plane is a surrogate pair and counts 2: 'Clef' with three of them is 4 + 6 = 10 and fits
// the row, with four it is 4 + 8 = 12 and is reported as too long besides its unknown letters.
TEST(InstrumentNameRules, CountsWordsAndLettersInUtf16Units) {
    // At most 10 letters in a word and 14 in all, spaces not counted. "Grand Piano Forte" has 5 +
    // 5 + 5 = 15 and is too long in all as well as having three words; "Electric Bassguitar" has 8
    // + 10 = 18, yet its longer word just fits a row.
    const tools::InstrumentNameRules rules({10, 14});
    // A character that occurs twice is named once, as in the dotted-I spelling. The empty name
    // gives a single problem, while a lone space gives three, in the order shown. Digits and
    // punctuation get other wording than letters beyond A to Z. Two literals are split after a hex
    // escape because the 'e' or 'd' that follows is itself a hex digit and would be read as part
    // of the escape.
    const NameCase cases[] = {
        {"Double Bass", {}},
        {"Shakuhachi", {}},
        // Beyond A to Z: refused, and still counted in UTF-16 units as the quiz counts them.
        {"\xC3\x89l\xC3\xA9phantin", // 10 units, 12 bytes
         {"the name has '\xC3\x89' and '\xC3\xA9', which are not letters A to Z; the quiz's keyboard types A to Z only"}},
        {"Clef\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E", // 4 + 3 surrogate pairs: 10 units
         {"the name has '\xF0\x9D\x84\x9E', which is not a letter A to Z; the quiz's keyboard types A to Z only"}},
        {"Clef\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E",
         {"the name has '\xF0\x9D\x84\x9E', which is not a letter A to Z; the quiz's keyboard types A to Z only",
          "the word 'Clef\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E' has 12 letters; "
          "an answer row holds 10"}},
        {"V\xC4\xB0OL\xC4\xB0N", // dotted capital I
         {"the name has '\xC4\xB0', which is not a letter A to Z; the quiz's keyboard types A to Z only"}},
        {"V\xC4\xB1olin", // dotless small i
         {"the name has '\xC4\xB1', which is not a letter A to Z; the quiz's keyboard types A to Z only"}},
        {"Stra\xC3\x9F" "e", {"the name has '\xC3\x9F', which is not a letter A to Z; the quiz's keyboard types A to Z only"}},
        {"\xEF\xAC\x81" "ddle", // the fi ligature
         {"the name has '\xEF\xAC\x81', which is not a letter A to Z; the quiz's keyboard types A to Z only"}},
        {"Harp \xE2\x85\xA7", // Roman numeral eight
         {"the name has '\xE2\x85\xA7', which is not a letter A to Z; the quiz's keyboard types A to Z only"}},
        {" Harp", {"the name starts with a space"}},
        {"Harp ", {"the name ends with a space"}},
        {"", {"has no name ('instrumentName' is empty)"}},
        {" ", {"the name starts with a space", "the name ends with a space", "the name has no letters"}},
        {"Grand Piano Forte",
         {"three words; the answer rows hold two", "15 letters in all; the quiz has 14 letter buttons"}},
        {"Electric Bassguitar", {"18 letters in all; the quiz has 14 letter buttons"}},
        {"Vi0lin", {"the name has '0', which is not a letter; every character but the space becomes a letter button"}},
        {"Oboe-2.", {"the name has '-', '2' and '.', which are not letters; every character but the space becomes a "
                     "letter button"}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so the order of the problems counts and an empty list means
        // the name is accepted.
        EXPECT_EQ(rules.Problems(c.name), c.problems);
    }
}

} // namespace
