#pragma once
// The program's window icon: the game's own icon as the content carries it (app/melodex-<N>.png,
// made by the content build from the violin's model: the pictures the Linux package installs and
// the web page shows), read through the content's file system and decoded by the engine's PNG
// reader. RGBA, 8 bits a channel, rows from the top, as the window system takes it.
//
//   std::string problems;
//   const std::vector<WindowIcon> icons = WindowIcon::Load(files, problems); // those that are fine
//   if (!problems.empty()) engine::Log::Warning(problems);                   // each file named
//
// It draws nothing itself and knows no window; DesktopWindow hands the icons to GLFW. A file that
// is missing, damaged or not of its size is left out (said in `problems`): the window then shows
// the others, or the system's own icon.
#include "engine/assets/FileSystem.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct WindowIcon {
    // The sizes handed to the window system (each among icons/icons.json's "app" sizes).
    static constexpr std::array<int, 5> kSizes{32, 48, 64, 128, 256};

    int size = 0;                // width and height, pixels
    std::vector<uint8_t> pixels; // size * size * 4

    static std::string PathFor(int size); // "app/melodex-48.png"
    // Every one of kSizes that reads and decodes to a square of its size; `problems` gets one
    // line for each that does not ("app/melodex-48.png: 40x40 pixels, not 48x48").
    static std::vector<WindowIcon> Load(engine::FileSystem& content, std::string& problems);
};
