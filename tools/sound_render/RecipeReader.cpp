/*
 * Reads a recipe book from JSON and checks it strictly, stopping at the first problem with an
 * exception that says where it is. Read loads the text, Parse turns it into a JSON tree, and
 * Reader walks that tree from the book down to sounds, parts and notes. The typed access helpers
 * at the end of Reader do the checks of type and range, and Fail builds the message from the entry
 * being read, which Book and Sound keep up to date. KeyFromName stands apart from the walk and
 * converts note names to key numbers.
 */
#include "tools/sound_render/RecipeReader.h"

#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

namespace tools {
namespace {
using nlohmann::json;

constexpr int DrumChannel = 9;

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Walks the parsed document; every failure names the file, the sound entry and the field.
class Reader {
public:
    explicit Reader(std::string fileName) : file_(std::move(fileName)) {}

    RecipeBook Book(const json& root) {
        RecipeBook book;
        Object(root, "", {"soundfont", "gain", "sampleRate", "defaults", "sounds"});
        book.soundfont = String(root, "soundfont", "", book.soundfont);
        book.gain = Number(root, "gain", "", book.gain, 0.01, 10);
        book.sampleRate = Integer(root, "sampleRate", "", book.sampleRate, 8000, 192000);
        RenderOptions defaults;
        // The book's defaults replace the built-in ones field by field, and each sound then starts
        // from the result.
        if (root.contains("defaults")) {
            Object(root["defaults"], "defaults", {"channels", "quality", "peak", "maxSeconds"});
            defaults = Options(root["defaults"], "defaults", defaults);
        }
        const json& sounds = Array(root, "sounds", "", true);
        std::set<std::string> outputs;
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            // Set before Sound runs, so that a failure inside the entry already carries its index.
            entry_ = "sounds[" + std::to_string(i) + "]";
            SoundRecipe sound = Sound(sounds[i], defaults);
            // insert reports false when the path is already in the set, so two entries cannot
            // claim the same output.
            if (!outputs.insert(sound.output).second)
                Fail("output", Quote(sound.output) + " is made by an earlier entry too");
            book.sounds.push_back(std::move(sound));
        }
        entry_.clear();
        return book;
    }

private:
    SoundRecipe Sound(const json& j, const RenderOptions& defaults) {
        Object(j, "", {"output", "tempo", "loop", "channels", "quality", "peak", "maxSeconds", "parts"});
        SoundRecipe sound;
        if (!j.contains("output"))
            Fail("output", "missing");
        sound.output = String(j, "output", "", "");
        // From here on failures name the path as well as the index.
        entry_ += " (" + sound.output + ")";
        CheckOutputPath(sound.output);
        sound.tempo = Number(j, "tempo", "", sound.tempo, 10, 400);
        // A missing loop gives 0, which means a one-shot sound. The range admits 0, so the next
        // check is what refuses a 0 written out in the recipe.
        sound.loopBeats = Number(j, "loop", "", 0, 0, 100000);
        if (j.contains("loop") && sound.loopBeats <= 0)
            Fail("loop", "must be a positive number of beats");
        sound.options = Options(j, "", defaults);
        const json& parts = Array(j, "parts", "", true);
        for (std::size_t i = 0; i < parts.size(); ++i)
            sound.parts.push_back(Part(parts[i], "parts[" + std::to_string(i) + "]"));
        // Has to wait until all parts are read, since a later part may name a channel that an
        // earlier one would otherwise be given.
        AssignChannels(sound.parts);
        return sound;
    }

    // Takes o by value as the set of fallbacks: a field absent from j keeps what o came in with.
    // It serves both the defaults object and the sounds, whose options lie directly in the entry.
    RenderOptions Options(const json& j, const std::string& at, RenderOptions o) {
        o.channels = Integer(j, "channels", at, o.channels, 1, 2);
        o.quality = Number(j, "quality", at, o.quality, -0.1, 1.0);
        o.peak = Number(j, "peak", at, o.peak, 0.01, 1.0);
        o.maxSeconds = Number(j, "maxSeconds", at, o.maxSeconds, 0.05, 600);
        return o;
    }

    RecipePart Part(const json& j, const std::string& at) {
        Object(j, at,
               {"channel", "percussion", "program", "bank", "volume", "pan", "reverb", "chorus", "vel",
                "notes", "bends", "controls"});
        RecipePart part;
        // The fallback is not range-checked, so Unset (-1) passes through although a written
        // channel must be 0..15.
        part.channel = Integer(j, "channel", at, RecipePart::Unset, 0, 15);
        if (j.contains("percussion")) {
            if (!j["percussion"].is_boolean())
                Fail(Join(at, "percussion"), "must be true or false");
            part.percussion = j["percussion"].get<bool>();
        }
        if (part.percussion && part.channel != RecipePart::Unset && part.channel != DrumChannel)
            Fail(Join(at, "channel"), "a percussion part plays on channel 9 (the tenth)");
        part.program = Integer(j, "program", at, 0, 0, 127);
        part.bank = Integer(j, "bank", at, 0, 0, 127);
        part.volume = Integer(j, "volume", at, RecipePart::Unset, 0, 127);
        part.pan = Integer(j, "pan", at, RecipePart::Unset, 0, 127);
        part.reverb = Integer(j, "reverb", at, RecipePart::Unset, 0, 127);
        part.chorus = Integer(j, "chorus", at, RecipePart::Unset, 0, 127);
        // The part's velocity is the fallback for its notes: with "vel" 70 on the part, a note
        // without its own plays at 70.
        const int velocity = Integer(j, "vel", at, 90, 1, 127);

        const json& notes = Array(j, "notes", at, true);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const std::string here = Join(at, "notes[" + std::to_string(i) + "]");
            const json& n = notes[i];
            Object(n, here, {"at", "len", "keys", "vel"});
            RecipeNote note;
            // The -1 never reaches the recipe, because a missing field fails in the check that
            // follows. The same holds for the length below.
            note.at = Number(n, "at", here, -1, 0, 1e6);
            if (!n.contains("at"))
                Fail(Join(here, "at"), "missing");
            note.length = Number(n, "len", here, -1, 0, 1e6);
            // Number's range includes 0, so a zero length is refused here.
            if (!n.contains("len") || note.length <= 0)
                Fail(Join(here, "len"), n.contains("len") ? "must be above 0" : "missing");
            note.velocity = Integer(n, "vel", here, velocity, 1, 127);
            note.keys = Keys(n, here);
            part.notes.push_back(std::move(note));
        }
        if (j.contains("bends")) {
            const json& bends = Array(j, "bends", at, false);
            for (std::size_t i = 0; i < bends.size(); ++i) {
                const std::string here = Join(at, "bends[" + std::to_string(i) + "]");
                Object(bends[i], here, {"at", "value"});
                // Either field may be left out: the bend then falls at beat 0, or returns to the
                // centre.
                part.bends.push_back({Number(bends[i], "at", here, 0, 0, 1e6),
                                      Integer(bends[i], "value", here, 0, -8192, 8191)});
            }
        }
        if (j.contains("controls")) {
            const json& controls = Array(j, "controls", at, false);
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const std::string here = Join(at, "controls[" + std::to_string(i) + "]");
                Object(controls[i], here, {"at", "cc", "value"});
                // Required because 0 is itself a valid controller number, so a fallback would hide
                // the omission.
                if (!controls[i].contains("cc"))
                    Fail(Join(here, "cc"), "missing");
                part.controls.push_back({Number(controls[i], "at", here, 0, 0, 1e6),
                                         Integer(controls[i], "cc", here, 0, 0, 127),
                                         Integer(controls[i], "value", here, 0, 0, 127)});
            }
        }
        return part;
    }

    // Accepts one key or an array of them: "C4" gives {60}, and ["C4", 64] gives {60, 64}. Order
    // and repeats are kept as written.
    std::vector<int> Keys(const json& n, const std::string& at) {
        const std::string where = Join(at, "keys");
        if (!n.contains("keys"))
            Fail(where, "missing");
        const json& k = n["keys"];
        std::vector<int> keys;
        if (k.is_array()) {
            if (k.empty())
                Fail(where, "names no key");
            for (std::size_t i = 0; i < k.size(); ++i)
                keys.push_back(Key(k[i], where + "[" + std::to_string(i) + "]"));
        } else {
            keys.push_back(Key(k, where));
        }
        return keys;
    }

    // Integers are compared as long long before narrowing, so a huge number is reported rather
    // than wrapped. Fail does not return, which is why the function may end without a value.
    int Key(const json& k, const std::string& where) {
        if (k.is_number_integer()) {
            const auto v = k.get<long long>();
            if (v < 0 || v > 127)
                Fail(where, std::to_string(v) + " is outside the MIDI keys 0..127");
            return static_cast<int>(v);
        }
        if (k.is_string()) {
            // KeyFromName knows nothing of the file or field, so its message is passed through
            // Fail to gain both.
            try {
                return RecipeReader::KeyFromName(k.get<std::string>());
            } catch (const engine::FormatError& e) {
                Fail(where, e.what());
            }
        }
        Fail(where, "must be a MIDI key number or a note name such as \"C4\"");
    }

    // Works in two passes: explicit channels are reserved first, then the gaps are filled in part
    // order. For parts unset, 0, percussion, unset the result is 1, 0, 9, 2. Parts may share a
    // channel they name, and all percussion parts share the drum channel.
    void AssignChannels(std::vector<RecipePart>& parts) {
        std::set<int> taken;
        for (const RecipePart& p : parts)
            if (p.channel != RecipePart::Unset && !p.percussion)
                taken.insert(p.channel);
        int next = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            RecipePart& p = parts[i];
            if (p.percussion) {
                p.channel = DrumChannel;
                continue;
            }
            if (p.channel != RecipePart::Unset)
                continue;
            // next only moves up, and skips the drum channel even when no percussion part uses it.
            // That leaves at most 15 channels to hand out.
            while (next < 16 && (next == DrumChannel || taken.count(next)))
                ++next;
            if (next >= 16)
                Fail("parts[" + std::to_string(i) + "]", "no MIDI channel is left for this part");
            p.channel = next;
            taken.insert(next);
        }
    }

    // Judges the path by its text alone, without touching the disk. Backslashes are refused
    // because they separate folders on some platforms and are ordinary characters on others.
    void CheckOutputPath(const std::string& output) {
        const std::filesystem::path p(output);
        if (output.empty() || p.is_absolute() || output.find('\\') != std::string::npos)
            Fail("output", Quote(output) + " must be a relative path inside the content folder");
        // Compares whole components, so "a/../b.ogg" fails while "a..b.ogg" passes.
        for (const auto& part : p)
            if (part == ".." || part == ".")
                Fail("output", Quote(output) + " must not contain \".\" or \"..\"");
        // The comparison is case-sensitive, so "a.OGG" is refused. A bare ".ogg" fails as well,
        // since std::filesystem takes it as a stem with no extension.
        if (p.extension() != ".ogg" || p.stem().empty())
            Fail("output", Quote(output) + " must name an .ogg file");
    }

    // ---- typed field access ----

    void Object(const json& j, const std::string& at, std::initializer_list<const char*> known) {
        if (!j.is_object())
            Fail(at, "must be an object");
        // Refusing unknown names catches a misspelt optional field, which would otherwise silently
        // take its fallback.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
                Fail(Join(at, it.key()), "is not a known field");
    }

    // Returns a reference into the parsed tree, not a copy, so it is valid only while the root
    // document lives.
    const json& Array(const json& j, const char* key, const std::string& at, bool nonEmpty) {
        const std::string where = Join(at, key);
        if (!j.contains(key))
            Fail(where, "missing");
        const json& a = j[key];
        if (!a.is_array())
            Fail(where, "must be an array");
        if (nonEmpty && a.empty())
            Fail(where, "is empty");
        return a;
    }

    // Returns the fallback unchecked when the field is absent. Whole numbers are accepted too, and
    // both bounds are inclusive.
    double Number(const json& j, const char* key, const std::string& at, double fallback, double lo,
                  double hi) {
        if (!j.contains(key))
            return fallback;
        const json& v = j[key];
        if (!v.is_number())
            Fail(Join(at, key), "must be a number");
        const double d = v.get<double>();
        // A NaN would pass both comparisons, hence the separate test for a finite value.
        if (!std::isfinite(d) || d < lo || d > hi)
            Fail(Join(at, key), Format(d) + " is outside " + Format(lo) + ".." + Format(hi));
        return d;
    }

    int Integer(const json& j, const char* key, const std::string& at, int fallback, int lo, int hi) {
        if (!j.contains(key))
            return fallback;
        const json& v = j[key];
        // The JSON library stores 3.0 as a floating-point number, so it is refused here although
        // its value is whole.
        if (!v.is_number_integer())
            Fail(Join(at, key), "must be a whole number");
        const auto i = v.get<long long>();
        if (i < lo || i > hi)
            Fail(Join(at, key),
                 std::to_string(i) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return static_cast<int>(i);
    }

    std::string String(const json& j, const char* key, const std::string& at, const std::string& fallback) {
        if (!j.contains(key))
            return fallback;
        if (!j[key].is_string())
            Fail(Join(at, key), "must be a text");
        return j[key].get<std::string>();
    }

    // Builds the location step by step: "parts[0]" and "notes[2]" give "parts[0].notes[2]". At the
    // top level the key stands alone.
    static std::string Join(const std::string& at, const std::string& key) {
        return at.empty() ? key : at + "." + key;
    }

    // A stream drops trailing zeros, so 0.05 reads "0.05" where std::to_string would give
    // "0.050000".
    static std::string Format(double d) {
        std::ostringstream s;
        s << d;
        return s.str();
    }

    // Joins the known pieces and leaves out empty ones, for example "recipes.json: sounds[3]
    // (a.ogg): parts[0].vel: 200 is outside 1..127".
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        std::string message = file_ + ": ";
        if (!entry_.empty())
            message += entry_ + ": ";
        if (!where.empty())
            message += where + ": ";
        throw engine::FormatError(message + what);
    }

    std::string file_;
    std::string entry_; // "sounds[3] (sounds/instruments/Violin.ogg)" while inside an entry
};
} // namespace

RecipeBook RecipeReader::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw engine::IoError(file.string() + ": cannot be read");
    // An empty file gives empty text, which Parse then rejects as invalid JSON.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw engine::IoError(file.string() + ": read failed");
    return Parse(text.str(), file.string());
}

RecipeBook RecipeReader::Parse(std::string_view text, const std::string& fileName) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw engine::FormatError(fileName + ": not valid JSON: " + e.what());
    }
    return Reader(fileName).Book(root);
}

// Takes a capital letter, an optional sharp or flat, and an octave from -1 to 9. The octave
// changes at C, and C4 is 60.
int RecipeReader::KeyFromName(std::string_view name) {
    // Declared to return int so that callers can write "return fail()", though it always throws.
    auto fail = [&]() -> int {
        throw engine::FormatError("\"" + std::string(name) +
                                  "\" is not a note name (such as C4, F#3 or Bb2)");
    };
    if (name.size() < 2)
        return fail();
    static constexpr int Steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G above C
    const char letter = name[0];
    if (letter < 'A' || letter > 'G')
        return fail();
    // For "Bb2" the letter gives 11, the flat makes it 10, and octave 2 adds 36, so the key is 46.
    int semitone = Steps[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    bool negative = false;
    if (i < name.size() && name[i] == '-') {
        negative = true;
        ++i;
    }
    // Exactly one character must be left, and it must be a digit. The length is tested first, so
    // name[i] is not read past the end for "C#", and "C10" is refused.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9')
        return fail();
    const int octave = (name[i] - '0') * (negative ? -1 : 1);
    // Only -1 is allowed below zero, which also refuses "C-0".
    if (negative && octave != -1)
        return fail();
    const int key = (octave + 1) * 12 + semitone;
    // The octave limits alone are not enough: "G9" is 127, but "G#9" would be 128 and "Cb-1" would
    // be -1.
    if (key < 0 || key > 127)
        return fail();
    return key;
}

} // namespace tools
