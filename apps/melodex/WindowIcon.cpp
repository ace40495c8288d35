/*
 * Takes each size in kSizes through read, decode and size check; a failed step adds its message to
 * problems and skips to the next size, so the result keeps kSizes' order but may be shorter or
 * empty.
 */
#include "WindowIcon.h"

#include "engine/assets/TextureData.h"

#include <exception>

std::string WindowIcon::PathFor(int size) {
    return "app/melodex-" + std::to_string(size) + ".png";
}

std::vector<WindowIcon> WindowIcon::Load(engine::FileSystem& content, std::string& problems) {
    std::vector<WindowIcon> icons;
    // The newline goes before a message, so text already in problems is kept and none trails.
    auto problem = [&problems](const std::string& line) {
        problems += (problems.empty() ? "" : "\n") + line;
    };
    for (const int size : kSizes) {
        const std::string path = PathFor(size);
        engine::Bytes bytes;
        std::string error;
        if (!content.ReadNow(path, bytes, error)) {
            problem(error);
            continue;
        }
        std::shared_ptr<engine::TextureData> image;
        try {
            image = engine::TextureData::DecodePng(bytes, path);
        } catch (const std::exception& e) {
            problem(e.what());
            continue;
        }
        if (image->width != size || image->height != size) {
            problem(path + ": " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                    " pixels, not " + std::to_string(size) + "x" + std::to_string(size));
            continue;
        }
        // One number can stand for both sides only because the check above passed.
        icons.push_back({size, std::move(image->pixels)});
    }
    return icons;
}
