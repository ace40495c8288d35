// melodex-ui-images: draws the UI's own pictures into the content folder.
//
//   melodex-ui-images content/
//
// Writes icons/ui.png with icons/ui.atlas.json (boxes and buttons for nine-slicing, the AR toggle's
// icons, a note), icons/ui_background.png (the repeating tile of the scrolling background),
// icons/note_particle.png (the note particles' texture) and icons/stage_glow.png (the light of the
// instrument's stage). The output is deterministic: commit it after a change to the drawing.
#include "tools/ui_images/PngFile.h"
#include "tools/ui_images/UiImageSet.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: melodex-ui-images CONTENT_FOLDER\n");
        return 2;
    }
    std::string root = argv[1];
    if (!root.empty() && root.back() != '/')
        root += '/';
    const auto atlas = tools::UiImageSet::Pack(tools::UiImageSet::Make(), "icons/ui.png");
    std::string error;
    bool ok = tools::PngFile::Write(root + "icons/ui.png", atlas.texture, error);
    if (ok) {
        std::ofstream json(root + "icons/ui.atlas.json", std::ios::binary);
        json << atlas.json;
        ok = static_cast<bool>(json);
        if (!ok)
            error = root + "icons/ui.atlas.json: cannot write the file";
    }
    ok = ok &&
         tools::PngFile::Write(root + "icons/ui_background.png", tools::UiImageSet::BackgroundTile(), error);
    ok = ok && tools::PngFile::Write(root + "icons/note_particle.png", tools::UiImageSet::NoteParticle(), error);
    ok = ok && tools::PngFile::Write(root + "icons/stage_glow.png", tools::UiImageSet::StageGlow(), error);
    if (!ok) {
        std::fprintf(stderr, "melodex-ui-images: %s\n", error.c_str());
        return 1;
    }
    std::printf(
        "melodex-ui-images: wrote %sicons/ui.png (%dx%d), icons/ui.atlas.json, icons/ui_background.png, "
        "icons/note_particle.png, icons/stage_glow.png\n",
        root.c_str(), atlas.texture.Width(), atlas.texture.Height());
    return 0;
}
