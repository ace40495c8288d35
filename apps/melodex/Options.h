#pragma once
// The command line of the game's program.
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool version = false;    // print the program's version and stop
    bool headless = false;   // no window: frames are stepped at the target rate without waiting
    glm::ivec2 size{540, 960}; // the window's size (portrait); headless: the screen's, in pixels
    int frames = -1;         // stop after this many frames; -1: run until the window closes
    std::string screenshot;  // write the last frame to this PNG
    std::string prefsFile;   // the preference store's file; empty: the user's data folder
    std::string contentDir;  // the content folder; empty: the one this build was made from
    std::string ar = "unsupported"; // the AR provider: unsupported or simulated
    std::string script;      // an automation script to play (see Script.h)
    int monkey = 0;          // play this many random taps, drags and keys (see Monkey.h), after the script; 0: none
    std::optional<std::uint64_t> seed; // the monkey's seed; none: a new one, printed
    bool logTouches = false; // the stage's gestures log every frame of a touch (for tools)

    // The options, or nothing with `error` saying what is wrong.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
