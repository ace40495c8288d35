#pragma once
// Saves the screen as drawn so far (the frame just rendered, before it is shown) as a PNG.
#include <string>

namespace engine {
class RenderService;
}

class Screenshot {
public:
    // False, with `error` naming the file and the reason, when nothing could be written.
    static bool Save(engine::RenderService& render, const std::string& path, std::string& error);
};
