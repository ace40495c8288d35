/*
 * Checks what RecipeReader makes of recipe JSON and how it words its complaints. Most inputs are
 * strings parsed in memory under the name "recipes.json", the prefix that full error messages
 * start with. ErrorOf turns a thrown FormatError into its text, and WithPart wraps a single part
 * in an otherwise valid sound, so that a table row shows just the piece that matters. Good input
 * is compared field by field; bad input is compared by message, because the path to the faulty
 * field is part of what is tested.
 */
#include "tools/sound_render/RecipeReader.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using tools::RecipeReader;

namespace {
// Catches FormatError alone, so an exception of another type escapes and fails the calling test.
// Input that parses without trouble gives "(no error)", which matches none of the expected
// messages, so a row whose mistake goes unnoticed fails as well.
std::string ErrorOf(const std::string& text) {
    try {
        RecipeReader::Parse(text, "recipes.json");
    } catch (const engine::FormatError& e) {
        return e.what();
    }
    return "(no error)";
}

// One sound whose single part is `part`.
std::string WithPart(const std::string& part) {
    // The text lands in sounds[0].parts, so messages about it carry the path "sounds[0]
    // (sounds/x/Harp.ogg): parts[0]". It is pasted in as it stands, which lets the channel test
    // below pass a comma-separated list of several parts.
    return R"({"sounds": [{"output": "sounds/x/Harp.ogg", "parts": [)" + part + "]}]}";
}
} // namespace

// The expected keys follow 12 * (octave + 1) + semitone: A4 is 12 * 5 + 9 = 69 and G9 is 12 * 10 +
// 7 = 127. The octave belongs to the letter, before the accidental is applied, so Cb4 is 60 - 1 =
// 59 and B#3 is 59 + 1 = 60.
TEST(RecipeReader, ReadsNoteNamesWithMiddleCAsC4) {
    const struct {
        const char* name;
        int key;
    } cases[] = {{"C4", 60},  {"A4", 69},  {"C-1", 0},  {"G9", 127}, {"F#3", 54},
                 {"Bb2", 46}, {"Cb4", 59}, {"B#3", 60}, {"E5", 76}};
    for (const auto& c : cases)
        EXPECT_EQ(RecipeReader::KeyFromName(c.name), c.key) << c.name;
    // Some of these are well formed but leave the range 0..127: G#9 would be 128, Cb-1 would be -1
    // and C-2 would be -12. The others break the spelling: an unknown or lower-case letter, no
    // octave, no letter, a trailing space or a double flat.
    for (const char* bad : {"H4", "c4", "C10", "G#9", "Cb-1", "C-2", "C", "C#", "4", "", "C4 ", "Ebb4"})
        EXPECT_THROW(RecipeReader::KeyFromName(bad), engine::FormatError) << bad;
}

TEST(RecipeReader, ReadsASoundWithDefaultsOverridesAndChannels) {
    // The first sound mixes the ways to give a value: from the book's defaults, on the sound, on
    // the part or on the note. The second sound is as short as possible, to show what is filled in
    // when little is written.
    const auto book = RecipeReader::Parse(R"({
        "soundfont": "/fonts/gm.sf2", "gain": 0.5, "sampleRate": 32000,
        "defaults": { "channels": 2, "peak": 0.7 },
        "sounds": [
          { "output": "sounds/music/menu.ogg", "tempo": 90, "loop": 16, "quality": 0.1,
            "parts": [
              { "program": 33, "vel": 70, "notes": [ { "at": 0, "len": 2, "keys": "E2" },
                                                      { "at": 2.5, "len": 0.5, "keys": [40, "G2"], "vel": 100 } ] },
              { "percussion": true, "program": 25, "notes": [ { "at": 0, "len": 0.25, "keys": 36 } ] },
              { "channel": 0, "bank": 8, "volume": 90, "pan": 30, "reverb": 60, "chorus": 10,
                "notes": [ { "at": 1, "len": 1, "keys": "C5" } ],
                "bends": [ { "at": 1.5, "value": -4096 } ], "controls": [ { "at": 1, "cc": 1, "value": 64 } ] }
            ] },
          { "output": "sounds/ui/tap.ogg", "channels": 1,
            "parts": [ { "program": 115, "notes": [ { "at": 0, "len": 0.1, "keys": "C6" } ] } ] }
        ] })",
                                          "recipes.json");
    EXPECT_EQ(book.soundfont, "/fonts/gm.sf2");
    EXPECT_DOUBLE_EQ(book.gain, 0.5);
    EXPECT_EQ(book.sampleRate, 32000);
    ASSERT_EQ(book.sounds.size(), 2u);

    const auto& music = book.sounds[0];
    EXPECT_EQ(music.output, "sounds/music/menu.ogg");
    EXPECT_DOUBLE_EQ(music.tempo, 90);
    EXPECT_DOUBLE_EQ(music.loopBeats, 16);
    // Channels and peak come from the book's "defaults" and quality from the sound itself. Nothing
    // in the JSON sets maxSeconds, so 3.0 is the reader's own default.
    EXPECT_EQ(music.options.channels, 2);
    EXPECT_DOUBLE_EQ(music.options.quality, 0.1);
    EXPECT_DOUBLE_EQ(music.options.peak, 0.7);
    EXPECT_DOUBLE_EQ(music.options.maxSeconds, 3.0);
    ASSERT_EQ(music.parts.size(), 3u);
    // Channel 0 is asked for by the third part, so the first gets the next free one.
    EXPECT_EQ(music.parts[0].channel, 1);
    // The part names no channel; being percussion is enough to put it on channel 9. Its program is
    // still kept.
    EXPECT_EQ(music.parts[1].channel, 9);
    EXPECT_TRUE(music.parts[1].percussion);
    EXPECT_EQ(music.parts[1].program, 25);
    EXPECT_EQ(music.parts[2].channel, 0);
    const auto& bass = music.parts[0].notes;
    ASSERT_EQ(bass.size(), 2u);
    // A lone key, whether a name or a number, becomes a list of one. E2 is 12 * 3 + 4 = 40.
    EXPECT_EQ(bass[0].keys, std::vector<int>{40});
    EXPECT_EQ(bass[0].velocity, 70); // the part's velocity
    // Numbers and names may stand side by side in one list: 40 stays as it is and "G2" becomes 43.
    EXPECT_EQ(bass[1].keys, (std::vector<int>{40, 43}));
    EXPECT_EQ(bass[1].velocity, 100);
    EXPECT_DOUBLE_EQ(bass[1].at, 2.5);
    const auto& lead = music.parts[2];
    EXPECT_EQ(lead.bank, 8);
    EXPECT_EQ(lead.volume, 90);
    EXPECT_EQ(lead.pan, 30);
    EXPECT_EQ(lead.reverb, 60);
    EXPECT_EQ(lead.chorus, 10);
    ASSERT_EQ(lead.bends.size(), 1u);
    EXPECT_EQ(lead.bends[0].value, -4096);
    ASSERT_EQ(lead.controls.size(), 1u);
    EXPECT_EQ(lead.controls[0].controller, 1);
    // The part gives no volume, and the reader marks that with Unset instead of putting in a
    // number, so "not given" stays distinct from a chosen volume.
    EXPECT_EQ(music.parts[0].volume, tools::RecipePart::Unset);

    const auto& tap = book.sounds[1];
    // Zero stands for "no loop" in the result, yet a recipe may not write it: the error table
    // expects "loop": 0 to be refused.
    EXPECT_DOUBLE_EQ(tap.loopBeats, 0);
    // The sound's own value wins over the default of 2, while peak, which it does not mention,
    // still comes from the defaults.
    EXPECT_EQ(tap.options.channels, 1);
    EXPECT_DOUBLE_EQ(tap.options.peak, 0.7);
    // Channels are handed out anew for each sound, so this part gets 0 although the first sound
    // uses that channel too.
    EXPECT_EQ(tap.parts[0].channel, 0);
}

// Some rows also fix the order of the checks. {"sound": []} must be reported as an unknown field,
// not as missing sounds, and the wrong gain must be reported before the empty sounds list beside
// it. The row with two equal outputs needs valid parts, so that the first sound is accepted and
// the second can clash with it.
TEST(RecipeReader, NamesTheFileTheEntryAndTheFieldOfEveryError) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"{\"sounds\": [", "recipes.json: not valid JSON"},
        {"[]", "recipes.json: must be an object"},
        {"{}", "recipes.json: sounds: missing"},
        {"{\"sounds\": []}", "recipes.json: sounds: is empty"},
        {"{\"sound\": []}", "recipes.json: sound: is not a known field"},
        {"{\"gain\": \"loud\", \"sounds\": []}", "recipes.json: gain: must be a number"},
        {"{\"sounds\": [{\"parts\": []}]}", "recipes.json: sounds[0]: output: missing"},
        {WithPart(R"({"notes": [{"at": 0, "len": 1, "keys": 60, "velocity": 90}]})"),
         "recipes.json: sounds[0] (sounds/x/Harp.ogg): parts[0].notes[0].velocity: is not a known field"},
        {WithPart(R"({"notes": [{"at": 0, "len": 0, "keys": 60}]})"),
         "sounds[0] (sounds/x/Harp.ogg): parts[0].notes[0].len: must be above 0"},
        {WithPart(R"({"notes": [{"len": 1, "keys": 60}]})"), "parts[0].notes[0].at: missing"},
        {WithPart(R"({"notes": [{"at": -1, "len": 1, "keys": 60}]})"), "parts[0].notes[0].at: -1 is outside"},
        {WithPart(R"({"notes": [{"at": 0, "len": 1, "keys": [60, 128]}]})"),
         "parts[0].notes[0].keys[1]: 128 is outside the MIDI keys 0..127"},
        {WithPart(R"({"notes": [{"at": 0, "len": 1, "keys": "H2"}]})"),
         "parts[0].notes[0].keys: \"H2\" is not a note name"},
        {WithPart(R"({"notes": [{"at": 0, "len": 1, "keys": []}]})"), "parts[0].notes[0].keys: names no key"},
        {WithPart(R"({"notes": [{"at": 0, "len": 1, "keys": 60.5}]})"),
         "parts[0].notes[0].keys: must be a MIDI key"},
        {WithPart(R"({"notes": []})"), "parts[0].notes: is empty"},
        {WithPart(R"({"program": 128, "notes": [{"at": 0, "len": 1, "keys": 60}]})"),
         "parts[0].program: 128 is outside 0..127"},
        {WithPart(R"({"program": 1.5, "notes": [{"at": 0, "len": 1, "keys": 60}]})"),
         "parts[0].program: must be a whole number"},
        {WithPart(R"({"percussion": true, "channel": 3, "notes": [{"at": 0, "len": 1, "keys": 38}]})"),
         "parts[0].channel: a percussion part plays on channel 9"},
        {WithPart(R"({"bends": [{"at": 0, "value": 9000}], "notes": [{"at": 0, "len": 1, "keys": 60}]})"),
         "parts[0].bends[0].value: 9000 is outside -8192..8191"},
        {R"({"sounds": [{"output": "a.ogg", "tempo": 0, "parts": []}]})",
         "sounds[0] (a.ogg): tempo: 0 is outside"},
        {R"({"sounds": [{"output": "a.ogg", "loop": 0, "parts": []}]})",
         "sounds[0] (a.ogg): loop: must be a positive"},
        {R"({"sounds": [{"output": "a.ogg", "channels": 3, "parts": []}]})",
         "sounds[0] (a.ogg): channels: 3 is outside 1..2"},
        {R"({"sounds": [{"output": "../outside.ogg", "parts": []}]})", "must not contain \".\" or \"..\""},
        {R"({"sounds": [{"output": "sounds/./a.ogg", "parts": []}]})", "must not contain \".\" or \"..\""},
        {R"({"sounds": [{"output": "/tmp/a.ogg", "parts": []}]})",
         "must be a relative path inside the content folder"},
        {R"({"sounds": [{"output": "sounds/a.wav", "parts": []}]})", "must name an .ogg file"},
        {R"({"sounds": [{"output": "sounds/.ogg", "parts": []}]})", "must name an .ogg file"},
        {R"({"sounds": [{"output": "a.ogg", "parts": [{"notes": [{"at": 0, "len": 1, "keys": 60}]}]},
                        {"output": "a.ogg", "parts": [{"notes": [{"at": 0, "len": 1, "keys": 60}]}]}]})",
         "sounds[1] (a.ogg): output: \"a.ogg\" is made by an earlier entry too"},
    };
    // The message is searched for anywhere in the text, so rows may leave out the leading file
    // name or the end of the sentence. The input is printed with a failure because the rows have
    // no names.
    for (const auto& c : cases)
        EXPECT_NE(ErrorOf(c.text).find(c.message), std::string::npos)
            << "input:    " << c.text << "\nexpected: " << c.message << "\ngot:      " << ErrorOf(c.text);
}

// MIDI has 16 channels and channel 9 is kept for percussion, even in a sound without any, which
// leaves 15 for melodic parts.
TEST(RecipeReader, RunsOutOfChannelsAfterFifteenMelodicParts) {
    auto parts = [](int count) {
        std::string list;
        // A comma goes before every part but the first, which keeps the joined list valid JSON.
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + R"({"notes": [{"at": 0, "len": 1, "keys": 60}]})";
        return list;
    };
    // Fifteen fit beside the drum channel; the sixteenth does not.
    const auto book = RecipeReader::Parse(WithPart(parts(15)), "recipes.json");
    // Parts 0 to 8 take channels 0 to 8 and parts 9 to 14 take 10 to 15, so the last one sits on
    // 15 rather than 14.
    EXPECT_EQ(book.sounds[0].parts.back().channel, 15);
    EXPECT_NE(ErrorOf(WithPart(parts(16))).find("parts[15]: no MIDI channel is left"), std::string::npos);
}

TEST(RecipeReader, ReportsAFileThatCannotBeRead) {
    try {
        // A file that cannot be opened raises IoError, not the FormatError used for bad content.
        // Should the call return normally, FAIL() below reports it; without that line the test
        // would pass silently.
        RecipeReader::Read("/nonexistent/recipes.json");
        FAIL() << "no error";
    } catch (const engine::IoError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/recipes.json"), std::string::npos);
    }
}
