#pragma once
// One picture of many icons in a grid, each with its name under it (in the UI's own font atlas,
// fonts/ui_font.json beside its .png), on a light ground: the page a person looks over to judge
// the models.
#include "tools/icon_render/IconImage.h"

#include <string>
#include <vector>

namespace tools {

class ContactSheet {
public:
    struct Entry {
        std::string label;
        const IconImage* icon = nullptr;
    };
    // Throws std::runtime_error when the font atlas (its metrics file; the image beside it) cannot be read.
    static IconImage Make(const std::vector<Entry>& entries, int columns, const std::string& fontPath);
};

} // namespace tools
