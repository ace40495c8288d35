#pragma once
// engine/stb: the one compiled copy of the stb libraries from Debian's libstb-dev, for the engine,
// the tools and the tests alike (the browser build compiles the same source with its toolchain):
//
//   stb_image        PNG and JPEG decoding from memory; images over 16384 pixels a side are
//                    refused from their header, before any allocation; PngChunks.h checks what
//                    it trusts in a PNG (chunk lengths, the pixel count) before it is called
//   stb_image_write  PNG encoding, to memory or to a file
//   stb_truetype     font parsing and distance fields, with stb_rect_pack: in melodex_stb_truetype,
//                    for the content tools only (it trusts its fonts: the game reads no TrueType)
//   stb_vorbis       Ogg Vorbis decoding from memory (pull and push interfaces)
//
// Include the library's own header where it is used, as declarations only:
//
//   #include "engine/stb/Stb.h"   // the settings the copy was compiled with
//   #include <stb_image.h>
//
// and link melodex_stb (or melodex_stb_truetype). Nothing defines an *_IMPLEMENTATION macro anywhere else. Does not: wrap
// the libraries (each caller checks their results and owns the messages), or add stdio decoding.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_HEADER_ONLY // stb_vorbis.h carries its implementation unless told not to
