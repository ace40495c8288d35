// melodex-font-atlas: the UI's font atlas, baked from TrueType faces at content build so that the
// game reads no TrueType file.
//
//   melodex-font-atlas CONTENT_FOLDER OUTPUT_FOLDER --regular TTF [--bold TTF]
//                      [--pixels-per-em N] [--spread N]
//
// Collects the characters the content draws (tools/font_atlas/GlyphSet.h) from CONTENT_FOLDER,
// bakes them from each face into one signed-distance-field atlas and writes
// OUTPUT_FOLDER/fonts/ui_font.png and ui_font.json (engine/uirender/FontAtlas.h), then reads them
// back as the game does. Exits 1 when a font cannot be used or a file written (naming it), 2 on
// wrong usage.
#include "tools/font_atlas/FontAtlasWriter.h"
#include "tools/font_atlas/FontBaker.h"
#include "tools/font_atlas/GlyphSet.h"

#include "engine/assets/TextureData.h"
#include "engine/uirender/FontAtlas.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: melodex-font-atlas CONTENT_FOLDER OUTPUT_FOLDER --regular TTF [--bold TTF] "
                         "[--pixels-per-em N] [--spread N]\n");
    return 2;
}

// Writes the file only when its bytes change.
void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (in) {
        const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes)
            return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error(file.string() + ": cannot write the file");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    const std::string content = argv[1];
    const fs::path output = argv[2];
    std::vector<tools::FontBaker::Face> faces;
    tools::FontBaker::Settings settings;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (option == "--regular" || option == "--bold")
            faces.push_back({option.substr(2), value});
        else if (option == "--pixels-per-em")
            settings.pixelsPerEm = std::stoi(value);
        else if (option == "--spread")
            settings.spread = std::stoi(value);
        else
            return Usage();
    }
    if (faces.empty() || faces.front().style != "regular" || settings.pixelsPerEm < 8 || settings.pixelsPerEm > 256 ||
        settings.spread < 1 || settings.spread >= settings.pixelsPerEm)
        return Usage();
    try {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<char32_t> codes = tools::GlyphSet::Collect(content);
        const tools::BakedAtlas atlas = tools::FontBaker::Bake(faces, codes, settings);
        const std::string metrics = tools::FontAtlasWriter::Metrics(atlas);
        const std::vector<uint8_t> image = tools::FontAtlasWriter::Image(atlas);
        const auto baked = std::chrono::steady_clock::now();

        // Read back as the game reads it: what this tool writes must load.
        const engine::Bytes metricBytes(metrics.begin(), metrics.end());
        const auto decoded = engine::TextureData::DecodePng(image, "fonts/ui_font.png");
        std::string error;
        if (!engine::FontAtlas::Decode(metricBytes, "fonts/ui_font.json", *decoded, "fonts/ui_font.png", error))
            throw std::runtime_error("the atlas made does not load: " + error);

        fs::create_directories(output / "fonts");
        Write(output / "fonts" / "ui_font.png", image);
        Write(output / "fonts" / "ui_font.json", metricBytes);
        std::size_t glyphs = 0;
        for (const tools::BakedFace& f : atlas.faces)
            glyphs += f.glyphs.size();
        std::printf("font atlas: %zu characters, %zu glyphs in %zu faces, %d x %d texels; ui_font.png %.1f KB, "
                    "ui_font.json %.1f KB; baked in %.0f ms\n",
                    codes.size(), glyphs, atlas.faces.size(), atlas.width, atlas.height,
                    static_cast<double>(image.size()) / 1024.0, static_cast<double>(metrics.size()) / 1024.0,
                    std::chrono::duration<double, std::milli>(baked - start).count());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "melodex-font-atlas: %s\n", e.what());
        return 1;
    }
}
