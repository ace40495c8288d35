/*
 * Turns a baked atlas into JSON metrics and a PNG of its field. Metrics fills a document, with
 * Face building each face's part and Round trimming the lengths, then lays the text out by hand
 * down to the glyph and pair rows. Image reorders the rows and encodes them. Neither keeps state
 * or changes the atlas, so they can be called in either order.
 */
#include "tools/font_atlas/FontAtlasWriter.h"

#include "engine/render/PngEncoder.h"
#include "engine/uirender/FontAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

// Four decimals: 0.12345678 becomes 1234.5678, then 1235, then 0.1235. The result stays a double,
// because a float widened later would print with extra digits.
double Round(float ems) {
    const double r = std::round(static_cast<double>(ems) * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r; // no "-0.0"
}

// Glyphs and pairs are bare arrays, so position alone gives a number its meaning, and reordering
// the values changes the format. The object is a plain json, whose keys iterate alphabetically
// whatever the order of assignment.
nlohmann::json Face(const BakedFace& face) {
    nlohmann::json glyphs = nlohmann::json::array();
    for (const BakedGlyph& g : face.glyphs)
        glyphs.push_back({static_cast<uint32_t>(g.codePoint), g.x, g.y, g.width, g.height, Round(g.left),
                          Round(g.top), Round(g.advance)});
    nlohmann::json kerning = nlohmann::json::array();
    for (const KerningPair& k : face.kerning)
        kerning.push_back({static_cast<uint32_t>(k.left), static_cast<uint32_t>(k.right), Round(k.ems)});
    nlohmann::json out = nlohmann::json::object();
    out["ascent"] = Round(face.ascent);
    out["descent"] = Round(face.descent);
    out["lineHeight"] = Round(face.lineHeight);
    out["glyphs"] = std::move(glyphs);
    out["kerning"] = std::move(kerning);
    return out;
}

} // namespace

std::string FontAtlasWriter::Metrics(const BakedAtlas& atlas) {
    // The ordered variant keeps insertion order, so the format and version open the file.
    nlohmann::ordered_json doc;
    doc["format"] = engine::FontAtlas::kFormat;
    doc["version"] = engine::FontAtlas::kVersion;
    doc["width"] = atlas.width;
    doc["height"] = atlas.height;
    doc["pixelsPerEm"] = atlas.pixelsPerEm;
    doc["spread"] = atlas.spread;
    doc["white"] = atlas.white;
    doc["fallback"] = static_cast<uint32_t>(atlas.fallback);
    nlohmann::ordered_json faces = nlohmann::ordered_json::object();
    for (const BakedFace& face : atlas.faces)
        faces[face.style] = Face(face);
    doc["faces"] = std::move(faces);
    // One glyph or pair a line: readable in a diff, a fraction of the size of an indented dump.
    std::string text = "{\n";
    bool first = true;
    // At each level the separator goes before an entry, not after it, so the last one leaves no
    // trailing comma.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        text += first ? "  " : ",\n  ";
        first = false;
        text += nlohmann::json(it.key()).dump() + ": ";
        if (it.key() != "faces") {
            text += it.value().dump();
            continue;
        }
        text += "{";
        bool firstFace = true;
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
            text += firstFace ? "\n    " : ",\n    ";
            firstFace = false;
            text += nlohmann::json(f.key()).dump() + ": {";
            bool firstField = true;
            for (auto field = f.value().begin(); field != f.value().end(); ++field) {
                text += firstField ? "\n      " : ",\n      ";
                firstField = false;
                text += nlohmann::json(field.key()).dump() + ": ";
                if (!field.value().is_array()) {
                    text += field.value().dump();
                    continue;
                }
                text += "[";
                for (std::size_t i = 0; i < field.value().size(); ++i)
                    text += (i == 0 ? "\n        " : ",\n        ") + field.value()[i].dump();
                // An empty list closes on its own line as "[]".
                text += field.value().empty() ? "]" : "\n      ]";
            }
            text += "\n    }";
        }
        text += "\n  }";
    }
    text += "\n}\n";
    return text;
}

std::vector<uint8_t> FontAtlasWriter::Image(const BakedAtlas& atlas) {
    // The encoder takes rows from the bottom, as textures hold them.
    const std::size_t row = static_cast<std::size_t>(atlas.width);
    // Row y lands at height - 1 - y: with a height of 4, row 0 goes to row 3. The field must hold
    // width * height bytes.
    std::vector<uint8_t> bottomUp(atlas.field.size());
    for (std::size_t y = 0; y < static_cast<std::size_t>(atlas.height); ++y)
        std::copy_n(atlas.field.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    bottomUp.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(atlas.height) - 1 - y) * row));
    return engine::PngEncoder::Encode(atlas.width, atlas.height, 1, bottomUp);
}

} // namespace tools
