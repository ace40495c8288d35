#pragma once
// Icons of one size packed in a grid into one texture, and the atlas file that names them:
//
//   {"texture": "icons/instruments.png", "sprites": {"Violin": {"x": 0, "y": 0, "w": 160, "h": 160}, ...}}
//
// Icons keep their transparent margins, so neighbours never bleed into each other when sampled.
#include "tools/icon_render/IconImage.h"

#include <string>
#include <vector>

namespace tools {

class IconAtlas {
public:
    struct Entry {
        std::string name;
        const IconImage* icon = nullptr;
    };
    struct Result {
        IconImage texture;
        std::string json;
    };
    // Throws std::invalid_argument when the icons are not all of one square size.
    static Result Pack(const std::vector<Entry>& entries, int columns, const std::string& texturePath);
};

} // namespace tools
