#include "Options.h"

#include <charconv>

const char* Options::Usage() {
    return "Usage: melodex [options]\n"
           "  --help              show this text\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   save the last frame as a PNG\n"
           "  --prefs FILE        keep preferences in FILE (default: the user's data folder)\n"
           "  --content DIR       read the game's content from DIR\n"
           "  --ar PROVIDER       AR provider: unsupported (default) or simulated\n"
           "  --script FILE       play an automation script\n";
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            std::string v;
            if (!value(v))
                return std::nullopt;
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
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
            if (o.ar != "unsupported" && o.ar != "simulated") {
                error = "--ar is unsupported or simulated, not '" + o.ar + "'";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(o.script))
                return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}
