/*
 * Lays icons out in a grid on an opaque, faintly shaded ground and writes each label centred
 * beneath its icon. Make loads the font atlas, sizes the cells by the widest icon, paints the
 * ground, then blends each icon and passes its label to DrawText. DrawText reads the distance
 * field through FieldAt. Icons and text both blend with Over, so the ground has to be painted
 * first.
 */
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

// Changes the three colour channels and leaves the alpha byte alone, so the sheet keeps the 255
// that Make sets. Ink 34 over 236 at alpha 0.5 gives 135.
void Over(uint8_t* pixel, const uint8_t rgb[3], float alpha) {
    for (int c = 0; c < 3; ++c)
        pixel[c] = static_cast<uint8_t>(std::lround(pixel[c] * (1.0f - alpha) + rgb[c] * alpha));
}

// The field at a point of the texture (texels, from the lower-left corner), linearly filtered.
float FieldAt(const engine::Texture2D& texture, float x, float y) {
    // Texel centres lie at half coordinates: x = 3.5 gives x0 = 3 and tx = 0, exactly texel 3.
    // Below 0.5 fx is negative, where floor still rounds down but a plain cast would not.
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int px, int py) { return static_cast<float>(texture.GetPixel32(px, py).a) / 255.0f; };
    const float bottom = at(x0, y0) * (1.0f - tx) + at(x0 + 1, y0) * tx;
    const float top = at(x0, y0 + 1) * (1.0f - tx) + at(x0 + 1, y0 + 1) * tx;
    return bottom * (1.0f - ty) + top * ty;
}

// Text from the UI's distance-field atlas, drawn at kLabelPixels per em: each pixel's coverage is
// its distance to the outline in pixels, plus a half.
void DrawText(IconImage& sheet, const engine::FontAtlas& fonts, const std::string& text, int centreX, int baseline) {
    const engine::Font& font = fonts.GetFont(engine::FontStyle::Normal);
    const engine::Texture2D& texture = fonts.GetTexture();
    const float size = static_cast<float>(kLabelPixels);
    // An atlas baked at 34 pixels per em gives 2 texels per sheet pixel.
    const float texelsPerPixel = static_cast<float>(fonts.GetPixelsPerEm()) / size;
    const float tw = static_cast<float>(texture.GetWidth()), th = static_cast<float>(texture.GetHeight());
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i)
        width += font.Find(static_cast<unsigned char>(text[i])).advance * size;
    float pen = std::round(static_cast<float>(centreX) - width * 0.5f);
    const uint8_t ink[3] = {34, 38, 48};
    for (char ch : text) {
        const engine::Font::Glyph& g = font.Find(static_cast<unsigned char>(ch));
        if (g.HasQuad()) {
            const int left = static_cast<int>(std::floor(pen + g.min.x * size));
            const int right = static_cast<int>(std::ceil(pen + g.max.x * size));
            // Glyph bounds count y upwards from the baseline while sheet rows count down, so max.y
            // gives the top row. Floor and ceil widen the box to whole pixels so that partly
            // covered edges are visited.
            const int top = baseline - static_cast<int>(std::ceil(g.max.y * size));
            const int bottom = baseline - static_cast<int>(std::floor(g.min.y * size));
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    // A long label can run past the sheet's border, and At does no bounds check of
                    // its own.
                    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height)
                        continue;
                    // The pixel's centre in ems from the glyph quad's corner, then in texels.
                    const float ex = (static_cast<float>(x) + 0.5f - pen) / size;
                    // The height of the pixel's centre above the baseline: row baseline - 1 lies
                    // half a pixel above it.
                    const float ey = (static_cast<float>(baseline - y) - 0.5f) / size;
                    const float u = (ex - g.min.x) / (g.max.x - g.min.x), v = (ey - g.min.y) / (g.max.y - g.min.y);
                    // The box was widened to whole pixels, so some centres fall outside the
                    // glyph's quad, where the texture may hold other glyphs.
                    if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f)
                        continue;
                    const float d = FieldAt(texture, (g.uv.x + (g.uv.z - g.uv.x) * u) * tw,
                                            (g.uv.y + (g.uv.w - g.uv.y) * v) * th);
                    // The field is 0.5 on the outline. With a spread of 4, 2 texels per pixel and
                    // d = 0.5625, the point lies 0.5 texels or 0.25 pixels inside, which gives a
                    // coverage of 0.75.
                    const float pixels = (d - 0.5f) * 2.0f * fonts.GetSpread() / texelsPerPixel;
                    const float a = std::clamp(pixels + 0.5f, 0.0f, 1.0f);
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
    std::string image = fontPath;
    if (image.size() > 5 && image.compare(image.size() - 5, 5, ".json") == 0)
        image.replace(image.size() - 5, 5, ".png");
    const auto fonts = engine::FontAtlas::LoadFiles(fontPath, image, error);
    if (!fonts)
        throw std::runtime_error("the contact sheet's font: " + error);
    // Cells are square, with the widest icon's width as their side. Heights are not looked at, so
    // an icon must be no taller than that: the blending loop below does not check bounds.
    int cell = 0;
    for (const Entry& e : entries)
        if (e.icon)
            cell = std::max(cell, e.icon->width);
    columns = std::max(1, columns);
    // Rounds up: 10 entries in 8 columns take (10 + 7) / 8 = 2 rows.
    const int rows = static_cast<int>((entries.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    IconImage sheet(kMargin * 2 + columns * cell, kMargin * 2 + rows * (cell + kLabelRows));
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            uint8_t* p = sheet.At(x, y);
            // Runs from 236 in the top row to 227 in the bottom one.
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
