#include "tools/icon_render/ContactSheet.h"

#include "engine/uirender/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools {
namespace {

constexpr int kLabelPixels = 17; // the font's pixels per em, also its size on the sheet
constexpr int kLabelRows = 28;   // under each icon
constexpr int kMargin = 12;

void Over(uint8_t* pixel, const uint8_t rgb[3], float alpha) {
    for (int c = 0; c < 3; ++c)
        pixel[c] = static_cast<uint8_t>(std::lround(pixel[c] * (1.0f - alpha) + rgb[c] * alpha));
}

void DrawText(IconImage& sheet, const engine::FontAtlas& fonts, const std::string& text, int centreX, int baseline) {
    const engine::Font& font = fonts.GetFont(engine::FontStyle::Normal);
    const engine::Texture2D& texture = fonts.GetTexture();
    const float size = static_cast<float>(kLabelPixels);
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i)
        width += font.Find(static_cast<unsigned char>(text[i])).advance * size;
    float pen = static_cast<float>(centreX) - width * 0.5f;
    const uint8_t ink[3] = {34, 38, 48};
    for (char ch : text) {
        const engine::Font::Glyph& g = font.Find(static_cast<unsigned char>(ch));
        if (g.HasQuad()) {
            const int tx0 = static_cast<int>(std::lround(g.uv.x * static_cast<float>(texture.GetWidth())));
            const int tx1 = static_cast<int>(std::lround(g.uv.z * static_cast<float>(texture.GetWidth())));
            const int ty0 = static_cast<int>(std::lround(g.uv.y * static_cast<float>(texture.GetHeight())));
            const int ty1 = static_cast<int>(std::lround(g.uv.w * static_cast<float>(texture.GetHeight())));
            const int left = static_cast<int>(std::lround(pen + g.min.x * size));
            const int top = baseline - static_cast<int>(std::lround(g.max.y * size));
            for (int r = 0; r < ty1 - ty0; ++r)
                for (int c = 0; c < tx1 - tx0; ++c) {
                    const int x = left + c, y = top + r;
                    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height)
                        continue;
                    const float a = static_cast<float>(texture.GetPixel32(tx0 + c, ty1 - 1 - r).a) / 255.0f;
                    if (a > 0.0f)
                        Over(sheet.At(x, y), ink, a);
                }
        }
        pen += g.advance * size;
    }
}

} // namespace

IconImage ContactSheet::Make(const std::vector<Entry>& entries, int columns, const std::string& fontPath) {
    std::string error;
    const auto fonts = engine::FontAtlas::LoadFiles(fontPath, "", error, kLabelPixels);
    if (!fonts)
        throw std::runtime_error("the contact sheet's font: " + error);
    int cell = 0;
    for (const Entry& e : entries)
        if (e.icon)
            cell = std::max(cell, e.icon->width);
    columns = std::max(1, columns);
    const int rows = static_cast<int>((entries.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    IconImage sheet(kMargin * 2 + columns * cell, kMargin * 2 + rows * (cell + kLabelRows));
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            uint8_t* p = sheet.At(x, y);
            const uint8_t shade = static_cast<uint8_t>(236 - 10 * y / std::max(1, sheet.height));
            p[0] = shade;
            p[1] = shade;
            p[2] = static_cast<uint8_t>(shade + 4);
            p[3] = 255;
        }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const int x0 = kMargin + col * cell, y0 = kMargin + row * (cell + kLabelRows);
        if (const IconImage* icon = entries[i].icon)
            for (int y = 0; y < icon->height; ++y)
                for (int x = 0; x < icon->width; ++x) {
                    const uint8_t* s = icon->At(x, y);
                    if (s[3])
                        Over(sheet.At(x0 + x, y0 + y), s, static_cast<float>(s[3]) / 255.0f);
                }
        DrawText(sheet, *fonts, entries[i].label, x0 + cell / 2, y0 + cell + kLabelRows - 10);
    }
    return sheet;
}

} // namespace tools
