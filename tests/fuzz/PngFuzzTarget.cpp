// Fuzz target of the PNG decoder the textures, atlases and glTF images go through. Bad files must
// only ever be a FormatError naming the file. Run it with `scripts/fuzz SECONDS png`.
#include "engine/assets/TextureData.h"
#include "engine/core/Errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        auto image = engine::TextureData::DecodePng(engine::Bytes(data, data + size), "icons/fuzz.png");
        // Every pixel is there: the decoder's size and the rows agree.
        if (image && image->width > 0 && image->height > 0)
            (void)image->PixelAt(image->width - 1, image->height - 1);
    } catch (const engine::FormatError&) {
    }
    return 0;
}
