/*
 * Reads the materials document into a map of looks by name, checking each entry on the way in so
 * that a bad colour or texture kind stops the load and not a later build. Read is the only place
 * that fills the map; Find then serves lookups from it.
 */
#include "tools/model_build/Palette.h"

#include "tools/model_build/TexturePainter.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tools {

Palette Palette::Read(const nlohmann::json& document) {
    Palette palette;
    if (!document.is_object() || !document.contains("materials") || !document["materials"].is_object())
        throw std::runtime_error("the materials file has no \"materials\" object");
    for (auto it = document["materials"].begin(); it != document["materials"].end(); ++it) {
        const nlohmann::json& m = it.value();
        MaterialLook shape;
        shape.name = it.key();
        const nlohmann::json& color = m.at("color");
        if (!color.is_array() || (color.size() != 3 && color.size() != 4))
            throw std::runtime_error("material '" + it.key() + "': \"color\" is [r, g, b] or [r, g, b, a]");
        // With three components the fourth is not written, so alpha keeps its default of 1.
        for (std::size_t c = 0; c < color.size(); ++c)
            shape.color[static_cast<int>(c)] = color[c].get<float>();
        shape.texture = m.value("texture", "");
        if (!shape.texture.empty() && !TexturePainter::IsKnown(shape.texture))
            throw std::runtime_error("material '" + it.key() + "': no texture kind \"" + shape.texture + "\"");
        shape.doubleSided = m.value("doubleSided", false);
        palette.materials_[shape.name] = shape;
    }
    return palette;
}

// The pointer refers into the palette's own map, so it is good only as long as that palette lives.
const MaterialLook* Palette::Find(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

} // namespace tools
