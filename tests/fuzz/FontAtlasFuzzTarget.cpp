// Fuzz target of the font atlas's metrics decoder: one input is a metrics file, read against the
// content's own atlas image (the PNG decoder has its target). A bad file must only ever be
// refused with an error naming it; an accepted one must measure and lay out text with every quad's
// texture coordinates inside the atlas. Run it with `scripts/fuzz SECONDS font`.
#include "engine/assets/FileSystem.h"
#include "engine/assets/TextureData.h"
#include "engine/render/SpriteBatch.h"
#include "engine/uirender/FontAtlas.h"
#include "engine/uirender/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

namespace {
const engine::TextureData& Image() {
    static const std::shared_ptr<engine::TextureData> image = [] {
        const std::string path = std::string(MELODEX_CONTENT_DIR) + "/fonts/ui_font.png";
        engine::Bytes bytes;
        std::string error;
        if (!engine::ReadWholeFile(path, bytes, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return engine::TextureData::DecodePng(bytes, path);
    }();
    return *image;
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "font atlas fuzz: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string error;
    const auto atlas = engine::FontAtlas::Decode(engine::Bytes(data, data + size), "fonts/fuzz.json", Image(),
                                                 "fonts/ui_font.png", error);
    if (!atlas) {
        Check(error.rfind("fonts/fuzz.json: ", 0) == 0 || error.rfind("fonts/ui_font.png: ", 0) == 0,
              "an error that does not name the file");
        return 0;
    }
    engine::SpriteBatch batch;
    for (engine::FontStyle style : {engine::FontStyle::Normal, engine::FontStyle::Bold}) {
        const engine::Font& font = atlas->GetFont(style);
        (void)engine::TextLayout::Measure(font, "Wave \xC2\xB7 1 of 6\nA\xE4\xB8\x80Z", 40.0f, 120.0f);
        engine::TextLayout::Append(batch, font, "The Double Bass \xE2\x9C\x93 \xFF", 40.0f, {1.0f, 1.0f},
                                   {0.0f, 0.0f, 300.0f, 200.0f}, engine::Alignment::MiddleCenter, {1, 1, 1, 1}, true);
    }
    for (const engine::SpriteVertex& v : batch.GetVertices())
        Check(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f, "a quad outside the atlas");
    return 0;
}
