/*
 * Turns a JSON metrics document and its image into a ready atlas, or into an error string and no
 * atlas. Both LoadFiles overloads read the two inputs and pass them to DecodeRead, which decodes
 * the PNG and calls FontAtlas::Decode. Decode checks the header fields, then the image against
 * them, has FontFaceReader build a Font for each face, and builds the texture last. MetricsReader
 * reports a fault by throwing, so a half-filled atlas is dropped on the way out and Decode turns
 * the exception into the error text.
 */
#include "engine/uirender/FontAtlas.h"

#include "engine/assets/ContentJson.h"
#include "engine/assets/TextureData.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kMaxEms = 64.0;           // no metric of a sane face is this large
constexpr int64_t kMaxCodePoint = 0x10FFFF;

// Reads the metrics document, throwing FormatError "FILE: PLACE: what is wrong" at the first fault.
class MetricsReader {
public:
    // Keeps a reference, not a copy: the string given must outlive the reader, as Decode's
    // metricsPath does.
    explicit MetricsReader(const std::string& file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
        throw FormatError(file_ + ": " + (place.empty() ? what : place + ": " + what));
    }
    // The reference returned points into the parsed document and lives no longer than it. An
    // absent key is a fault, so an optional member has to be tested with contains first, as Decode
    // does for the bold face.
    const nlohmann::json& Member(const nlohmann::json& object, const std::string& place, const char* key) const {
        if (!object.is_object())
            Fail(place, "is not an object");
        auto it = object.find(key);
        if (it == object.end())
            Fail(place, std::string("has no \"") + key + "\"");
        return *it;
    }
    int64_t Integer(const nlohmann::json& value, const std::string& place, int64_t low, int64_t high) const {
        if (!value.is_number_integer())
            Fail(place, "is not a whole number");
        // The JSON library can hold an integer as unsigned 64-bit, and one above INT64_MAX would
        // turn negative in the conversion. Capping it keeps it large, so the range check below
        // refuses it for the limits used here.
        const int64_t v = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                              ? INT64_MAX
                              : value.get<int64_t>();
        if (v < low || v > high)
            Fail(place, std::to_string(v) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
        return v;
    }
    float Number(const nlohmann::json& value, const std::string& place, double low, double high) const {
        if (!value.is_number())
            Fail(place, "is not a number");
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < low || v > high)
            Fail(place, "is outside " + Short(low) + " to " + Short(high));
        return static_cast<float>(v);
    }
    // Both limits are inclusive, and equal ones ask for an exact count. Callers index straight
    // after this check, which is what makes a fixed access such as g[7] in a glyph entry valid.
    const nlohmann::json& Array(const nlohmann::json& value, const std::string& place, std::size_t minSize,
                                std::size_t maxSize) const {
        if (!value.is_array())
            Fail(place, "is not an array");
        if (value.size() < minSize || value.size() > maxSize)
            Fail(place, "has " + std::to_string(value.size()) + " elements, not " +
                            (minSize == maxSize ? std::to_string(minSize)
                                                : std::to_string(minSize) + " to " + std::to_string(maxSize)));
        return value;
    }
    // A rect (x, y, w, h) of texels inside a width x height image.
    void CheckRect(int64_t x, int64_t y, int64_t w, int64_t h, int width, int height, const std::string& place) const {
        // Callers have already held each number between 0 and the image's side, so the sums cannot
        // overflow. A rect may end exactly on the edge: x 500 with width 12 fits an image 512
        // wide, width 13 does not.
        if (x + w > width || y + h > height)
            Fail(place, "its rect (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
                            " x " + std::to_string(h) + ") reaches outside the " + std::to_string(width) + " x " +
                            std::to_string(height) + " image");
    }

private:
    // Trims the six decimals std::to_string writes: 0.01 arrives as 0.010000 and leaves as 0.01,
    // while 64 arrives as 64.000000, loses its zeros and then the bare point.
    static std::string Short(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    }
    const std::string& file_;
};

struct Layout {
    int width = 0, height = 0, pixelsPerEm = 0;
};

} // namespace

// Fills one face from its part of the metrics file (a friend of Font).
class FontFaceReader {
public:
    static Font Read(const MetricsReader& r, const nlohmann::json& face, const std::string& place,
                     const Layout& layout, char32_t fallback);
};

// Builds a face in dependent steps: glyphs are read in file order, sorted, checked for duplicates
// and only then indexed, because direct_ and fallback_ hold positions in the sorted vector. A
// fault throws through r, so a Font is returned only when complete.
Font FontFaceReader::Read(const MetricsReader& r, const nlohmann::json& face, const std::string& place,
                          const Layout& layout, char32_t fallback) {
    Font font;
    font.ascent_ = r.Number(r.Member(face, place, "ascent"), place + ".ascent", -kMaxEms, kMaxEms);
    font.descent_ = r.Number(r.Member(face, place, "descent"), place + ".descent", -kMaxEms, kMaxEms);
    font.lineHeight_ = r.Number(r.Member(face, place, "lineHeight"), place + ".lineHeight", 0.01, kMaxEms);

    const std::string glyphsPlace = place + ".glyphs";
    const nlohmann::json& glyphs =
        r.Array(r.Member(face, place, "glyphs"), glyphsPlace, 1, static_cast<std::size_t>(FontAtlas::kMaxGlyphs));
    const float w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);
    const float em = 1.0f / static_cast<float>(layout.pixelsPerEm);
    font.glyphs_.reserve(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const std::string at = glyphsPlace + "[" + std::to_string(i) + "]";
        const nlohmann::json& g = r.Array(glyphs[i], at, 8, 8);
        const int64_t code = r.Integer(g[0], at + "[0] (code point)", 0, kMaxCodePoint);
        if (code >= 0xD800 && code <= 0xDFFF)
            r.Fail(at + "[0] (code point)", std::to_string(code) + " is a surrogate, not a character");
        const int64_t x = r.Integer(g[1], at + "[1] (x)", 0, layout.width);
        const int64_t y = r.Integer(g[2], at + "[2] (y)", 0, layout.height);
        const int64_t gw = r.Integer(g[3], at + "[3] (width)", 0, layout.width);
        const int64_t gh = r.Integer(g[4], at + "[4] (height)", 0, layout.height);
        r.CheckRect(x, y, gw, gh, layout.width, layout.height, at);
        const float left = r.Number(g[5], at + "[5] (left)", -kMaxEms, kMaxEms);
        const float top = r.Number(g[6], at + "[6] (top)", -kMaxEms, kMaxEms);
        const float advance = r.Number(g[7], at + "[7] (advance)", -kMaxEms, kMaxEms);
        Font::Glyph glyph;
        glyph.codePoint = static_cast<char32_t>(code);
        glyph.advance = advance;
        // A glyph without area keeps uv, min and max at zero, so HasQuad is false and just its
        // advance counts. Otherwise v is flipped: a rect at y 0, 96 texels high in an image of
        // 384, gets v from 0.75 to 1.
        if (gw > 0 && gh > 0) {
            // uv: v upwards from the texture's bottom row (rows are stored top row first in the file)
            glyph.uv = {static_cast<float>(x) / w, 1.0f - static_cast<float>(y + gh) / h,
                        static_cast<float>(x + gw) / w, 1.0f - static_cast<float>(y) / h};
            // Texels become ems through the bake size: at 48 pixels per em a rect 24 texels high
            // spans 0.5 em, so with top 0.7 its lower edge is at 0.2.
            glyph.min = {left, top - static_cast<float>(gh) * em};
            glyph.max = {left + static_cast<float>(gw) * em, top};
        }
        font.glyphs_.push_back(glyph);
    }
    // Sorting puts equal code points side by side, so the loop below finds duplicates by comparing
    // neighbours; the binary search for the fallback needs the order too.
    std::stable_sort(font.glyphs_.begin(), font.glyphs_.end(),
                     [](const Font::Glyph& a, const Font::Glyph& b) { return a.codePoint < b.codePoint; });
    for (std::size_t k = 1; k < font.glyphs_.size(); ++k)
        if (font.glyphs_[k].codePoint == font.glyphs_[k - 1].codePoint)
            r.Fail(glyphsPlace, "code point " + std::to_string(font.glyphs_[k].codePoint) + " has two glyphs");
    font.direct_.assign(Font::kDirectCount, -1);
    for (std::size_t k = 0; k < font.glyphs_.size(); ++k)
        if (font.glyphs_[k].codePoint < Font::kDirectCount)
            font.direct_[font.glyphs_[k].codePoint] = static_cast<int>(k);
    // lower_bound gives the first glyph not below the fallback, which may be the end or a greater
    // code point; both mean it is missing. Each face needs its own, since fallback_ indexes this
    // face's glyphs_.
    auto it = std::lower_bound(font.glyphs_.begin(), font.glyphs_.end(), fallback,
                               [](const Font::Glyph& g, char32_t c) { return g.codePoint < c; });
    if (it == font.glyphs_.end() || it->codePoint != fallback)
        r.Fail(glyphsPlace, "the fallback glyph " + std::to_string(fallback) + " is not among them");
    font.fallback_ = static_cast<int>(it - font.glyphs_.begin());

    font.kerning_.assign(static_cast<std::size_t>(Font::kKernCount * Font::kKernCount), 0.0f);
    const std::string kernPlace = place + ".kerning";
    const nlohmann::json& kerning = r.Array(r.Member(face, place, "kerning"), kernPlace, 0,
                                            static_cast<std::size_t>(Font::kKernCount * Font::kKernCount));
    for (std::size_t i = 0; i < kerning.size(); ++i) {
        const std::string at = kernPlace + "[" + std::to_string(i) + "]";
        const nlohmann::json& k = r.Array(kerning[i], at, 3, 3);
        const int64_t left = r.Integer(k[0], at + "[0] (left)", Font::kKernFirst, Font::kKernFirst + Font::kKernCount - 1);
        const int64_t right =
            r.Integer(k[1], at + "[1] (right)", Font::kKernFirst, Font::kKernFirst + Font::kKernCount - 1);
        // Rows are left characters, columns right ones: A (65) before V (86) lands at 33 * 95 + 54
        // = 3189, and the last pair (126, 126) at 9024, the final element. A pair listed twice
        // keeps its later value, and one not listed stays at 0.
        font.kerning_[static_cast<std::size_t>((left - Font::kKernFirst) * Font::kKernCount + (right - Font::kKernFirst))] =
            r.Number(k[2], at + "[2] (ems)", -kMaxEms, kMaxEms);
    }
    return font;
}

std::unique_ptr<FontAtlas> FontAtlas::Decode(const Bytes& metrics, const std::string& metricsPath,
                                             const TextureData& image, const std::string& imagePath,
                                             std::string& error) {
    try {
        const MetricsReader r(metricsPath);
        // Has to live as long as format, white and faces, which are references into it.
        const nlohmann::json doc = ParseJsonFile(metrics, metricsPath);
        const nlohmann::json& format = r.Member(doc, "", "format");
        if (!format.is_string() || format.get<std::string>() != kFormat)
            r.Fail("format", std::string("is not \"") + kFormat + "\"");
        const int64_t version = r.Integer(r.Member(doc, "", "version"), "version", 0, INT32_MAX);
        if (version != kVersion)
            r.Fail("version", std::to_string(version) + " is not " + std::to_string(kVersion) + ", the version read here");
        Layout layout;
        layout.width = static_cast<int>(r.Integer(r.Member(doc, "", "width"), "width", 1, kMaxSide));
        layout.height = static_cast<int>(r.Integer(r.Member(doc, "", "height"), "height", 1, kMaxSide));
        layout.pixelsPerEm = static_cast<int>(r.Integer(r.Member(doc, "", "pixelsPerEm"), "pixelsPerEm", 4, 512));
        const float spread =
            r.Number(r.Member(doc, "", "spread"), "spread", 0.5, static_cast<double>(layout.pixelsPerEm));
        const nlohmann::json& white = r.Array(r.Member(doc, "", "white"), "white", 4, 4);
        int64_t patch[4];
        // The entries are x, y, w, h: even ones are limited by the width, odd ones by the height.
        // Each side must be at least 2 because whiteUv_ is drawn in by one texel at both ends.
        for (int i = 0; i < 4; ++i)
            patch[i] = r.Integer(white[static_cast<std::size_t>(i)], "white[" + std::to_string(i) + "]", i < 2 ? 0 : 2,
                                 i % 2 == 0 ? layout.width : layout.height);
        r.CheckRect(patch[0], patch[1], patch[2], patch[3], layout.width, layout.height, "white");
        const auto fallback =
            static_cast<char32_t>(r.Integer(r.Member(doc, "", "fallback"), "fallback", 1, kMaxCodePoint));

        // This has to come before any pixel access: the loops below index by the size in the
        // metrics at four bytes a texel, so a smaller image or buffer would be read out of range.
        if (image.width != layout.width || image.height != layout.height ||
            image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
            throw FormatError(imagePath + ": the image is " + std::to_string(image.width) + " x " +
                              std::to_string(image.height) + " texels, but " + metricsPath + " describes one of " +
                              std::to_string(layout.width) + " x " + std::to_string(layout.height));
        for (int64_t y = patch[1]; y < patch[1] + patch[3]; ++y)
            for (int64_t x = patch[0]; x < patch[0] + patch[2]; ++x)
                if (image.pixels[static_cast<std::size_t>(y * layout.width + x) * 4] != 255)
                    throw FormatError(imagePath + ": the patch of full coverage " + metricsPath +
                                      " names is not full (is this the atlas's own image?)");

        std::unique_ptr<FontAtlas> atlas(new FontAtlas());
        atlas->pixelsPerEm_ = layout.pixelsPerEm;
        atlas->spread_ = spread;
        atlas->fallback_ = fallback;
        const nlohmann::json& faces = r.Member(doc, "", "faces");
        // The regular face goes first and is required, as GetFont relies on fonts_[0] being there.
        // Member also establishes that faces is an object before contains and operator[] are used
        // on it.
        atlas->fonts_.push_back(FontFaceReader::Read(r, r.Member(faces, "faces", "regular"), "faces.regular", layout, fallback));
        if (faces.contains("bold"))
            atlas->fonts_.push_back(FontFaceReader::Read(r, faces["bold"], "faces.bold", layout, fallback));
        atlas->styleFont_[static_cast<int>(FontStyle::Normal)] = 0;
        // The last face read: index 1 when there is a bold one, otherwise 0, so that bold text
        // uses the regular face.
        atlas->styleFont_[static_cast<int>(FontStyle::Bold)] = static_cast<int>(atlas->fonts_.size()) - 1;

        // The field in the alpha channel of white texels; the uv of the patch keeps a texel off its
        // edges, where linear filtering would reach the neighbours.
        const float w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);
        // A patch at x 0, 8 texels wide, gives u from texel 1 to 7; at the smallest width, 2, both
        // ends meet at 1 instead of crossing.
        atlas->whiteUv_ = {static_cast<float>(patch[0] + 1) / w, 1.0f - static_cast<float>(patch[1] + patch[3] - 1) / h,
                           static_cast<float>(patch[0] + patch[2] - 1) / w, 1.0f - static_cast<float>(patch[1] + 1) / h};
        // White texels with the field as alpha, turned bottom row first on the way: one buffer,
        // written once, handed to the texture (the atlas is the biggest image read at start-up).
        const std::size_t row = static_cast<std::size_t>(layout.width) * 4;
        std::vector<uint8_t> rgba(image.pixels.size());
        for (std::size_t y = 0; y < static_cast<std::size_t>(layout.height); ++y) {
            const uint8_t* from = image.pixels.data() + row * y;
            // Source row 0 goes to the last row, so v = 1 is the top of the image, as the glyphs'
            // uv and whiteUv_ assume.
            uint8_t* to = rgba.data() + row * (static_cast<std::size_t>(layout.height) - 1 - y);
            for (std::size_t x = 0; x < row; x += 4) {
                to[x] = to[x + 1] = to[x + 2] = 255;
                to[x + 3] = from[x];
            }
        }
        atlas->texture_ = Texture2D::FromBottomUpPixels(layout.width, layout.height, std::move(rgba), "Font atlas");
        atlas->texture_->SetPath(imagePath);
        return atlas;
    } catch (const Error& e) {
        error = e.what();
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        error = metricsPath + ": " + e.what();
        return nullptr;
    }
}

namespace {
// The common end of both LoadFiles overloads. PNG faults are caught here because DecodePng runs
// outside Decode's try block. The decoded image may go at return, since Decode copies the pixels
// it needs into its own buffer.
std::unique_ptr<FontAtlas> DecodeRead(const Bytes& metrics, const std::string& metricsPath, const Bytes& png,
                                      const std::string& imagePath, std::string& error) {
    std::shared_ptr<TextureData> image;
    try {
        image = TextureData::DecodePng(png, imagePath);
    } catch (const Error& e) {
        error = e.what();
        return nullptr;
    }
    return FontAtlas::Decode(metrics, metricsPath, *image, imagePath, error);
}
} // namespace

std::unique_ptr<FontAtlas> FontAtlas::LoadFiles(const std::string& metricsPath, const std::string& imagePath,
                                                std::string& error) {
    Bytes metrics, png;
    std::string why;
    if (!ReadWholeFile(metricsPath, metrics, why) || !ReadWholeFile(imagePath, png, why)) {
        error = "cannot read the font atlas: " + why;
        return nullptr;
    }
    return DecodeRead(metrics, metricsPath, png, imagePath, error);
}

std::unique_ptr<FontAtlas> FontAtlas::LoadFiles(FileSystem& files, const std::string& metricsPath,
                                                const std::string& imagePath, std::string& error) {
    Bytes metrics, png;
    std::string why;
    if (!files.ReadNow(metricsPath, metrics, why) || !files.ReadNow(imagePath, png, why)) {
        error = "cannot read the font atlas: " + why;
        return nullptr;
    }
    return DecodeRead(metrics, metricsPath, png, imagePath, error);
}

// A style outside the two known values gets the regular face rather than an index past styleFont_.
// The reference is valid as long as the atlas lives.
const Font& FontAtlas::GetFont(FontStyle style) const {
    const int i = static_cast<int>(style);
    return fonts_[static_cast<std::size_t>(styleFont_[i >= 0 && i < 2 ? i : 0])];
}

} // namespace engine
