/*
 * Turns the program's arguments into an Options value in one pass from left to right, stopping at
 * the first one that is wrong. Parse starts from the defaults in the struct and overwrites a field
 * for each option it meets, so the last of a repeated option wins. It only records what was asked:
 * the caller acts on it and shows the error. An option added to Parse needs its line in Usage too,
 * as the two are kept in step by hand.
 */
#include "Options.h"

#include <charconv>

namespace {

// from_chars stops at the first character that is no digit, so the end is compared as well: "12px"
// is refused, as are empty text and a number too large for int. A minus sign passes, which leaves
// the range to the caller.
bool ParseWhole(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "WIDTHxHEIGHT", each 1 ... 16384.
bool ParseSize(std::string_view text, glm::ivec2& out) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    // For "540x960" the x is at 3, giving "540" and "960". Only the first x splits, so "540x960x2"
    // leaves "960x2", which ParseWhole refuses.
    int w = 0, h = 0;
    if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h))
        return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    out = {w, h};
    return true;
}

} // namespace

const char* Options::Usage() {
    return "Usage: melodex [options]\n"
           "  --help              show this text\n"
           "  --version           print the program's version\n"
           "  --headless          run without a window (drawn on the headless graphics device;\n"
           "                      a run that takes pictures draws them offscreen through EGL)\n"
           "  --size WxH          the window's size, or the headless screen's (default 540x960)\n"
           "  --frames N          stop after N frames (headless default: 90; with --script: the\n"
           "                      most it may take)\n"
           "  --screenshot FILE   save the screen after the last frame as a PNG\n"
           "  --prefs FILE        keep preferences in FILE (default: the user's data folder)\n"
           "  --content DIR       read the game's content from DIR (default: the installed one, or\n"
           "                      the content folder this program was built from)\n"
           "  --ar PROVIDER       AR provider: unsupported (default) or simulated\n"
           "  --script FILE       play an automation script, then quit (see below)\n"
           "  --monkey N          play N random taps, drags and keys, then quit (it prints its seed);\n"
           "                      with --script, from where the script leaves the game\n"
           "  --seed S            the monkey's seed: the same seed plays the same commands\n"
           "  --log-touches       log each frame of a touch the instrument's gestures read\n";
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so that the loop does not read
        // it again as an option. It is taken as it stands, even when it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Help does not end the parse, so a wrong argument after it still fails the whole command
        // line.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log-touches") {
            o.logTouches = true;
        } else if (a == "--frames") {
            std::string v;
            if (!value(v))
                return std::nullopt;
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // 0 is allowed, but no negative number is, so the default of -1 can only mean that the
            // option was not given.
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--size") {
            std::string v;
            if (!value(v))
                return std::nullopt;
            if (!ParseSize(v, o.size)) {
                error = "--size needs a width and a height in pixels, such as 540x960, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot))
                return std::nullopt;
        } else if (a == "--prefs") {
            if (!value(o.prefsFile))
                return std::nullopt;
        } else if (a == "--content") {
            if (!value(o.contentDir))
                return std::nullopt;
        } else if (a == "--ar") {
            if (!value(o.ar))
                return std::nullopt;
            // Checked here by exact spelling; a new provider must be added to this test and its
            // message.
            if (o.ar != "unsupported" && o.ar != "simulated") {
                error = "--ar is unsupported or simulated, not '" + o.ar + "'";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(o.script))
                return std::nullopt;
        } else if (a == "--monkey" || a == "--seed") {
            std::string v;
            if (!value(v))
                return std::nullopt;
            // Unsigned and 64 bits wide, so a seed may use the whole range and a minus sign is
            // refused. The monkey's limit of 100000000 is tested before the cast below, which
            // keeps the count within int. A seed of 0 is valid, since an empty optional, not 0,
            // stands for no seed.
            std::uint64_t n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() ||
                (a == "--monkey" && (n < 1 || n > 100000000))) {
                error = a == "--monkey" ? "--monkey needs a count of commands, not '" + v + "'"
                                        : "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            if (a == "--monkey")
                o.monkey = static_cast<int>(n);
            else
                o.seed = n;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}
