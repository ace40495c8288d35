#pragma once
// The program's window icon, painted in code at any size from 16 to 256 pixels: the main menu's
// badge, a white eighth note on a violet disc, with soft (anti-aliased) edges and a transparent
// outside. RGBA, 8 bits a channel, rows from the top, as the window system takes it.
//
//   const WindowIcon icon = WindowIcon::Paint(48);   // icon.pixels.size() == 48 * 48 * 4
//
// It draws nothing itself and knows no window; DesktopWindow hands it to GLFW.
#include <cstdint>
#include <vector>

struct WindowIcon {
    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 256;

    int size = 0;                // width and height, pixels
    std::vector<uint8_t> pixels; // size * size * 4

    static WindowIcon Paint(int size); // clamped to kMinSize ... kMaxSize
};
